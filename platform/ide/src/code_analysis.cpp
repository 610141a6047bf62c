#include "tessaline/ide/code_analysis.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "basic_words.h"

namespace tessaline::ide {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(begin, i - begin));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    begin = i + 1;
  }
  if (begin < text.size()) lines.emplace_back(text.substr(begin));
  return lines;
}

namespace {

// A statement of the module: its physical lines (a line continued with " _" takes the next
// one along) and its words, comments left out. A comment continued with " _" goes on as a
// comment on the next line, as the environment reads it.
struct Statement {
  int first_line = 0;  // 1-based
  int last_line = 0;
  std::string code;    // the lines joined by a blank, without the comment
};

std::vector<Statement> Statements(const std::vector<std::string>& lines) {
  std::vector<Statement> statements;
  Statement current;
  bool open = false;
  bool in_comment = false;  // the statement's comment goes on into this line
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    std::string_view line = TrimBlanks(lines[i]);
    const bool continued = EndsWithContinuation(line);
    if (continued) line = TrimBlanks(line.substr(0, line.size() - 1));
    if (!open) {
      current = Statement{number, number, {}};
      open = true;
      in_comment = false;
    }
    current.last_line = number;
    if (!in_comment) {
      const std::string_view code = WithoutComment(line);
      in_comment = code.size() < line.size();  // `line` is trimmed: only a comment shortens it
      if (!current.code.empty() && !code.empty()) current.code += ' ';
      current.code += code;
    }
    if (!continued) {
      statements.push_back(std::move(current));
      open = false;
    }
  }
  if (open) statements.push_back(std::move(current));
  return statements;
}

enum class Block { None, Sub, Function, Property, Type, Enum };

// The kind of procedure or block a module-level statement opens, and its name.
struct Opening {
  Block block = Block::None;
  std::string name;
};

// "End Sub" and its kin (the case of the letters is the environment's to normalise).
bool Closes(const Words& words, Block block) {
  if (words.size() < 2 || !EqualsNoCase(words[0], "End")) return false;
  switch (block) {
    case Block::Sub: return EqualsNoCase(words[1], "Sub");
    case Block::Function: return EqualsNoCase(words[1], "Function");
    case Block::Property: return EqualsNoCase(words[1], "Property");
    case Block::Type: return EqualsNoCase(words[1], "Type");
    case Block::Enum: return EqualsNoCase(words[1], "Enum");
    case Block::None: return false;
  }
  return false;
}

bool IsScope(std::string_view word) {
  return EqualsNoCase(word, "Public") || EqualsNoCase(word, "Private") || EqualsNoCase(word, "Friend") ||
         EqualsNoCase(word, "Global");
}

// The words of a statement after its scope (and, for procedures, Static).
Opening OpeningOf(const Words& words, std::size_t& at) {
  Opening opening;
  if (at < words.size() && EqualsNoCase(words[at], "Static")) ++at;
  if (at >= words.size()) return opening;
  const std::string_view word = words[at];
  auto name_after = [&](std::size_t k) { return k < words.size() ? NameOf(words[k]) : std::string(); };
  if (EqualsNoCase(word, "Sub")) return {Block::Sub, name_after(at + 1)};
  if (EqualsNoCase(word, "Function")) return {Block::Function, name_after(at + 1)};
  if (EqualsNoCase(word, "Property") && at + 1 < words.size() &&
      (EqualsNoCase(words[at + 1], "Get") || EqualsNoCase(words[at + 1], "Let") ||
       EqualsNoCase(words[at + 1], "Set"))) {
    return {Block::Property, name_after(at + 2)};
  }
  if (EqualsNoCase(word, "Type")) return {Block::Type, {}};
  if (EqualsNoCase(word, "Enum")) return {Block::Enum, {}};
  return opening;
}

// The members a module-level statement that opens nothing declares.
void AddDeclared(const Statement& statement, const Words& words, std::vector<Member>& members) {
  if (words.empty()) return;
  std::size_t at = 0;
  const bool scoped = IsScope(words[0]);
  if (scoped || EqualsNoCase(words[0], "Dim")) ++at;
  if (at >= words.size()) return;
  const std::string_view word = words[at];
  if (EqualsNoCase(word, "Event")) {
    if (at + 1 < words.size()) {
      std::string name = NameOf(words[at + 1]);
      if (!name.empty()) members.emplace_back(std::move(name), MemberType::Event, statement.first_line);
    }
    return;
  }
  MemberType type = MemberType::Variable;
  if (EqualsNoCase(word, "Const")) {
    type = MemberType::Const;
    if (++at >= words.size()) return;
  } else if (at == 0 || EqualsNoCase(word, "Declare") || EqualsNoCase(word, "Enum") || EqualsNoCase(word, "Type") ||
             EqualsNoCase(word, "Implements")) {
    return;  // not a variable: Option, Implements, Declare, #If, Def…
  }
  // The list after the keyword: "a As Integer, b(1 To 3) As String, WithEvents c As Form".
  const std::string_view code = statement.code;
  std::size_t offset = static_cast<std::size_t>(words[at].data() - code.data());
  for (const std::string_view item : SplitTopLevel(code.substr(offset), ',')) {
    Words parts = SplitWords(item);
    std::size_t k = 0;
    if (k < parts.size() && EqualsNoCase(parts[k], "WithEvents")) ++k;
    if (k < parts.size()) {
      std::string name = NameOf(parts[k]);
      if (!name.empty()) members.emplace_back(std::move(name), type, statement.first_line);
    }
  }
}

// Walks the statements: calls `procedure` for each procedure header and `declaration` for
// each module-level statement outside a procedure.
template <typename OnProcedure, typename OnDeclaration>
void Walk(const std::vector<std::string>& lines, OnProcedure procedure, OnDeclaration declaration) {
  Block inside = Block::None;
  for (const Statement& statement : Statements(lines)) {
    const Words words = SplitWords(statement.code);
    if (words.empty()) continue;  // blank or comment only
    if (inside != Block::None) {
      if (Closes(words, inside)) {
        if (inside == Block::Type || inside == Block::Enum) declaration(statement, words, true);
        inside = Block::None;
      } else if (inside == Block::Type || inside == Block::Enum) {
        declaration(statement, words, true);
      }
      continue;
    }
    std::size_t at = IsScope(words[0]) ? 1 : 0;
    const Opening opening = OpeningOf(words, at);
    switch (opening.block) {
      case Block::Sub:
      case Block::Function:
      case Block::Property:
        procedure(statement, opening);
        inside = opening.block;
        break;
      case Block::Type:
      case Block::Enum:
        declaration(statement, words, true);
        inside = opening.block;
        break;
      case Block::None:
        declaration(statement, words, false);
        break;
    }
  }
}

}  // namespace

std::vector<Member> ParseMembers(const std::vector<std::string>& lines) {
  std::vector<Member> members;
  Walk(
      lines,
      [&](const Statement& statement, const Opening& opening) {
        if (opening.name.empty()) return;
        if (opening.block == Block::Property) {
          const bool known = std::any_of(members.begin(), members.end(), [&](const Member& m) {
            return m.Type() == MemberType::Property && EqualsNoCase(m.Name(), opening.name);
          });
          if (known) return;
          members.emplace_back(opening.name, MemberType::Property, statement.first_line);
        } else {
          members.emplace_back(opening.name, MemberType::Method, statement.first_line);
        }
      },
      [&](const Statement& statement, const Words& words, bool in_block) {
        if (!in_block) AddDeclared(statement, words, members);
      });
  return members;
}

int CountDeclarationLines(const std::vector<std::string>& lines) {
  int last = 0;
  bool procedure_seen = false;
  Walk(
      lines, [&](const Statement&, const Opening&) { procedure_seen = true; },
      [&](const Statement& statement, const Words&, bool) {
        if (!procedure_seen) last = statement.last_line;
      });
  return last;
}

}  // namespace tessaline::ide
