#pragma once
// The `dir` stream of a VBA project (decompressed): the project's information records, its
// references and its modules, each a record of a 16-bit id, a 32-bit size and that many bytes.
// What the IDE model needs is kept; the rest (references, help, constants) is only walked.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline::ide::ovba {

struct DirModule {
  std::string name;               // UTF-8: the Unicode name when the stream has one
  std::string stream_name;        // UTF-8: the module's stream in the VBA storage
  std::uint32_t text_offset = 0;  // where the compressed source starts in that stream
  bool procedural = false;        // a standard module; otherwise a document, class or designer
  bool read_only = false;
  bool private_module = false;
};

struct DirInfo {
  std::uint16_t code_page = 1252;
  std::string project_name;        // UTF-8
  std::vector<DirModule> modules;  // in the stream's order
};

// Reads a decompressed `dir` stream. Throws OvbaError naming the record and its byte when a
// record runs past the stream, a field has the wrong size, a module lacks its stream name or
// offset, the module count disagrees with the modules, or the end record is missing.
DirInfo ReadDirStream(std::string_view dir);

}  // namespace tessaline::ide::ovba
