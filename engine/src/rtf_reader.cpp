// The RTF reader. It reads what rtf_writer.cpp writes and the ordinary RTF of word processors,
// keeping only the text and the character format the document holds: colour, bold, italic,
// underline. Fonts, paragraph layout, pictures, field instructions and metadata are skipped.
//
// One pass over the bytes, no recursion: a stack of group states, a destination per group
// (text, skipped, or the colour table) and the \ucN fallback count after a \uN. Text bytes
// are read as code page 1252 whatever \ansicpg names.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tessaline/rich_text_document.h"
#include "rtf_chars.h"
#include "tessaline/text_encoding.h"

namespace tessaline {
namespace {

enum class Action : std::uint8_t {
  kSkipGroup,  // a destination whose content is no document text
  kColorTable,
  kRed,
  kGreen,
  kBlue,
  kColor,
  kPlain,
  kBold,
  kItalic,
  kUnderline,
  kUnderlineNone,
  kUnicodeSkip,
  kUnicode,
  kBinary,
  kParagraph,
  kCharacter,  // a word that stands for one character
};

struct WordEntry {
  std::string_view name;
  Action action;
  char32_t character = 0;
};

// Sorted by name for the binary search; every word not listed is ignored.
constexpr std::array kWords = {
    WordEntry{"b", Action::kBold},
    WordEntry{"bin", Action::kBinary},
    WordEntry{"blue", Action::kBlue},
    WordEntry{"bullet", Action::kCharacter, U'\u2022'},
    WordEntry{"cell", Action::kCharacter, U'\t'},
    WordEntry{"cf", Action::kColor},
    WordEntry{"colorschememapping", Action::kSkipGroup},
    WordEntry{"colortbl", Action::kColorTable},
    WordEntry{"datastore", Action::kSkipGroup},
    WordEntry{"emdash", Action::kCharacter, U'\u2014'},
    WordEntry{"endash", Action::kCharacter, U'\u2013'},
    WordEntry{"filetbl", Action::kSkipGroup},
    WordEntry{"fldinst", Action::kSkipGroup},
    WordEntry{"fonttbl", Action::kSkipGroup},
    WordEntry{"footer", Action::kSkipGroup},
    WordEntry{"footerf", Action::kSkipGroup},
    WordEntry{"footerl", Action::kSkipGroup},
    WordEntry{"footerr", Action::kSkipGroup},
    WordEntry{"footnote", Action::kSkipGroup},
    WordEntry{"generator", Action::kSkipGroup},
    WordEntry{"green", Action::kGreen},
    WordEntry{"header", Action::kSkipGroup},
    WordEntry{"headerf", Action::kSkipGroup},
    WordEntry{"headerl", Action::kSkipGroup},
    WordEntry{"headerr", Action::kSkipGroup},
    WordEntry{"i", Action::kItalic},
    WordEntry{"info", Action::kSkipGroup},
    WordEntry{"latentstyles", Action::kSkipGroup},
    WordEntry{"ldblquote", Action::kCharacter, U'\u201C'},
    WordEntry{"line", Action::kParagraph},
    WordEntry{"listoverridetable", Action::kSkipGroup},
    WordEntry{"listtable", Action::kSkipGroup},
    WordEntry{"lquote", Action::kCharacter, U'\u2018'},
    WordEntry{"mmathPr", Action::kSkipGroup},
    WordEntry{"nonshppict", Action::kSkipGroup},
    WordEntry{"object", Action::kSkipGroup},
    WordEntry{"page", Action::kParagraph},
    WordEntry{"par", Action::kParagraph},
    WordEntry{"pgdsctbl", Action::kSkipGroup},
    WordEntry{"pict", Action::kSkipGroup},
    WordEntry{"plain", Action::kPlain},
    WordEntry{"rdblquote", Action::kCharacter, U'\u201D'},
    WordEntry{"red", Action::kRed},
    WordEntry{"revtbl", Action::kSkipGroup},
    WordEntry{"row", Action::kParagraph},
    WordEntry{"rquote", Action::kCharacter, U'\u2019'},
    WordEntry{"rsidtbl", Action::kSkipGroup},
    WordEntry{"sect", Action::kParagraph},
    WordEntry{"stylesheet", Action::kSkipGroup},
    WordEntry{"tab", Action::kCharacter, U'\t'},
    WordEntry{"tc", Action::kSkipGroup},
    WordEntry{"themedata", Action::kSkipGroup},
    WordEntry{"u", Action::kUnicode},
    WordEntry{"uc", Action::kUnicodeSkip},
    WordEntry{"ul", Action::kUnderline},
    WordEntry{"uld", Action::kUnderline},
    WordEntry{"uldash", Action::kUnderline},
    WordEntry{"uldashd", Action::kUnderline},
    WordEntry{"uldashdd", Action::kUnderline},
    WordEntry{"uldb", Action::kUnderline},
    WordEntry{"ulhwave", Action::kUnderline},
    WordEntry{"ulldash", Action::kUnderline},
    WordEntry{"ulnone", Action::kUnderlineNone},
    WordEntry{"ulth", Action::kUnderline},
    WordEntry{"ulw", Action::kUnderline},
    WordEntry{"ulwave", Action::kUnderline},
    WordEntry{"xe", Action::kSkipGroup},
    WordEntry{"xmlnstbl", Action::kSkipGroup},
};
static_assert(std::ranges::is_sorted(kWords, {}, &WordEntry::name));

const WordEntry* FindWord(std::string_view name) {
  const auto it = std::ranges::lower_bound(kWords, name, {}, &WordEntry::name);
  return it != kWords.end() && it->name == name ? &*it : nullptr;
}

enum class Destination : std::uint8_t { kText, kSkip, kColorTable };

struct GroupState {
  int color = 0;  // \cf index into the colour table
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int unicode_skip = 1;  // \ucN: fallback characters after each \uN
  Destination destination = Destination::kText;
};

// A control word, or a control symbol (its one character as `name`, no parameter).
struct Control {
  std::string_view name;
  std::optional<long long> parameter;
  bool symbol = false;
};

using rtf::HexValue;
using rtf::IsDigit;
using rtf::IsLetter;
bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

int ClampToInt(long long value, int low, int high) {
  return static_cast<int>(std::clamp<long long>(value, low, high));
}

class RtfReader {
 public:
  explicit RtfReader(std::string_view rtf) : in_(rtf) {}

  void Read() {
    while (pos_ < in_.size()) {
      const char c = in_[pos_++];
      switch (c) {
        case '{':
          OpenGroup();
          break;
        case '}':
          if (!CloseGroup()) return;  // the outermost group ends the document
          break;
        case '\\':
          ReadControl();
          break;
        default:
          TextByte(static_cast<unsigned char>(c));
      }
    }
  }

  // The formats are held as runs while reading and spread out once at the end: one format
  // per character grown push by push costs more than all the parsing on large documents.
  std::vector<CharFormat> Formats() const {
    std::vector<CharFormat> formats(text_.size());
    for (std::size_t r = 0; r < runs_.size(); ++r) {
      const std::size_t end = r + 1 < runs_.size() ? runs_[r + 1].start : text_.size();
      std::fill(formats.begin() + static_cast<std::ptrdiff_t>(runs_[r].start),
                formats.begin() + static_cast<std::ptrdiff_t>(end), runs_[r].format);
    }
    return formats;
  }
  std::u32string TakeText() { return std::move(text_); }

 private:
  // Beyond this depth groups are counted but share the deepest state; no real document nests
  // that far, and it bounds memory for hostile input.
  static constexpr std::size_t kMaxDepth = 4096;
  // Enough for any \uN, \bin length or colour value, and far from overflow while accumulating.
  static constexpr long long kParameterLimit = 1'000'000'000'000LL;

  GroupState& State() { return stack_.back(); }

  void OpenGroup() {
    fallback_left_ = 0;
    if (stack_.size() < kMaxDepth) {
      stack_.push_back(stack_.back());
    } else {
      ++overflow_depth_;
    }
  }

  bool CloseGroup() {
    fallback_left_ = 0;
    if (overflow_depth_ > 0) {
      --overflow_depth_;
      return true;
    }
    if (stack_.size() > 1) stack_.pop_back();
    return stack_.size() > 1;
  }

  Control ParseControl() {
    Control control;
    if (pos_ >= in_.size()) return control;
    const std::size_t start = pos_;
    if (!IsLetter(in_[pos_])) {
      control.name = in_.substr(pos_++, 1);
      control.symbol = true;
      return control;
    }
    while (pos_ < in_.size() && IsLetter(in_[pos_])) ++pos_;
    control.name = in_.substr(start, pos_ - start);
    const bool negative = pos_ + 1 < in_.size() && in_[pos_] == '-' && IsDigit(in_[pos_ + 1]);
    if (negative) ++pos_;
    if (pos_ < in_.size() && IsDigit(in_[pos_])) {
      long long value = 0;
      while (pos_ < in_.size() && IsDigit(in_[pos_])) {
        value = std::min(value * 10 + (in_[pos_] - '0'), kParameterLimit);
        ++pos_;
      }
      control.parameter = negative ? -value : value;
    }
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    return control;
  }

  void ReadControl() {
    const Control control = ParseControl();
    if (control.name.empty()) return;  // a backslash at the very end
    if (control.symbol && control.name[0] == '\'') {
      ReadHexByte();
      return;
    }
    const WordEntry* entry = control.symbol ? nullptr : FindWord(control.name);
    if (entry && entry->action == Action::kBinary) {
      // Binary data may hold any byte, braces included, so it is stepped over in every state.
      const long long length = control.parameter.value_or(0);
      if (length > 0) pos_ += std::min(static_cast<std::size_t>(length), in_.size() - pos_);
      ConsumeFallback();
      return;
    }
    GroupState& state = State();
    if (state.destination == Destination::kSkip) return;
    if (control.symbol) {
      ControlSymbol(control.name[0]);
      return;
    }
    if (state.destination == Destination::kColorTable) {
      if (entry) ColorTableWord(*entry, control.parameter);
      return;
    }
    if (ConsumeFallback()) return;
    if (entry) TextWord(*entry, control.parameter);
  }

  void ControlSymbol(char symbol) {
    if (symbol == '*') {
      State().destination = Destination::kSkip;
      return;
    }
    if (State().destination != Destination::kText || ConsumeFallback()) return;
    switch (symbol) {
      case '\\':
      case '{':
      case '}':
        Append(static_cast<char32_t>(symbol));
        break;
      case '~':
        Append(U'\u00A0');
        break;
      case '_':
        Append(U'-');
        break;
      case '\r':
      case '\n':
        AppendParagraph();
        break;
      default:  // \- optional hyphen, \| \: and the like: nothing to show
        break;
    }
  }

  void ColorTableWord(const WordEntry& entry, std::optional<long long> parameter) {
    const auto component = [&] {
      pending_color_component_ = true;
      return static_cast<std::uint8_t>(ClampToInt(parameter.value_or(0), 0, 255));
    };
    switch (entry.action) {
      case Action::kRed:
        red_ = component();
        break;
      case Action::kGreen:
        green_ = component();
        break;
      case Action::kBlue:
        blue_ = component();
        break;
      case Action::kSkipGroup:
        State().destination = Destination::kSkip;
        break;
      default:
        break;
    }
  }

  void EndColorTableEntry() {
    colors_.push_back(pending_color_component_
                          ? std::optional<Color>(MakeColor(red_, green_, blue_))
                          : std::nullopt);
    red_ = green_ = blue_ = 0;
    pending_color_component_ = false;
  }

  void TextWord(const WordEntry& entry, std::optional<long long> parameter) {
    GroupState& state = State();
    // A toggle without parameter switches on; a parameter of 0 switches off.
    const bool on = parameter.value_or(1) != 0;
    switch (entry.action) {
      case Action::kSkipGroup:
        state.destination = Destination::kSkip;
        break;
      case Action::kColorTable:
        state.destination = Destination::kColorTable;
        colors_.clear();
        red_ = green_ = blue_ = 0;
        pending_color_component_ = false;
        break;
      case Action::kColor:
        state.color = ClampToInt(parameter.value_or(0), -1, 1 << 30);
        break;
      case Action::kPlain:
        state.color = 0;
        state.bold = state.italic = state.underline = false;
        break;
      case Action::kBold:
        state.bold = on;
        break;
      case Action::kItalic:
        state.italic = on;
        break;
      case Action::kUnderline:
        state.underline = on;
        break;
      case Action::kUnderlineNone:
        state.underline = false;
        break;
      case Action::kUnicodeSkip:
        state.unicode_skip = ClampToInt(parameter.value_or(1), 0, 1 << 30);
        break;
      case Action::kUnicode:
        if (parameter) {
          long long unit = *parameter;
          if (unit < 0) unit += 0x10000;
          Append(unit >= 0 && unit <= 0xFFFF ? static_cast<char32_t>(unit) : U'\uFFFD');
          fallback_left_ = state.unicode_skip;
        }
        break;
      case Action::kParagraph:
        AppendParagraph();
        break;
      case Action::kCharacter:
        Append(entry.character);
        break;
      default:  // colour table components outside the colour table
        break;
    }
  }

  void ReadHexByte() {
    int byte = 0;
    int digits = 0;
    while (digits < 2 && pos_ < in_.size()) {
      const int value = HexValue(in_[pos_]);
      if (value < 0) break;
      byte = byte * 16 + value;
      ++digits;
      ++pos_;
    }
    if (digits == 0 || State().destination != Destination::kText || ConsumeFallback()) return;
    Append(FromWindows1252(static_cast<unsigned char>(byte)));
  }

  void TextByte(unsigned char byte) {
    const Destination destination = State().destination;
    if (destination == Destination::kColorTable) {
      if (byte == ';') EndColorTableEntry();
      return;
    }
    if (destination != Destination::kText) return;
    // Raw line breaks only lay out the RTF; other raw control bytes carry nothing either.
    if (byte < 0x20 && byte != '\t') return;
    if (ConsumeFallback()) return;
    Append(FromWindows1252(byte));
  }

  // True when the token just read is one of the fallback characters after a \uN.
  bool ConsumeFallback() {
    if (fallback_left_ == 0) return false;
    --fallback_left_;
    return true;
  }

  CharFormat CurrentFormat() const {
    const GroupState& state = stack_.back();
    CharFormat format;
    if (state.color > 0 && static_cast<std::size_t>(state.color) < colors_.size()) {
      format.color = colors_[static_cast<std::size_t>(state.color)];
    }
    format.bold = state.bold;
    format.italic = state.italic;
    format.underline = state.underline;
    return format;
  }

  // Called before appending: a new run starts where the format changes.
  void StartRun(const CharFormat& format) {
    if (runs_.empty() || runs_.back().format != format) runs_.push_back({text_.size(), format});
  }

  void AppendParagraph() {
    const CharFormat format = CurrentFormat();
    StartRun(format);
    text_ += U"\r\n";
    after_lone_cr_ = false;
    after_high_surrogate_ = false;
  }

  // Appends one character, keeping the document's line ends CR LF: an escaped CR or LF is a
  // paragraph mark, and an escaped CR followed by an escaped LF is one mark, not two.
  void Append(char32_t c) {
    if (c == U'\n' && after_lone_cr_) {
      after_lone_cr_ = false;
      return;
    }
    if (c == U'\r' || c == U'\n') {
      AppendParagraph();
      after_lone_cr_ = c == U'\r';
      return;
    }
    after_lone_cr_ = false;
    if (after_high_surrogate_ && IsLowSurrogate(c)) {
      // The pair becomes one character with the format of its first half.
      text_.back() = 0x10000 + ((text_.back() - 0xD800) << 10) + (c - 0xDC00);
      after_high_surrogate_ = false;
      return;
    }
    // An unpaired surrogate is kept as it is, so what was written is read back unchanged.
    after_high_surrogate_ = IsHighSurrogate(c);
    StartRun(CurrentFormat());
    text_.push_back(c);
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  // stack_[0] is the state outside every group; the document's outermost group is stack_[1].
  std::vector<GroupState> stack_{GroupState{}};
  std::size_t overflow_depth_ = 0;
  int fallback_left_ = 0;

  std::vector<std::optional<Color>> colors_;  // nothing: an "auto" entry
  std::uint8_t red_ = 0, green_ = 0, blue_ = 0;
  bool pending_color_component_ = false;

  std::u32string text_;
  struct Run {
    std::size_t start;
    CharFormat format;
  };
  std::vector<Run> runs_;
  bool after_lone_cr_ = false;
  bool after_high_surrogate_ = false;
};

bool StartsAsRtf(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n\f\v");
  return first != std::string_view::npos && text.substr(first).starts_with("{\\rtf");
}

}  // namespace

void RichTextDocument::SetRtf(std::string_view rtf) {
  if (!StartsAsRtf(rtf)) {
    SetText(DecodeInputText(rtf));
    return;
  }
  RtfReader reader(rtf.substr(rtf.find('{')));
  reader.Read();
  std::vector<CharFormat> formats = reader.Formats();
  Assign(reader.TakeText(), std::move(formats));
}

}  // namespace tessaline
