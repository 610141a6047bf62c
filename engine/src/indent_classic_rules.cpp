// Classic Visual Basic layout. The first rule that matches a line's key decides the line; the
// rules are tried in the order written here. Type, Enum, Declare and procedure headers and
// their End lines reset every counter, so a module's procedures never inherit a wrong depth.
#include "indent_state.h"

namespace tessaline {

IndentResult ClassicContinuationsAndLabels(IndentState& s, const IndentKey& k,
                                           const IndentLine& line) {
  // The rest of a procedure header stays at the body's level.
  if (s.header_continuation) {
    const Printed out = s.Print(line);
    if (k.EndsWith(" _")) {
      s.continuation = true;
    } else {
      s.header_continuation = false;
      s.continuation = false;
    }
    return out;
  }
  if (s.continuation) {
    const Printed out = s.PrintOneLevelIn(line);
    if (!k.EndsWith(" _")) s.continuation = false;
    return out;
  }
  // A label keeps its place and spacing.
  if (k.EndsWith(":")) return s.Verbatim(line);
  if (k.StartsWith("OPTION ")) {
    s.Reset();
    return s.AtColumnZero(line);
  }
  return std::nullopt;
}

IndentResult ClassicBlocks(IndentState& s, const IndentKey& k, const IndentLine& line) {
  if (k.StartsWith("DO ") || k.Is("DO")) return s.PrintThenRaise(line, s.do_loop);
  if (k.StartsWith("LOOP ") || k.Is("LOOP")) return s.LowerThenPrint(line, s.do_loop);
  if (k.StartsWith("FOR ")) return s.PrintThenRaise(line, s.for_next);
  if (k.StartsWith("NEXT ") || k.Is("NEXT")) return s.LowerThenPrint(line, s.for_next);
  if (k.StartsWith("#IF ")) return s.PrintThenRaise(line, s.if_block);
  // #ElseIf is always written with its condition, hence "#ELSEIF " too.
  if (k.Is("#ELSEIF") || k.StartsWith("#ELSEIF ") || k.Is("#ELSE")) {
    return s.PrintOneLevelOut(line);
  }
  if (k.StartsWith("#END IF ") || k.Is("#END IF")) return s.LowerThenPrint(line, s.if_block);
  if (k.StartsWith("IF ")) {
    if (k.EndsWith(" THEN")) return s.PrintThenRaise(line, s.if_block);
    if (k.EndsWith(" THEN _")) return s.PrintThenContinue(line);
    return s.Print(line);  // a single-line If
  }
  if (k.StartsWith("ELSEIF ") || k.StartsWith("ELSE ") || k.Is("ELSE") ||
      k.StartsWith("ELSE: ")) {
    return s.PrintOneLevelOut(line);
  }
  if (k.StartsWith("END IF ") || k.Is("END IF")) return s.LowerThenPrint(line, s.if_block);
  // The second line of a continued If condition; a REM comment ending in " Then" too, since
  // the key keeps REM comments.
  if (k.EndsWith(" THEN")) return s.PrintThenRaise(line, s.if_block);
  return std::nullopt;
}

IndentResult ClassicCase(IndentState& s, const IndentKey& k, const IndentLine& line) {
  if (!k.StartsWith("CASE ")) return std::nullopt;
  // The Case line sits one level out of the previous Case's body.
  IndentState::Lower(s.case_lines);
  const Printed out = s.Print(line);
  ++s.case_lines;
  return out;
}

IndentResult ClassicSelectCase(IndentState& s, const IndentKey& k, const IndentLine& line) {
  if (!k.StartsWith("SELECT CASE ")) return std::nullopt;
  const Printed out = s.Print(line);
  ++s.select_case;
  // Nested in a Case body: one level more, since each Case line lowers the counter before it
  // prints and the outer body's level must stay.
  if (s.case_lines > 0) ++s.case_lines;
  return out;
}

IndentResult ClassicEndSelect(IndentState& s, const IndentKey& k, const IndentLine& line) {
  if (!k.Is("END SELECT")) return std::nullopt;
  IndentState::Lower(s.select_case);
  IndentState::Lower(s.case_lines);
  return s.Print(line);
}

IndentResult ClassicWithAndWhile(IndentState& s, const IndentKey& k, const IndentLine& line) {
  if (k.StartsWith("WITH ")) return s.PrintThenRaise(line, s.with_block);
  if (k.Is("END WITH")) return s.LowerThenPrint(line, s.with_block);
  if (k.StartsWith("WHILE ")) return s.PrintThenRaise(line, s.while_wend);
  if (k.StartsWith("WEND")) return s.LowerThenPrint(line, s.while_wend);
  return std::nullopt;
}

Printed ClassicLine(IndentState& s, const IndentLine& line) {
  const IndentKey k = CodeKey(line, s.key_buffer);
  // A blank or comment-only line sits at the depth of the code around it.
  if (k.Empty()) return s.Print(line);
  if (k.HasWord("TYPE ") || k.HasWord("ENUM ")) {
    s.Reset();
    const Printed out = s.AtColumnZero(line);
    s.type_body = 1;
    if (k.EndsWith(" _")) s.continuation = true;
    return out;
  }
  if (k.HasWord("DECLARE ")) {
    s.Reset();
    const Printed out = s.AtColumnZero(line);
    if (k.EndsWith(" _")) s.continuation = true;
    return out;
  }
  if (k.HasWord("SUB ") || k.HasWord("FUNCTION ") || k.HasWord("PROPERTY ")) {
    s.Reset();
    const Printed out = s.AtColumnZero(line);
    s.procedure_body = 1;
    if (k.EndsWith(" _")) s.header_continuation = true;
    return out;
  }
  if (IndentResult r = ClassicContinuationsAndLabels(s, k, line)) return *r;
  if (IndentResult r = ClassicBlocks(s, k, line)) return *r;
  if (IndentResult r = ClassicCase(s, k, line)) return *r;
  if (IndentResult r = ClassicSelectCase(s, k, line)) return *r;
  if (IndentResult r = ClassicEndSelect(s, k, line)) return *r;
  if (k.EndsWith(" _")) return s.PrintThenContinue(line);
  if (k.Is("END ENUM") || k.Is("END TYPE") || k.Is("END SUB") || k.Is("END FUNCTION") ||
      k.Is("END PROPERTY")) {
    s.Reset();
    return s.AtColumnZero(line);
  }
  if (IndentResult r = ClassicWithAndWhile(s, k, line)) return *r;
  return s.Print(line);
}

}  // namespace tessaline
