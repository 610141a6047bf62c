#pragma once
// Every line of converted HTML stands on its own. The RTF carries a colour (and bold, italic,
// underline) from one line to the next without writing it again, while the converters see one
// line at a time; so after the steps each line is completed:
// - when the format in force at the line's first character comes over from the line before
//   (the line does not set it before that character) and is not normal, the line opens with
//   its tag, unless the converted text already opens with it; a line without text gets none;
// - a tag opened while another of its kind is open closes the open one first;
// - a closing tag with nothing open is dropped;
// - every tag still open at the end of the line is closed there.
// A line that was self-contained already does not change.

#include <array>
#include <string>
#include <string_view>

namespace tessaline {

struct RtfCharState {
  long color = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

// What a line inherits: the state at its start, and for each kind whether the line keeps it
// up to its first character of text.
struct LineCarry {
  RtfCharState in;
  bool has_text = false;
  bool color_kept = false;
  bool bold_kept = false;
  bool italic_kept = false;
  bool underline_kept = false;
};

// Follows the character state through the RTF, line by line.
class RtfLineTracker {
 public:
  // Reads the part of the RTF before the first body line (header and priming line).
  void Skip(std::string_view rtf_before_body);
  // Reads one body line (starting with "\par ") and tells what it inherits.
  LineCarry Line(std::string_view line);

 private:
  RtfCharState state_;
};

struct TagSet {
  std::string_view color_open_prefix;  // "<FONT COLOR=" or "<span "
  std::string_view color_close;        // "</FONT>" or "</span>"
  std::array<std::string_view, 3> style_open;   // bold, italic, underline
  std::array<std::string_view, 3> style_close;
};

extern const TagSet kFontTags;
extern const TagSet kCssTags;

// Whether AppendSelfContained appends the line unchanged (it needs no completing).
// `known_to_nest`: the line's tags are known to nest, which spares reading them.
bool IsSelfContained(std::string_view converted, const LineCarry& carry, std::string_view color_tag,
                     const TagSet& tags, bool known_to_nest = false);

// Completes one converted line and appends it to `out`; `color_tag` is the open tag of the
// inherited colour ("" when the colour is normal).
void AppendSelfContained(std::string& out, std::string_view converted, const LineCarry& carry,
                         std::string_view color_tag, const TagSet& tags);

}  // namespace tessaline
