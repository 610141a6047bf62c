#pragma once
// A converter's per-line work as an ordered table of steps. Each step sees what the steps
// before it wrote (one adds a blank that a later one turns into "&nbsp;"), so the order is
// the algorithm.

#include <string>
#include <string_view>
#include <vector>

namespace tessaline {

struct LineStep {
  enum class Kind {
    Replace,               // every `from` becomes `to`
    TrimTrailingSpaces,    // blanks at the end of the line go
    CloseComment,          // a line holding `from` that does not end in `to_suffix` gets `to`
    DropClosingBraceLine,  // a line holding "\par" and ending in "}" becomes empty
    // Every `from` (a closing tag, a blank, the keyword tag `suffix`) becomes `to`, but only
    // where the run it closes was opened by `suffix`: two keywords one blank apart share one
    // run, and a closing tag of another run (or of none) stays.
    MergeKeywordRuns,
  };
  Kind kind = Kind::Replace;
  std::string from;
  std::string to;
  std::string suffix;
};

using LineSteps = std::vector<LineStep>;

// Stands in for a closing quote's tag followed by a blank and the keyword tag while the
// keyword runs merge, so that a keyword after a quote keeps its own run. The run it opens is
// a keyword run all the same. ("~" is an entity by then, so the text cannot hold it.)
inline constexpr std::string_view kQuotedKeywordMark = "~x~x~";

inline LineStep Replace(std::string from, std::string to) {
  return {LineStep::Kind::Replace, std::move(from), std::move(to), {}};
}

// Returns whether anything was replaced.
bool ReplaceAll(std::string& text, std::string_view from, std::string_view to);
void ApplyLineSteps(std::string& line, const LineSteps& steps);

}  // namespace tessaline
