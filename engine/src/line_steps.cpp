#include "line_steps.h"

namespace tessaline {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  std::size_t at = text.find(from);
  if (at == std::string::npos) return;
  std::string out;
  out.reserve(text.size() + (to.size() > from.size() ? 64 : 0));
  std::size_t done = 0;
  while (at != std::string::npos) {
    out.append(text, done, at - done);
    out.append(to);
    done = at + from.size();
    at = text.find(from, done);
  }
  out.append(text, done, std::string::npos);
  text.swap(out);
}

void ApplyLineSteps(std::string& line, const LineSteps& steps) {
  for (const LineStep& step : steps) {
    switch (step.kind) {
      case LineStep::Kind::Replace:
        ReplaceAll(line, step.from, step.to);
        break;
      case LineStep::Kind::TrimTrailingSpaces: {
        const std::size_t last = line.find_last_not_of(' ');
        line.erase(last == std::string::npos ? 0 : last + 1);
        break;
      }
      case LineStep::Kind::CloseComment:
        if (line.find(step.from) != std::string::npos && !line.ends_with(step.suffix)) {
          line += step.to;
        }
        break;
      case LineStep::Kind::DropClosingBraceLine:
        if (line.find("\\par") != std::string::npos && line.ends_with('}')) line.clear();
        break;
    }
  }
}

}  // namespace tessaline
