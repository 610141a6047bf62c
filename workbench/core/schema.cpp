/*
 * Holds the fixed table of schemas and finds entries by number or name. What it returns points to
 * constants that live as long as the program, so callers may keep it and must not free it.
 */
#include "core/schema.h"

namespace tessaline::workbench {
namespace {

// Schemas in the order of the window's option buttons; the engine numbers its Syntax apart.
constexpr Schema kSchemas[] = {
    {1, "vb", "VB Classic", 1, &CSyntaxparser::SourceToVB, true, 1},
    {2, "vbnet", "VB.Net", 2, &CSyntaxparser::SourceToVBNet, true, 2},
    {3, "delphi", "Delphi", 3, &CSyntaxparser::SourceToDelphi, true, 0},
    {4, "csharp", "C#.Net", 5, &CSyntaxparser::SourceToCSharp, true, 4},
    {5, "c", "C/C++", 4, &CSyntaxparser::SourceToC, true, 4},
    {6, "perl", "Perl", 6, &CSyntaxparser::SourceToPerl, true, 0},
    {7, "tsql", "T-SQL", 7, &CSyntaxparser::SourceToTSQL, true, 0},
    {8, "tsqlce", "T-SQL (CE)", 0, nullptr, false, 0},
    {9, "java", "Java", 8, &CSyntaxparser::SourceToJava, true, 0},
    {10, "php", "PHP", 9, &CSyntaxparser::SourceToPHP, true, 0},
};

// Kept out of the table: SchemaByNumber(0) gives nullptr, so plain-text files need
// PlainTextSchema.
constexpr Schema kPlainText{0, "text", "plain text", 0, nullptr, false, 0};

}  // namespace

const Schema& PlainTextSchema() { return kPlainText; }

std::span<const Schema> Schemas() { return kSchemas; }

const Schema* SchemaByNumber(int number) {
  for (const Schema& s : kSchemas) {
    if (s.number == number) return &s;
  }
  return nullptr;
}

// The comparison is exact, so "vb" is found and "VB" gives nullptr.
const Schema* SchemaByName(std::string_view name) {
  for (const Schema& s : kSchemas) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

}  // namespace tessaline::workbench
