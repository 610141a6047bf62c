// VB.Net layout. The first rule that matches a line's key decides the line; the rules are tried
// in the order written here. Unlike the classic layout, procedures and containers are counted
// and closed by their End lines, since classes and namespaces nest around them.
#include <utility>

#include "indent_state.h"

namespace tessaline {

namespace {

// A header that opens its block (set to one level, not counted); a continued header's rest
// stays at the body's level.
Printed OpenHeader(IndentState& s, const IndentKey& k, const IndentLine& line,
                             int& counter) {
  const Printed out = s.Print(line);
  counter = 1;
  if (k.EndsWith(" _")) s.header_continuation = true;
  return out;
}

using Counter = int IndentCounters::*;

// End lines that close their block outright.
constexpr std::pair<const char*, Counter> kClosedByEnd[] = {
    {"END CLASS", &IndentCounters::class_body},
    {"END INTERFACE", &IndentCounters::interface_body},
    {"END GET", &IndentCounters::get_body},
    {"END SET", &IndentCounters::set_body},
    {"END OPERATOR", &IndentCounters::operator_body},
    {"END STRUCTURE", &IndentCounters::structure_body},
};
// The same, and they end any header continuation.
constexpr std::pair<const char*, Counter> kClosedByEndEndingHeaders[] = {
    {"END MODULE", &IndentCounters::module_body},
    {"END ADDHANDLER", &IndentCounters::add_handler},
    {"END REMOVEHANDLER", &IndentCounters::remove_handler},
    {"END EVENT", &IndentCounters::event_body},
    {"END RAISEEVENT", &IndentCounters::raise_event},
};

}  // namespace

Printed VbNetLine(IndentState& s, const IndentLine& line) {
  const IndentKey k = CodeKey(line, s.key_buffer);
  if (k.Empty()) return s.Print(line);
  // Declare before the procedure rule: "Declare Function ... Lib ..." has no body to open.
  if (k.HasWord("DECLARE ")) {
    const Printed out = s.Print(line);
    if (k.EndsWith(" _")) s.continuation = true;
    return out;
  }
  if (k.HasWord("SUB ") || k.HasWord("FUNCTION ") || k.HasWord("PROPERTY ")) {
    const Printed out = s.Print(line);
    ++s.procedure_body;
    if (k.EndsWith(" _")) s.header_continuation = true;
    return out;
  }
  if (k.HasWord("CLASS ")) return OpenHeader(s, k, line, s.class_body);
  if (k.StartsWith("PUBLIC TYPE ") || k.StartsWith("PRIVATE TYPE ") ||
      k.StartsWith("PUBLIC ENUM ") || k.StartsWith("PRIVATE ENUM ")) {
    const Printed out = s.AtColumnZero(line);
    s.type_body = 1;
    if (k.EndsWith(" _")) s.header_continuation = true;
    return out;
  }
  if (k.HasWord("STRUCTURE ")) return OpenHeader(s, k, line, s.structure_body);
  if (k.HasWord("INTERFACE ")) return OpenHeader(s, k, line, s.interface_body);
  if (k.HasWord("MODULE ")) {
    const Printed out = s.Print(line);
    s.module_body = 1;
    return out;
  }
  if (k.StartsWith("NAMESPACE ")) return s.PrintThenRaise(line, s.namespace_body);
  if (k.StartsWith("ADDHANDLER(")) return OpenHeader(s, k, line, s.add_handler);
  if (k.StartsWith("REMOVEHANDLER(")) return OpenHeader(s, k, line, s.remove_handler);
  if (k.StartsWith("RAISEEVENT(")) return OpenHeader(s, k, line, s.raise_event);
  if (k.HasWord("EVENT ")) return OpenHeader(s, k, line, s.event_body);
  if (k.HasWord("OPERATOR ")) {
    const Printed out = s.Print(line);
    s.operator_body = 1;
    return out;
  }
  if (IndentResult r = ClassicContinuationsAndLabels(s, k, line)) return *r;
  if (k.Is("TRY")) return s.PrintThenRaise(line, s.try_block);
  // Catch and Finally sit at the Try's level, their bodies one in.
  if (k.StartsWith("CATCH ") || k.Is("CATCH") || k.Is("FINALLY")) {
    IndentState::Lower(s.try_block);
    return s.PrintThenRaise(line, s.try_block);
  }
  if (k.Is("END TRY")) return s.LowerThenPrint(line, s.try_block);
  if (IndentResult r = ClassicBlocks(s, k, line)) return *r;
  if (IndentResult r = ClassicSelectCase(s, k, line)) return *r;
  if (IndentResult r = ClassicEndSelect(s, k, line)) return *r;
  if (IndentResult r = ClassicCase(s, k, line)) return *r;
  // An attribute continued onto its declaration: the declaration keeps the attribute's level.
  if (k.EndsWith("> _")) return s.Print(line);
  if (k.EndsWith(" _")) return s.PrintThenContinue(line);
  if (k.Is("GET")) {
    const Printed out = s.Print(line);
    s.get_body = 1;
    return out;
  }
  if (k.StartsWith("SET(") || k.StartsWith("PRIVATE SET(")) {
    const Printed out = s.Print(line);
    s.set_body = 1;
    return out;
  }
  for (const auto& [end, counter] : kClosedByEnd) {
    if (k.Is(end)) {
      s.*counter = 0;
      return s.Print(line);
    }
  }
  if (k.Is("END ENUM") || k.Is("END TYPE")) {
    s.Reset();
    return s.AtColumnZero(line);
  }
  if (k.Is("END SUB") || k.Is("END FUNCTION") || k.Is("END PROPERTY")) {
    IndentState::Lower(s.procedure_body);
    s.header_continuation = false;
    return s.Print(line);
  }
  for (const auto& [end, counter] : kClosedByEndEndingHeaders) {
    if (k.Is(end)) {
      s.*counter = 0;
      s.header_continuation = false;
      return s.Print(line);
    }
  }
  if (k.Is("END NAMESPACE")) {
    IndentState::Lower(s.namespace_body);
    s.header_continuation = false;
    return s.Print(line);
  }
  if (IndentResult r = ClassicWithAndWhile(s, k, line)) return *r;
  s.header_continuation = false;
  return s.Print(line);
}

}  // namespace tessaline
