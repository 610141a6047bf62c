# The LibreOffice SDK for C++ UNO clients and components.
#
# The SDK ships no pkg-config file and no generated C++ headers for the office's types, so this
# finds its pieces and runs cppumaker over the office's type libraries once per build tree.
# Link `tessaline_uno` to get the generated headers (built before anything that links it), the
# SDK's include folder, the definitions the SDK headers expect, its libraries and an rpath to
# the office's program folder (where the UNO runtime libraries live).
#
# Hints: TESSALINE_OFFICE_PROGRAM (default /usr/lib/libreoffice/program) and
# TESSALINE_OFFICE_SDK (default /usr/lib/libreoffice/sdk).

include_guard(GLOBAL)

set(TESSALINE_OFFICE_PROGRAM "/usr/lib/libreoffice/program" CACHE PATH
    "The office's program folder (soffice, the UNO runtime, types.rdb)")
set(TESSALINE_OFFICE_SDK "/usr/lib/libreoffice/sdk" CACHE PATH "The LibreOffice SDK folder")

find_program(TESSALINE_CPPUMAKER cppumaker
  HINTS ${TESSALINE_OFFICE_SDK}/bin ${TESSALINE_OFFICE_PROGRAM} NO_CACHE)
find_path(TESSALINE_UNO_INCLUDE_DIR rtl/ustring.hxx
  HINTS /usr/include/libreoffice ${TESSALINE_OFFICE_SDK}/include)
find_file(TESSALINE_UNO_TYPES_RDB types.rdb HINTS ${TESSALINE_OFFICE_PROGRAM} NO_DEFAULT_PATH)
find_file(TESSALINE_UNO_OFFAPI_RDB offapi.rdb HINTS ${TESSALINE_OFFICE_PROGRAM}/types NO_DEFAULT_PATH)
find_program(TESSALINE_SOFFICE soffice HINTS ${TESSALINE_OFFICE_PROGRAM} NO_DEFAULT_PATH)

set(_tessaline_uno_libs)
foreach(_lib uno_cppuhelpergcc3 uno_cppu uno_salhelpergcc3 uno_sal)
  find_library(TESSALINE_LIB_${_lib} ${_lib} HINTS ${TESSALINE_OFFICE_SDK}/lib ${TESSALINE_OFFICE_PROGRAM})
  if(TESSALINE_LIB_${_lib})
    list(APPEND _tessaline_uno_libs ${TESSALINE_LIB_${_lib}})
  else()
    set(_tessaline_uno_missing_lib ${_lib})
  endif()
endforeach()

if(NOT TESSALINE_CPPUMAKER OR NOT TESSALINE_UNO_INCLUDE_DIR OR NOT TESSALINE_UNO_TYPES_RDB
   OR NOT TESSALINE_UNO_OFFAPI_RDB OR _tessaline_uno_missing_lib OR NOT TESSALINE_SOFFICE)
  message(FATAL_ERROR "The LibreOffice SDK is incomplete (cppumaker, headers, types.rdb, "
    "offapi.rdb, the uno_* libraries or soffice not found): run scripts/install-deps.sh")
endif()

# cppumaker writes ~3,300 headers; a relative -O folder fails, so it is always absolute.
set(TESSALINE_UNO_GENERATED_DIR "${CMAKE_BINARY_DIR}/uno-headers")
set(_tessaline_uno_stamp "${TESSALINE_UNO_GENERATED_DIR}/.generated")
add_custom_command(
  OUTPUT ${_tessaline_uno_stamp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TESSALINE_UNO_GENERATED_DIR}
  COMMAND ${TESSALINE_CPPUMAKER} -Gc -O${TESSALINE_UNO_GENERATED_DIR}
          ${TESSALINE_UNO_TYPES_RDB} ${TESSALINE_UNO_OFFAPI_RDB}
  COMMAND ${CMAKE_COMMAND} -E touch ${_tessaline_uno_stamp}
  DEPENDS ${TESSALINE_UNO_TYPES_RDB} ${TESSALINE_UNO_OFFAPI_RDB}
  COMMENT "Generating the C++ headers of the office's UNO types"
  VERBATIM)
add_custom_target(tessaline_uno_headers DEPENDS ${_tessaline_uno_stamp})

add_library(tessaline_uno INTERFACE)
add_dependencies(tessaline_uno tessaline_uno_headers)
# SYSTEM: the SDK's and the generated headers are not held to this project's warnings.
target_include_directories(tessaline_uno SYSTEM INTERFACE
  ${TESSALINE_UNO_GENERATED_DIR} ${TESSALINE_UNO_INCLUDE_DIR})
target_compile_definitions(tessaline_uno INTERFACE UNX GCC LINUX CPPU_ENV=gcc3)
target_link_libraries(tessaline_uno INTERFACE ${_tessaline_uno_libs})
target_link_options(tessaline_uno INTERFACE
  "LINKER:-rpath,${TESSALINE_OFFICE_PROGRAM}" "LINKER:-rpath-link,${TESSALINE_OFFICE_PROGRAM}")
if(TESSALINE_SANITIZE)
  # The SDK's inline code casts between interfaces whose type information lives in the office's
  # uninstrumented libraries; UBSan's vptr check reports every such call as a bad type.
  target_compile_options(tessaline_uno INTERFACE -fno-sanitize=vptr)
endif()
