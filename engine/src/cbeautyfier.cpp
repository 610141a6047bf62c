#include "tessaline/cbeautyfier.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "indent_state.h"

namespace tessaline {

namespace {

// The character at `i` of either form.
inline char32_t CharAt(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }
inline char32_t CharAt(std::u32string_view text, std::size_t i) { return text[i]; }

// A key's byte of a character: ASCII letters upper-cased, every character above ASCII one
// byte that no rule's text holds.
constexpr char KeyByteOf(char32_t c) {
  if (c >= U'a' && c <= U'z') return static_cast<char>(c - U'a' + U'A');
  return c < 0x80 ? static_cast<char>(c) : static_cast<char>(0x80);
}
constexpr auto kKeyBytes = [] {
  std::array<char, 256> table{};
  for (char32_t c = 0; c < 256; ++c) table[c] = KeyByteOf(c);
  return table;
}();
inline char KeyByte(char32_t c) { return c < 256 ? kKeyBytes[c] : static_cast<char>(0x80); }

// [first, last) of the line without its leading and trailing characters that `trimmed` names.
template <class View, class Trimmed>
std::pair<std::size_t, std::size_t> Trim(View s, Trimmed trimmed) {
  std::size_t first = 0, last = s.size();
  while (first < last && trimmed(CharAt(s, first))) ++first;
  while (last > first && trimmed(CharAt(s, last - 1))) --last;
  return {first, last};
}

bool IsBlank(char32_t c) { return c == U' '; }

// Where `c` is first found in [from, to) of the text, or `to`.
inline std::size_t Find(std::string_view text, std::size_t from, std::size_t to, char c) {
  if (from >= to) return to;
  const void* hit = std::memchr(text.data() + from, c, to - from);
  return hit == nullptr ? to : static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
}
inline std::size_t Find(std::u32string_view text, std::size_t from, std::size_t to, char32_t c) {
  while (from < to && text[from] != c) ++from;
  return from;
}

template <class View>
void MakeCodeKey(View line, std::string& key) {
  // Only blanks count: a tab that survives (the add-in does not expand them) stays in the line.
  const auto [first, last] = Trim(line, IsBlank);
  // One pass: complete literals go, a comment outside a literal ends the code (and the blanks
  // before it go too), an unmatched quote keeps the rest of the line.
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  key.resize(last - first);
  char* out = key.data();
  char* kept = out;           // the key's end after the last character that is not a blank
  std::size_t open = kNone;   // where the literal open at `i` began
  for (std::size_t i = first; i < last; ++i) {
    const char32_t c = CharAt(line, i);
    if (open != kNone) {
      if (c == U'"') open = kNone;
      kept = out;
    } else if (c == U'"') {
      open = i;
      kept = out;
    } else if (c == U'\'') {
      out = kept;
      break;
    } else {
      *out++ = KeyByte(c);
      if (!IsBlank(c)) kept = out;
    }
  }
  if (open != kNone) {
    for (std::size_t i = open; i < last; ++i) *out++ = KeyByte(CharAt(line, i));
  }
  key.resize(static_cast<std::size_t>(out - key.data()));
}

template <class View>
void MakeUpperKey(View line, std::string& key) {
  const auto [first, last] = Trim(line, IsBlank);
  key.resize(last - first);
  for (std::size_t i = first; i < last; ++i) key[i - first] = KeyByte(CharAt(line, i));
}

// Appends `blanks` blanks and the line trimmed of blanks, each tab first made `tab` blanks
// (with `expand_tabs`; otherwise tabs stay as they are).
template <class Out, class View>
void AppendTrimmed(Out& out, View line, std::size_t blanks, bool expand_tabs, std::size_t tab) {
  using Char = typename Out::value_type;
  // Expanded, a tab is blanks (or nothing), so the trimming takes it too.
  const auto [first, last] =
      expand_tabs ? Trim(line, [](char32_t c) { return c == U' ' || c == U'\t'; }) : Trim(line, IsBlank);
  out.append(blanks, Char(' '));
  std::size_t from = first;
  if (expand_tabs) {
    for (std::size_t i = Find(line, first, last, Char('\t')); i < last; i = Find(line, i + 1, last, Char('\t'))) {
      out.append(line.data() + from, i - from);
      out.append(tab, Char(' '));
      from = i + 1;
    }
  }
  out.append(line.data() + from, last - from);
}

// Calls `each(line)` for every line: CR LF, a lone CR and a lone LF each end a line; the piece
// after a final line end is a line too, so "" is one empty line and "a\r\n" is "a" and "".
// The next CR and the next LF are each searched for with memchr and kept until the line walk
// passes them, so every byte is looked at a bounded number of times.
template <class View, class Each>
void ForEachLine(View text, Each each) {
  using Char = typename View::value_type;
  const std::size_t n = text.size();
  std::size_t next_cr = Find(text, 0, n, Char('\r'));
  std::size_t next_lf = Find(text, 0, n, Char('\n'));
  std::size_t start = 0;
  while (true) {
    const std::size_t i = std::min(next_cr, next_lf);
    if (i == n) break;
    each(text.substr(start, i - start));
    std::size_t end = i;
    if (i == next_cr && i + 1 < n && CharAt(text, i + 1) == U'\n') ++end;
    start = end + 1;
    if (next_cr < start) next_cr = Find(text, start, n, Char('\r'));
    if (next_lf < start) next_lf = Find(text, start, n, Char('\n'));
  }
  each(text.substr(start));
}

}  // namespace

void IndentKey::FindWordStarts() const {
  word_starts_found_ = true;
  word_starts_fit_ = false;
  if (text_.size() > UINT16_MAX) return;
  word_start_count_ = 0;
  first_bytes_ = 0;
  const std::size_t n = text_.size();
  // A word starts at the key's start and after each blank.
  for (std::size_t p = 0; p < n; p = Find(text_, p, n, ' ') + 1) {
    if (word_start_count_ == kMostWordStarts) return;
    word_starts_[word_start_count_++] = static_cast<std::uint16_t>(p);
    first_bytes_ |= FirstByteBit(text_[p]);
  }
  word_starts_fit_ = true;
}

bool IndentKey::HasWord(std::string_view s) const {
  if (!word_starts_found_) FindWordStarts();
  const std::size_t n = text_.size(), m = s.size();
  if (m == 0 || m > n) return m == 0;
  // Compared here: a call for each place costs more than the comparison (keys are short).
  const auto at = [&](std::size_t p) {
    if (p + m > n || text_[p] != s[0]) return false;
    std::size_t k = 1;
    while (k < m && text_[p + k] == s[k]) ++k;
    return k == m;
  };
  if (word_starts_fit_) {
    // Most asks are for a word whose first byte starts none of the line's words.
    if ((first_bytes_ & FirstByteBit(s[0])) == 0) return false;
    for (std::size_t i = 0; i < word_start_count_; ++i) {
      if (at(word_starts_[i])) return true;
    }
    return false;
  }
  for (std::size_t p = 0; p + m <= n; ++p) {
    if ((p == 0 || text_[p - 1] == ' ') && at(p)) return true;
  }
  return false;
}

namespace {

// The key that `make` makes of the line, in either form, in `buffer`.
template <class Make>
IndentKey KeyOf(const IndentLine& line, std::string& buffer, Make make) {
  if (line.is_narrow) {
    make(line.narrow, buffer);
  } else {
    make(line.wide, buffer);
  }
  return IndentKey(buffer);
}

}  // namespace

IndentKey CodeKey(const IndentLine& line, std::string& buffer) {
  return KeyOf(line, buffer, [](auto text, std::string& key) { MakeCodeKey(text, key); });
}

IndentKey UpperKey(const IndentLine& line, std::string& buffer) {
  return KeyOf(line, buffer, [](auto text, std::string& key) { MakeUpperKey(text, key); });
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

Printed IndentState::Write(const IndentLine& line, std::size_t blanks) {
  const std::size_t tab = Blanks(1);
  if (line.is_narrow) {
    AppendTrimmed(*narrow_out, line.narrow, blanks, expand_tabs, tab);
  } else {
    AppendTrimmed(*wide_out, line.wide, blanks, expand_tabs, tab);
  }
  return {};
}

Printed IndentState::Verbatim(const IndentLine& line) {
  if (line.is_narrow) {
    narrow_out->append(line.narrow);
  } else {
    wide_out->append(line.wide);
  }
  return {};
}

Printed IndentState::PrintOneLevelOut(const IndentLine& line) {
  if (if_block < 1) return Print(line);
  --if_block;
  Print(line);
  ++if_block;
  return {};
}

struct CBeautyfier::State : IndentState {};

CBeautyfier::CBeautyfier(EngineVariant variant)
    : variant_(variant), state_(std::make_unique<State>()) {}

// Defaulted here, where State is complete, because unique_ptr needs the full type to delete it.
CBeautyfier::~CBeautyfier() = default;

template <class Text>
void CBeautyfier::Indent(std::basic_string_view<typename Text::value_type> text, Text& out,
                         const std::function<void(std::basic_string_view<typename Text::value_type>)>* sink) {
  Printed (*line_step)(IndentState&, const IndentLine&) = nullptr;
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
  IndentLine line;
  if constexpr (std::is_same_v<Text, std::string>) {
    state_->narrow_out = &out;
    line.is_narrow = true;
  } else {
    state_->wide_out = &out;
  }
  // Handed on in pieces, the output needs the room of one: how deep the lines go (and so how
  // long the output is) only the rules know, and text of another language can push them deep.
  constexpr std::size_t kPiece = 128 << 10;
  out.reserve(sink != nullptr ? kPiece + (kPiece >> 2) : text.size() + text.size() / 2);
  using Char = typename Text::value_type;
  const Char line_end[] = {Char('\r'), Char('\n')};
  ForEachLine(text, [&](std::basic_string_view<Char> piece) {
    if constexpr (std::is_same_v<Text, std::string>) {
      line.narrow = piece;
    } else {
      line.wide = piece;
    }
    if (line_step) line_step(*state_, line);
    out.append(line_end, 2);
    if (sink != nullptr && out.size() >= kPiece) {
      (*sink)(out);
      out.clear();
    }
  });
  state_->narrow_out = nullptr;
  state_->wide_out = nullptr;
  if (sink != nullptr && !out.empty()) (*sink)(out);
}

std::u32string CBeautyfier::Beautyfy(std::u32string_view text) {
  std::u32string out;
  Indent(text, out, nullptr);
  return out;
}

std::string CBeautyfier::Beautyfy(std::string_view text) {
  std::string out;
  Indent(text, out, nullptr);
  return out;
}

void CBeautyfier::Beautyfy(std::u32string_view text, const std::function<void(std::u32string_view)>& sink) {
  std::u32string out;
  Indent(text, out, &sink);
}

void CBeautyfier::Beautyfy(std::string_view text, const std::function<void(std::string_view)>& sink) {
  std::string out;
  Indent(text, out, &sink);
}

}  // namespace tessaline
