#pragma once
// The workbench's ten language schemas and what each one runs.

#include <optional>
#include <span>
#include <string_view>

#include "tessaline/csyntaxparser.h"

namespace tessaline::workbench {

using Highlighter = CSyntaxparser::Highlighter;

struct Schema {
  int number;                  // CurrentSchema, 1..10
  std::string_view name;       // command-line name
  std::string_view caption;    // as the schema list shows it
  int syntax;                  // the engine's Syntax, 0 for none
  Highlighter highlighter;     // nullptr: this build has no highlighter for it
  bool colours;                // false for the one schema that never colours (T-SQL CE)
  int indent_mode;             // the indenter's layout for this schema, 0 for none
};

// The export highlight indents fewer schemas than the highlight command: never VB.Net.
inline int ExportIndentMode(const Schema& schema) {
  return schema.number == 2 ? 0 : schema.indent_mode;
}

std::span<const Schema> Schemas();
const Schema* SchemaByNumber(int number);
const Schema* SchemaByName(std::string_view name);
// A schema is usable when it never colours or when its highlighter is built.
inline bool IsAvailable(const Schema& schema) { return !schema.colours || schema.highlighter; }

inline constexpr int kVisualBasicSchema = 1;

// What a file of a plain-text kind gets: nothing coloured.
const Schema& PlainTextSchema();

}  // namespace tessaline::workbench
