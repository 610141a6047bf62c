// Brace layout (C#, C and C++). Depth is the open braces plus the If and Else lines still
// waiting for their single statement. The first rule that matches decides the line; the rules
// are tried in the order written here.
#include "indent_state.h"

namespace tessaline {

namespace {

// An If or Else line: a statement on the same line, a brace, or nothing yet, in which case
// the next statement is its body.
Printed OpenStatement(IndentState& s, const IndentKey& k, const IndentLine& line) {
  if (k.EndsWith(";")) return s.Print(line);
  if (k.EndsWith("{")) return s.PrintThenRaise(line, s.brace);
  const Printed out = s.Print(line);
  ++s.pending_statement;
  s.pending_brace = true;
  return out;
}

Printed BraceRules(IndentState& s, const IndentKey& k, const IndentLine& line) {
  if (k.StartsWith("IF ") || k.StartsWith("IF(")) return OpenStatement(s, k, line);
  if (k.StartsWith("ELSE ") || k.Is("ELSE")) {
    IndentState::Lower(s.pending_statement);
    return OpenStatement(s, k, line);
  }
  if (k.StartsWith("ELSE(") && !k.EndsWith(";")) {
    IndentState::Lower(s.pending_statement);
    return OpenStatement(s, k, line);
  }
  // "}" and "} else {": out one level, and back in when the line opens again.
  if (k.StartsWith("}") || k.EndsWith("}")) {
    const Printed out = s.LowerThenPrint(line, s.brace);
    if (k.EndsWith("{")) ++s.brace;
    return out;
  }
  if (k.StartsWith("{")) {
    // The brace of a waiting If or Else takes the place of its statement.
    if (s.pending_brace) {
      IndentState::Lower(s.pending_statement);
      s.pending_brace = false;
    }
    return s.PrintThenRaise(line, s.brace);
  }
  if (k.EndsWith("{")) return s.PrintThenRaise(line, s.brace);
  return s.Print(line);
}

}  // namespace

Printed BraceLine(IndentState& s, const IndentLine& line) {
  const IndentKey k = UpperKey(line, s.key_buffer);
  const Printed out = BraceRules(s, k, line);
  // A statement ends what the If or Else before it waited for.
  if (k.EndsWith(";")) {
    IndentState::Lower(s.pending_statement);
    s.pending_brace = false;
  }
  return out;
}

}  // namespace tessaline
