/*
 * Collects the procedures of a code module in three passes over its lines, one for each kind. The
 * result is therefore grouped as functions, subs, then properties, in line order within each
 * group. A header line supplies the title, and the lines after it are gathered up to the matching
 * closing line. A header without "(" or a procedure without its closing line ends the whole scan
 * with an IdeError, and nothing found so far is returned.
 */
#include "ide_access/procedure_scan.h"

#include <array>
#include <string>
#include <string_view>

#include "tessaline/ide/ide_error.h"

namespace tessaline::workbench {
namespace {

struct Pass {
  std::array<std::string_view, 4> prefixes;
  std::string_view keyword;
  // The keyword's length plus one blank: 8 + 1 for "Function" and "Property", 3 + 1 for "Sub".
  std::size_t skip;  // from the keyword's first character to the title's
  std::string_view closing_line;
  std::int32_t type;
};

constexpr std::array<Pass, 3> kPasses = {{
    {{"Public Function", "Private Function", "Friend Function", "Function"}, "Function", 9, "End Function",
     CVBAProcedure::kFunction},
    {{"Public Sub", "Private Sub", "Friend Sub", "Sub"}, "Sub", 4, "End Sub", CVBAProcedure::kSub},
    {{"Public Property", "Private Property", "Friend Property", "Property"}, "Property", 9, "End Property",
     CVBAProcedure::kProperty},
}};

// Strips blanks only, not tabs. The result is a view into the caller's line and lives no longer
// than it.
std::string_view WithoutLeadingBlanks(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : line.substr(first);
}

std::string_view Trimmed(std::string_view line) {
  line = WithoutLeadingBlanks(line);
  const std::size_t last = line.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : line.substr(0, last + 1);
}

// Compares case-sensitively from the first character, so leading blanks must already be gone.
bool IsHeader(std::string_view line, const Pass& pass) {
  for (std::string_view prefix : pass.prefixes) {
    if (line.starts_with(prefix)) return true;
  }
  return false;
}

// The header's name: from the keyword's first occurrence plus the pass's skip up to the first
// "(" of the line.
std::string Title(std::string_view header, const Pass& pass) {
  // IsHeader has matched, so the keyword is present. In "Public Function Foo(x)" it is at 7, the
  // start is 16 and "(" is at 19, which gives "Foo".
  const std::size_t start = header.find(pass.keyword) + pass.skip;
  const std::size_t paren = header.find('(');
  // Also keeps the unsigned difference below from wrapping when "(" comes before the title's
  // start.
  if (paren == std::string_view::npos || paren < start) {
    throw ide::IdeError(ide::kInvalidCallOrArgument, "Invalid procedure call or argument: the header \"" +
                                                         std::string(header) + "\" has no \"(\" after its name");
  }
  return std::string(header.substr(start, paren - start));
}

// The line `i`; a module that hands out lines past its end without an error still ends the
// scan there.
std::string Line(const ide::CodeModule& module, int i, int count) {
  // Read before the range test, so a module that refuses the line raises its own error first.
  std::string line = module.Lines(i, 1);
  if (i > count) throw ide::IdeError(ide::kSubscriptOutOfRange, "Subscript out of range: line " + std::to_string(i));
  return line;
}

}  // namespace

std::vector<CVBAProcedure> ScanProcedures(const ide::CodeModule& module) {
  std::vector<CVBAProcedure> found;
  const int count = module.CountOfLines();
  for (const Pass& pass : kPasses) {
    for (int i = 1; i <= count; ++i) {
      std::string line = Line(module, i, count);
      const std::string_view header = WithoutLeadingBlanks(line);
      if (!IsHeader(header, pass)) continue;
      CVBAProcedure procedure;
      // Must come before the loop below: `header` is a view into `line`, which the loop
      // overwrites.
      procedure.SetTitle(Title(header, pass));
      procedure.SetCodeStartLine(i);
      std::string code;
      do {
        code += line;
        code += "\r\n";
        ++i;
        line = Line(module, i, count);
      } while (Trimmed(line) != pass.closing_line);
      // Added untrimmed and without CR LF, so the text keeps its indentation and ends with the
      // closing line itself.
      code += line;
      procedure.SetCode(std::move(code));
      procedure.SetCodeEndLine(i);
      procedure.SetProcedureType(pass.type);
      found.push_back(std::move(procedure));
    }
  }
  return found;
}

}  // namespace tessaline::workbench
