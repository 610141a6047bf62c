#include "self_contained_lines.h"

#include <algorithm>
#include <vector>

#include "rtf_tokenizer.h"

namespace tessaline {

const TagSet kFontTags{"<FONT COLOR=", "</FONT>", {"<B>", "<I>", "<U>"}, {"</B>", "</I>", "</U>"}};
const TagSet kCssTags{"<span ", "</span>", {"<b>", "<i>", "<u>"}, {"</b>", "</i>", "</u>"}};

namespace {

enum Kind { kColor = 0, kBold = 1, kItalic = 2, kUnderline = 3 };

// Applies a control word to the state; returns the kind it set, or -1.
int Apply(const RtfToken& t, RtfCharState& s) {
  const bool on = !t.has_param || t.param != 0;
  if (t.word == "cf") {
    s.color = t.has_param ? t.param : 0;
    return kColor;
  }
  if (t.word == "b") return s.bold = on, kBold;
  if (t.word == "i") return s.italic = on, kItalic;
  if (t.word == "ul") return s.underline = on, kUnderline;
  if (t.word == "ulnone") return s.underline = false, kUnderline;
  if (t.word == "plain") {
    s = RtfCharState{};
    return kColor;
  }
  return -1;
}

bool IsText(const RtfToken& t) {
  using K = RtfToken::Kind;
  if (t.kind == K::Text) return t.byte != '\r' && t.byte != '\n' && t.byte != '{' && t.byte != '}';
  if (t.kind == K::EscapedChar || t.kind == K::HexChar) return true;
  return t.kind == K::ControlWord && (t.word == "tab" || t.word == "u");
}

// Reads our tag at the start of `rest`: its kind, whether it opens, its length; false for
// any other '<'.
bool ReadTag(std::string_view rest, const TagSet& tags, int& kind, bool& opening, std::size_t& length) {
  if (rest.size() < 2) return false;
  // The second character tells most tags apart before any comparison of the whole.
  const auto is = [&rest](std::string_view tag) { return rest[1] == tag[1] && rest.starts_with(tag); };
  if (is(tags.color_open_prefix)) {
    kind = kColor, opening = true;
    const std::size_t gt = rest.find('>');
    length = gt == std::string_view::npos ? rest.size() : gt + 1;
    return true;
  }
  if (is(tags.color_close)) {
    kind = kColor, opening = false, length = tags.color_close.size();
    return true;
  }
  for (std::size_t s = 0; s < 3; ++s) {
    if (is(tags.style_open[s])) {
      kind = static_cast<int>(s) + 1, opening = true, length = tags.style_open[s].size();
      return true;
    }
    if (is(tags.style_close[s])) {
      kind = static_cast<int>(s) + 1, opening = false, length = tags.style_close[s].size();
      return true;
    }
  }
  return false;
}

// Whether the balancing would leave the line as it is: every tag closed in the order opened,
// none opened while one of its kind is open, none closed with nothing of its kind open.
bool IsBalanced(std::string_view line, const TagSet& tags) {
  int open[4];
  std::size_t count = 0;
  for (std::size_t lt = line.find('<'); lt != std::string_view::npos; lt = line.find('<', lt + 1)) {
    int kind = 0;
    bool opening = false;
    std::size_t length = 0;
    if (!ReadTag(line.substr(lt), tags, kind, opening, length)) continue;
    if (opening) {
      for (std::size_t k = 0; k < count; ++k) {
        if (open[k] == kind) return false;
      }
      open[count++] = kind;
    } else {
      if (count == 0 || open[count - 1] != kind) return false;
      --count;
    }
    lt += length - 1;
  }
  return count == 0;
}

}  // namespace

void RtfLineTracker::Skip(std::string_view rtf_before_body) {
  RtfTokenizer tokens(rtf_before_body);
  for (RtfToken t = tokens.Next(); t.kind != RtfToken::Kind::End; t = tokens.Next()) {
    if (t.kind == RtfToken::Kind::ControlWord) Apply(t, state_);
  }
}

LineCarry RtfLineTracker::Line(std::string_view line) {
  LineCarry carry;
  carry.in = state_;
  bool set[4] = {false, false, false, false};
  RtfTokenizer tokens(line);
  RtfToken t = tokens.Next();
  if (t.kind == RtfToken::Kind::ControlWord && t.word == "par") t = tokens.Next();
  for (; t.kind != RtfToken::Kind::End; t = tokens.Next()) {
    if (t.kind == RtfToken::Kind::ControlWord) {
      const int kind = Apply(t, state_);
      if (kind >= 0 && !carry.has_text) set[kind] = true;
    }
    if (!carry.has_text && IsText(t)) carry.has_text = true;
    if (t.kind == RtfToken::Kind::Text && carry.has_text) {
      // Text changes no state: on to the next control.
      const std::size_t next = line.find('\\', tokens.Position());
      tokens.SkipTo(next == std::string_view::npos ? line.size() : next);
    }
  }
  carry.color_kept = !set[kColor];
  carry.bold_kept = !set[kBold];
  carry.italic_kept = !set[kItalic];
  carry.underline_kept = !set[kUnderline];
  return carry;
}

// The tags a line must open first to carry over the formats in force at its start, each
// handed to `reopen`.
template <class Reopen>
void ForEachReopenedTag(std::string_view converted, const LineCarry& carry, std::string_view color_tag,
                        const TagSet& tags, Reopen reopen) {
  auto needed = [&](bool kept, bool active, std::string_view tag) {
    if (kept && active && !tag.empty() && !converted.starts_with(tag)) reopen(tag);
  };
  needed(carry.color_kept, true, color_tag);
  needed(carry.bold_kept, carry.in.bold, tags.style_open[0]);
  needed(carry.italic_kept, carry.in.italic, tags.style_open[1]);
  needed(carry.underline_kept, carry.in.underline, tags.style_open[2]);
}

std::string ReopenedTags(std::string_view converted, const LineCarry& carry, std::string_view color_tag,
                         const TagSet& tags) {
  std::string prefix;
  ForEachReopenedTag(converted, carry, color_tag, tags, [&prefix](std::string_view tag) { prefix += tag; });
  return prefix;
}

bool IsSelfContained(std::string_view converted, const LineCarry& carry, std::string_view color_tag,
                     const TagSet& tags, bool known_to_nest) {
  bool reopens = false;
  ForEachReopenedTag(converted, carry, color_tag, tags, [&reopens](std::string_view) { reopens = true; });
  return !reopens && (known_to_nest || IsBalanced(converted, tags));
}

void AppendSelfContained(std::string& out, std::string_view converted, const LineCarry& carry,
                         std::string_view color_tag, const TagSet& tags) {
  if (converted.empty()) return;
  std::string_view line = converted;
  const std::string prefix = ReopenedTags(converted, carry, color_tag, tags);
  if (prefix.empty() && IsBalanced(line, tags)) {
    out += line;
    return;
  }
  std::string joined;
  if (!prefix.empty()) {
    joined = prefix;
    joined += line;
    line = joined;
  }

  // Balance the tags. `open` holds the open tags in the order they were opened. Closing one
  // that others were opened after closes those first; they open again, but only once more
  // text follows, so tags of different kinds never cross and no empty pair is left.
  struct OpenTag {
    int kind;
    std::string_view text;
    bool written;
  };
  // At most one tag of each kind is open: opening one closes the open one first.
  struct OpenTags {
    std::array<OpenTag, 4> tags;
    std::size_t count = 0;
    std::size_t size() const { return count; }
    OpenTag& operator[](std::size_t k) { return tags[k]; }
    OpenTag* begin() { return tags.data(); }
    OpenTag* end() { return tags.data() + count; }
    void push_back(const OpenTag& tag) { tags[count++] = tag; }
    void erase_at(std::size_t at) {
      for (std::size_t k = at + 1; k < count; ++k) tags[k - 1] = tags[k];
      --count;
    }
  } open;
  auto close_tag = [&](int kind) -> std::string_view {
    return kind == kColor ? tags.color_close : tags.style_close[static_cast<std::size_t>(kind - 1)];
  };
  auto write_pending = [&] {
    for (OpenTag& tag : open) {
      if (!tag.written) out.append(tag.text), tag.written = true;
    }
  };
  auto close_kind = [&](int kind) {
    std::size_t at = 0;
    while (at < open.size() && open[at].kind != kind) ++at;
    if (at == open.size()) return;  // a closing tag with nothing open is dropped
    for (std::size_t k = open.size(); k-- > at;) {
      if (open[k].written) out.append(close_tag(open[k].kind));
      open[k].written = false;
    }
    open.erase_at(at);
  };
  std::size_t i = 0;
  while (i < line.size()) {
    const std::size_t lt = std::min(line.find('<', i), line.size());
    if (lt > i) {
      write_pending();
      out.append(line, i, lt - i);
    }
    if (lt == line.size()) break;
    const std::string_view rest = std::string_view(line).substr(lt);
    int kind = -1;
    bool opening = false;
    std::size_t length = 0;
    if (!ReadTag(rest, tags, kind, opening, length)) kind = -1;
    if (kind < 0) {  // not one of ours: text
      write_pending();
      out.push_back('<');
      i = lt + 1;
      continue;
    }
    close_kind(kind);
    if (opening) {
      write_pending();
      open.push_back({kind, rest.substr(0, length), true});
      out.append(rest.substr(0, length));
    }
    i = lt + length;
  }
  for (std::size_t k = open.size(); k-- > 0;) {
    if (open[k].written) out.append(close_tag(open[k].kind));
  }
}

}  // namespace tessaline
