/*
 * Copies a formula character by character and wraps nested calls in coloured spans. A function's
 * name is known to be one only when its "(" arrives, so text after the first ";" or "(" waits in a
 * buffer until the next mark decides whether a tag goes before it.
 */
#include "formula_colouring.h"

#include <array>
#include <vector>

namespace tessaline::range {

std::string_view NestingColourTag(int level) {
  static constexpr std::array<std::string_view, 10> kTags = {
      "<span style=\"color:black;\">",  "<span style=\"color:blue;\">",
      "<span style=\"color:green;\">",  "<span style=\"color:red;\">",
      "<span style=\"color:olive;\">",  "<span style=\"color:fuchsia;\">",
      "<span style=\"color:maroon;\">", "<span style=\"color:teal;\">",
      "<span style=\"color:purple;\">", "<span style=\"color:navy;\">"};
  // An unmatched ")" can take the level below zero; adding 10 before the second modulo keeps the
  // index in 0 to 9, so level -1 gives 9.
  return kTags[static_cast<std::size_t>(((level % 10) + 10) % 10)];
}

// The outermost call stays unwrapped, since its name went out before any mark: SUM(A1;MAX(B1))
// becomes SUM(A1;, a blue span around MAX(B1), and the last ")".
std::string ColourFormula(std::string_view formula) {
  std::string out;
  out.reserve(formula.size() + 64);
  std::string pending;
  bool in_call = false;
  int level = -1;
  // Whether each open "(" opened a span; a ")" closes its span only then.
  std::vector<bool> spans;
  for (const char c : formula) {
    switch (c) {
      case ';':
        out += pending;
        out += ';';
        pending.clear();
        in_call = true;
        break;
      case '(':
        ++level;
        if (in_call) {
          out += NestingColourTag(level);
          out += pending;
        }
        out += '(';
        spans.push_back(in_call);
        pending.clear();
        in_call = true;
        break;
      case ')': {
        --level;
        out += pending;
        out += ')';
        if (!spans.empty()) {
          if (spans.back()) out += "</span>";
          spans.pop_back();
        }
        pending.clear();
        break;
      }
      default:
        if (in_call) {
          pending += c;
        } else {
          out += c;
        }
    }
  }
  out += pending;
  return out;
}

}  // namespace tessaline::range
