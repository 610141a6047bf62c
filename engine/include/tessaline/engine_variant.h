#pragma once
// The workbench and the add-in library run the same engine; the add-in's build differs in a
// few listed details, collected here so that both are one code base.

namespace tessaline {

enum class EngineVariant { Workbench, AddIn };

struct EngineTraits {
  // The workbench switches the view's repainting off while it colours.
  bool switch_updating;
  // FONT conversion: trailing blanks go before the entity table (add-in) or after it.
  bool trim_before_entities;
  // The apostrophe comment rule runs for every line (the add-in has no Syntax to test).
  bool apostrophe_rule_always;
  // The C# steps (\cf5 tag, "///" indentation) exist.
  bool sharp_comment_steps;
  // A comment line stays open when it ends with this (" _" in the workbench, "_" in the
  // add-in).
  const char* continued_comment_suffix;
  // CSS: the last RTF line, holding the closing brace, yields an empty line.
  bool css_drop_closing_brace_line;
  // The indenter turns tabs into blanks before it trims a line (the add-in leaves them).
  bool indent_expands_tabs;
  // Every line of HTML is made to stand on its own (tags carried over from the line before
  // reopened, open ones closed at its end). The add-in keeps its own rule instead: a line that
  // ends in "_" is left open.
  bool self_contained_lines;
};

constexpr EngineTraits TraitsOf(EngineVariant variant) {
  return variant == EngineVariant::Workbench
             ? EngineTraits{true, false, false, true, " _", false, true, true}
             : EngineTraits{false, true, true, false, "_", true, false, false};
}

}  // namespace tessaline
