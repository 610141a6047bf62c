#pragma once
// Documents with Visual Basic code for the tests, made by the tests: an .xlsm that carries a
// real VBA project from a spreadsheet program (the one python3-xlsxwriter ships among its
// examples), and office documents whose Basic modules are written through UNO.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/document/XEmbeddedScripts.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/script/XLibraryContainer.hpp>
#include <com/sun/star/uno/Sequence.hxx>

#include "tessaline/office/documents.h"
#include "tessaline/office/uno_strings.h"

namespace tessaline::office::testing {

// Writes `folder`/`name`: ThisWorkbook, Sheet1, Sheet2, ThisWorkbook1 and Module1 with
// say_hello. Throws when python3-xlsxwriter is missing.
inline std::filesystem::path MakeXlsm(const std::filesystem::path& folder, const std::string& name = "Book.xlsm") {
  const std::filesystem::path book = folder / name;
  const std::filesystem::path script = folder / "make_xlsm.py";
  std::ofstream(script) << "import sys, xlsxwriter\n"
                           "wb = xlsxwriter.Workbook(sys.argv[1])\n"
                           "wb.add_worksheet(); wb.add_worksheet()\n"
                           "wb.add_vba_project('/usr/share/doc/python3-xlsxwriter/examples/vbaProject.bin')\n"
                           "wb.close()\n";
  const std::string command = "/usr/bin/python3 '" + script.string() + "' '" + book.string() + "'";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("could not make " + book.string());
  return book;
}

using Modules = std::vector<std::pair<const char*, const char*>>;

// A new document of `factory` ("scalc", "swriter") whose Standard library holds `modules`
// (name, Basic source), stored as `file` with `filter` ("calc8", "writer8") and closed.
inline void StoreBasicDocument(const css::uno::Reference<css::frame::XDesktop2>& desktop, const char* factory,
                               const char* filter, const std::filesystem::path& file, const Modules& modules) {
  using css::uno::Reference;
  using css::uno::UNO_QUERY_THROW;
  auto document = NewHiddenDocument(desktop, factory);
  Reference<css::document::XEmbeddedScripts> scripts(document, UNO_QUERY_THROW);
  Reference<css::script::XLibraryContainer> libraries(scripts->getBasicLibraries(), UNO_QUERY_THROW);
  if (!libraries->hasByName("Standard")) libraries->createLibrary("Standard");
  libraries->loadLibrary("Standard");
  Reference<css::container::XNameContainer> library(libraries->getByName("Standard"), UNO_QUERY_THROW);
  for (const auto& [name, source] : modules) {
    library->insertByName(rtl::OUString::createFromAscii(name), css::uno::Any(ToOUString(source)));
  }
  css::uno::Sequence<css::beans::PropertyValue> arguments(1);
  arguments[0].Name = "FilterName";
  arguments[0].Value <<= rtl::OUString::createFromAscii(filter);
  Reference<css::frame::XStorable>(document, UNO_QUERY_THROW)->storeToURL(ToOUString(FileUrl(file)), arguments);
  CloseDocument(document);
}

}  // namespace tessaline::office::testing
