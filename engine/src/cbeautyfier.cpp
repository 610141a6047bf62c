/*
 * Re-indents a text line by line. Beautyfy splits the text at its line ends, chooses a line step
 * from the indent mode and joins what the step returns for each line. The steps share one
 * IndentState, whose counters hold how many blocks of each kind are open; Depth adds them up and
 * Print turns the sum into leading blanks. CodeKey and UpperKey turn a line into the uppercase
 * IndentKey on which tests for words are made. Beautyfy does not clear the counters itself, so
 * they carry over from one call to the next until Reset.
 */
#include "tessaline/cbeautyfier.h"

#include <algorithm>
#include <vector>

#include "indent_state.h"

namespace tessaline {

namespace {

// Only blanks count: a tab that survives (the add-in does not expand them) stays in the line.
std::u32string_view TrimBlanks(std::u32string_view s) {
  const size_t first = s.find_first_not_of(U' ');
  if (first == std::u32string_view::npos) return {};
  const size_t last = s.find_last_not_of(U' ');
  return s.substr(first, last - first + 1);
}

void UpperAscii(std::u32string& s) {
  for (char32_t& c : s) {
    if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
  }
}

// A text that ends too early is a mismatch, so callers may pass any `pos` up to the text's size
// without checking the room left.
bool SameAt(std::u32string_view text, size_t pos, std::string_view ascii) {
  if (pos + ascii.size() > text.size()) return false;
  for (size_t i = 0; i < ascii.size(); ++i) {
    if (text[pos + i] != static_cast<unsigned char>(ascii[i])) return false;
  }
  return true;
}

// CR LF, a lone CR and a lone LF each end a line; the piece after a final line end is a line
// too, so "" is one empty line and "a\r\n" is "a" and "".
std::vector<std::u32string_view> SplitLines(std::u32string_view text) {
  std::vector<std::u32string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != U'\r' && text[i] != U'\n') continue;
    lines.push_back(text.substr(start, i - start));
    // Steps over the LF of a pair; otherwise "a\r\nb" would give an empty line between "a" and
    // "b".
    if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

bool IndentKey::Is(std::string_view s) const {
  return text_.size() == s.size() && SameAt(text_, 0, s);
}
bool IndentKey::StartsWith(std::string_view s) const { return SameAt(text_, 0, s); }
bool IndentKey::EndsWith(std::string_view s) const {
  // The size test has to come first: with a longer `s` the subtraction wraps, and the addition in
  // SameAt would undo the wrap and let the bounds check pass.
  return s.size() <= text_.size() && SameAt(text_, text_.size() - s.size(), s);
}
bool IndentKey::Contains(std::string_view s) const {
  if (s.size() > text_.size()) return false;
  for (size_t pos = 0; pos + s.size() <= text_.size(); ++pos) {
    if (SameAt(text_, pos, s)) return true;
  }
  return false;
}
// Only the start of the word is tested: "END" is found in "END IF" and also in "X ENDING".
bool IndentKey::HasWord(std::string_view s) const {
  return StartsWith(s) || Contains(std::string(" ").append(s));
}

// Cuts the comment at the first apostrophe outside quotes, then drops the literals. From `x =
// "it's" ' note` the first apostrophe is inside a literal and stays, the second cuts, and the key
// is `X = ` with its last blank, as nothing trims after the literals go.
IndentKey CodeKey(std::u32string_view line) {
  std::u32string_view code = TrimBlanks(line);
  bool in_literal = false;
  for (size_t i = 0; i < code.size(); ++i) {
    if (code[i] == U'"') {
      in_literal = !in_literal;
    } else if (code[i] == U'\'' && !in_literal) {
      code = TrimBlanks(code.substr(0, i));
      break;
    }
  }
  // Complete literals go; an unmatched quote keeps the rest of the line.
  std::u32string key;
  size_t pos = 0;
  while (pos < code.size()) {
    const size_t open = code.find(U'"', pos);
    const size_t close = open == std::u32string_view::npos ? open : code.find(U'"', open + 1);
    if (close == std::u32string_view::npos) {
      key.append(code.substr(pos));
      break;
    }
    key.append(code.substr(pos, open - pos));
    pos = close + 1;
  }
  UpperAscii(key);
  return IndentKey(std::move(key));
}

// Unlike CodeKey this keeps literals and comments.
IndentKey UpperKey(std::u32string_view line) {
  std::u32string key(TrimBlanks(line));
  UpperAscii(key);
  return IndentKey(std::move(key));
}

// Assigns through the base class, so only the counters and `continuation` are cleared; layout,
// width and tab handling stay.
void IndentState::Reset() {
  static_cast<IndentCounters&>(*this) = IndentCounters{};
  continuation = false;
}

// Each counter weighs one level and those outside the current layout are ignored: in Classic, one
// open select_case, case_lines and if_block give 3.
int IndentState::Depth() const {
  switch (layout) {
    case IndentLayout::Classic:
      return case_lines + select_case + do_loop + for_next + if_block + procedure_body +
             type_body + while_wend + with_block;
    case IndentLayout::VbNet:
      return class_body + case_lines + select_case + do_loop + for_next + if_block +
             event_body + raise_event + add_handler + remove_handler + module_body +
             namespace_body + get_body + set_body + interface_body + operator_body +
             structure_body + procedure_body + type_body + try_block + while_wend + with_block;
    case IndentLayout::Brace:
      return brace + pending_statement;
  }
  return 0;
}

// A tab becomes a fixed number of blanks, not a jump to the next tab stop. Expanding comes before
// trimming, so expanded leading tabs vanish with the old indent.
std::u32string IndentState::AtColumnZero(std::u32string_view line) const {
  const size_t blanks_per_tab = static_cast<size_t>(std::max(width, 0));
  std::u32string expanded;
  expanded.reserve(line.size());
  for (char32_t c : line) {
    if (c == U'\t' && expand_tabs) {
      expanded.append(blanks_per_tab, U' ');
    } else {
      expanded.push_back(c);
    }
  }
  return std::u32string(TrimBlanks(expanded));
}

std::u32string IndentState::OneLevel() const {
  return std::u32string(static_cast<size_t>(std::max(width, 0)), U' ');
}

// Depth 2 and width 4 put 8 blanks before the trimmed line; an empty line gets them too. Depth
// must not be negative, since the cast would make it a huge count.
std::u32string IndentState::Print(std::u32string_view line) const {
  const size_t blanks = static_cast<size_t>(Depth()) * static_cast<size_t>(std::max(width, 0));
  return std::u32string(blanks, U' ') + AtColumnZero(line);
}

// Lowers if_block just for this one Print and puts it back, so the lines that follow keep their
// depth.
std::u32string IndentState::PrintOneLevelOut(std::u32string_view line) {
  if (if_block < 1) return Print(line);
  --if_block;
  std::u32string out = Print(line);
  ++if_block;
  return out;
}

struct CBeautyfier::State : IndentState {};

CBeautyfier::CBeautyfier(EngineVariant variant)
    : variant_(variant), state_(std::make_unique<State>()) {}

// Defaulted here, where State is complete, because unique_ptr needs the full type to delete it.
CBeautyfier::~CBeautyfier() = default;

std::u32string CBeautyfier::Beautyfy(std::u32string_view text) {
  std::u32string (*line_step)(IndentState&, std::u32string_view) = nullptr;
  switch (indent_mode_) {
    case 1:
      state_->layout = IndentLayout::Classic;
      line_step = ClassicLine;
      break;
    case 2:
      state_->layout = IndentLayout::VbNet;
      line_step = VbNetLine;
      break;
    case 4:
    case 5:
      state_->layout = IndentLayout::Brace;
      line_step = BraceLine;
      break;
    default:
      break;
  }
  state_->width = indent_width_;
  state_->expand_tabs = TraitsOf(variant_).indent_expands_tabs;

  std::u32string out;
  out.reserve(text.size() + text.size() / 2);
  for (std::u32string_view line : SplitLines(text)) {
    if (line_step) out += line_step(*state_, line);
    // The last piece gets a line end as well, so "a" comes out with one and "a\r\n" with two.
    out += U"\r\n";
  }
  return out;
}

}  // namespace tessaline
