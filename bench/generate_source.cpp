// Writes generated source of a schema to standard output, for side-by-side runs.
//   generate_source SCHEMA BYTES [typical | one-line | comments | literals | block-comments]
#include <cstdlib>
#include <iostream>
#include <string>

#include "source_generator.h"

namespace {

// Shapes that would expose time growing faster than the input.
std::string Stress(std::string_view shape, std::string_view schema, std::size_t bytes) {
  // Picks Visual Basic syntax for the units below; every other schema name gets the C-like form.
  const bool vb = schema == "vb" || schema == "vbnet";
  std::string unit;
  // The unit has no line end, so the whole output becomes a single line.
  if (shape == "one-line") unit = vb ? "x = x + Len(s) & \"a\" " : "x = x + f(s) + \"a\"; ";
  if (shape == "comments") unit = vb ? "' a comment line with Dim and If\r\n" : "// a comment line with int and if\r\n";
  if (shape == "literals") unit = "\"SELECT \"\" FROM t WHERE a = 'x' \" & \"more\"\r\n";
  // Visual Basic gets a comment line ending in a continuation, while the others get a comment
  // opening that is never closed.
  if (shape == "block-comments") unit = vb ? "' _\r\n" : "/* open\r\n";
  // An empty unit would never lengthen the output, and the loop below would not end.
  if (unit.empty()) return {};
  std::string out;
  out.reserve(bytes + unit.size());
  while (out.size() < bytes) out += unit;
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: generate_source SCHEMA BYTES [typical|one-line|comments|literals|block-comments]\n";
    return 2;
  }
  const std::string schema = argv[1];
  const std::size_t bytes = std::strtoull(argv[2], nullptr, 10);
  const std::string shape = argc > 3 ? argv[3] : "typical";
  if (shape != "typical") {
    const std::string text = Stress(shape, schema, bytes);
    if (text.empty()) {
      std::cerr << "generate_source: unknown shape '" << shape << "'\n";
      return 2;
    }
    std::cout << text;
    return 0;
  }
  const auto block = tessaline::bench::BlockOf(schema);
  // Generate calls the block through this pointer, so a null one has to stop here.
  if (!block) {
    std::cerr << "generate_source: unknown schema '" << schema << "'\n";
    return 2;
  }
  std::cout << tessaline::EncodeUtf8(tessaline::bench::Generate(bytes, block));
  return 0;
}
