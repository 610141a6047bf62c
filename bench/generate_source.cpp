// Writes generated source of a schema to standard output, for side-by-side runs.
//   generate_source SCHEMA BYTES [typical | one-line | comments | literals | block-comments]
//   generate_source SCHEMA BYTES HOSTILE[-one-line]   (the shapes of hostile_shapes.h)
//   generate_source --hostile-shapes                  (lists them)
#include <cstdlib>
#include <iostream>
#include <string>

#include "hostile_shapes.h"
#include "source_generator.h"

namespace {

// Shapes that would expose time growing faster than the input.
std::string Stress(std::string_view shape, std::string_view schema, std::size_t bytes) {
  // Both VB schemas get their own units because their comments start with an apostrophe and their
  // statements need no semicolon.
  const bool vb = schema == "vb" || schema == "vbnet";
  std::string unit;
  if (shape == "one-line") unit = vb ? "x = x + Len(s) & \"a\" " : "x = x + f(s) + \"a\"; ";
  if (shape == "comments") unit = vb ? "' a comment line with Dim and If\r\n" : "// a comment line with int and if\r\n";
  if (shape == "literals") unit = "\"SELECT \"\" FROM t WHERE a = 'x' \" & \"more\"\r\n";
  if (shape == "block-comments") unit = vb ? "' _\r\n" : "/* open\r\n";
  // None of the four names above matched, so the shape is looked up among the hostile ones;
  // "quotes-one-line" becomes "quotes" with one_line set.
  if (unit.empty()) {
    constexpr std::string_view kOneLine = "-one-line";
    const bool one_line = shape.ends_with(kOneLine);
    if (one_line) shape.remove_suffix(kOneLine.size());
    unit = tessaline::bench::HostileUnit(shape, schema);
    // An empty string tells main that the shape is unknown.
    return unit.empty() ? std::string() : tessaline::bench::RepeatHostile(unit, bytes, one_line);
  }
  std::string out;
  // Whole units are added until the size is reached, so the text can run past `bytes` by less than
  // one unit, which the reserve allows for: a 20-byte unit and 50 bytes give 60. RepeatHostile
  // stops before a unit would pass the limit.
  out.reserve(bytes + unit.size());
  while (out.size() < bytes) out += unit;
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  // Tested before the argument count, since this call has fewer arguments than the check below
  // demands.
  if (argc == 2 && std::string_view(argv[1]) == "--hostile-shapes") {
    for (const std::string_view shape : tessaline::bench::HostileShapes()) std::cout << shape << "\n";
    return 0;
  }
  if (argc < 3) {
    std::cerr << "usage: generate_source SCHEMA BYTES [typical|one-line|comments|literals|block-comments|HOSTILE[-one-line]]\n"
                 "       generate_source --hostile-shapes\n";
    return 2;
  }
  const std::string schema = argv[1];
  // Text without leading digits reads as 0.
  const std::size_t bytes = std::strtoull(argv[2], nullptr, 10);
  const std::string shape = argc > 3 ? argv[3] : "typical";
  // Only the typical shape looks the schema up with BlockOf; the others take any name and fall
  // back to their default units.
  if (shape != "typical") {
    const std::string text = Stress(shape, schema, bytes);
    if (text.empty()) {
      std::cerr << "generate_source: unknown shape '" << shape << "'\n";
      return 2;
    }
    // These bytes go out as they are, so the latin1 shape stays Latin-1, while typical source is
    // encoded as UTF-8.
    std::cout << text;
    return 0;
  }
  const auto block = tessaline::bench::BlockOf(schema);
  if (!block) {
    std::cerr << "generate_source: unknown schema '" << schema << "'\n";
    return 2;
  }
  std::cout << tessaline::EncodeUtf8(tessaline::bench::Generate(bytes, block));
  return 0;
}
