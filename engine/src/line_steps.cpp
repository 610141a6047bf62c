#include "line_steps.h"

#include <cstdint>
#include <cstring>

#include "text_scan.h"

namespace tessaline {
namespace {

// Which bytes a line holds (a superset once replacements have removed some): a step whose
// pattern needs a byte the line lacks cannot match and is skipped without a search.
class ByteSet {
 public:
  explicit ByteSet(std::string_view bytes) { Add(bytes); }
  void Add(std::string_view bytes) {
    for (char c : bytes) bits_[Word(c)] |= Bit(c);
  }
  bool HasAll(std::string_view bytes) const {
    for (char c : bytes) {
      if (!(bits_[Word(c)] & Bit(c))) return false;
    }
    return true;
  }

 private:
  static std::size_t Word(char c) { return static_cast<unsigned char>(c) >> 6; }
  static std::uint64_t Bit(char c) { return std::uint64_t{1} << (static_cast<unsigned char>(c) & 63); }
  std::uint64_t bits_[4] = {0, 0, 0, 0};
};

// `key` opens the keyword run; the open tags of the same kind start like it up to its blank.
void MergeKeywordRuns(std::string& line, std::string_view pattern, std::string_view joined,
                      std::string_view key) {
  const std::string_view open_prefix = key.substr(0, key.find(' '));
  const std::string_view close = pattern.substr(0, pattern.find('>') + 1);
  std::string out;
  std::size_t done = 0;
  bool merged = false;
  for (std::size_t at = line.find(pattern); at != std::string::npos; at = line.find(pattern, at + 1)) {
    if (at < done || at == 0) continue;
    const std::size_t opened = line.rfind(open_prefix, at - 1);
    const std::size_t closed = line.rfind(close, at - 1);
    // A keyword run opened after a quote is hidden behind the mark until the merge is over.
    const std::size_t marked = line.rfind(kQuotedKeywordMark, at - 1);
    const bool after_mark = marked != std::string::npos && (opened == std::string::npos || marked > opened);
    const std::size_t start = after_mark ? marked : opened;
    const bool closes_key = start != std::string::npos &&
                            (after_mark || line.compare(opened, key.size(), key) == 0) &&
                            (closed == std::string::npos || closed < start);
    if (!closes_key) continue;
    out.append(line, done, at - done);
    out.append(joined);
    done = at + pattern.size();
    merged = true;
  }
  if (!merged) return;
  out.append(line, done, std::string::npos);
  line.swap(out);
}

}  // namespace

bool ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  std::size_t at = FindBytes(text, from);
  if (at == std::string::npos) return false;
  if (to.size() <= from.size()) {
    // In place: the text only shrinks, so what is written trails what is still to be read.
    char* data = text.data();
    std::size_t write = at;
    std::size_t read = at;
    for (;;) {
      std::memmove(data + write, data + read, at - read);
      write += at - read;
      std::memcpy(data + write, to.data(), to.size());
      write += to.size();
      read = at + from.size();
      at = FindBytes(text, from, read);
      if (at == std::string::npos) break;
    }
    std::memmove(data + write, data + read, text.size() - read);
    text.resize(write + text.size() - read);
    return true;
  }
  std::string out;
  out.reserve(text.size() + 64);
  std::size_t done = 0;
  while (at != std::string::npos) {
    out.append(text, done, at - done);
    out.append(to);
    done = at + from.size();
    at = FindBytes(text, from, done);
  }
  out.append(text, done, std::string::npos);
  text.swap(out);
  return true;
}

void ApplyLineSteps(std::string& line, const LineSteps& steps) {
  ByteSet present(line);
  for (const LineStep& step : steps) {
    switch (step.kind) {
      case LineStep::Kind::Replace:
        if (present.HasAll(step.from) && ReplaceAll(line, step.from, step.to)) present.Add(step.to);
        break;
      case LineStep::Kind::TrimTrailingSpaces: {
        const std::size_t last = line.find_last_not_of(' ');
        line.erase(last == std::string::npos ? 0 : last + 1);
        break;
      }
      case LineStep::Kind::CloseComment:
        if (line.find(step.from) != std::string::npos && !line.ends_with(step.suffix)) {
          line += step.to;
          present.Add(step.to);
        }
        break;
      case LineStep::Kind::MergeKeywordRuns:
        if (present.HasAll(step.from)) MergeKeywordRuns(line, step.from, step.to, step.suffix);
        present.Add(step.to);
        break;
      case LineStep::Kind::DropClosingBraceLine:
        if (line.find("\\par") != std::string::npos && line.ends_with('}')) line.clear();
        break;
    }
  }
}

}  // namespace tessaline
