#pragma once
// Replacing text in a stream of pieces as it passes, with the result of a scan of the whole
// text from left to right (each occurrence found after the previous one's end is replaced):
// the exports' clean-ups in one pass, without the text ever held whole.

#include <functional>
#include <string>
#include <string_view>

namespace tessaline::workbench {

using ByteSink = std::function<void(std::string_view)>;

class StreamReplace {
 public:
  // `from` is not empty; `next` receives the text with every `from` made `to`.
  StreamReplace(std::string from, std::string to, ByteSink next);
  void Write(std::string_view piece);
  // Hands on what was held back as the start of a possible occurrence.
  void Finish();
  // This stage as a sink for the stage before it.
  ByteSink AsSink() {
    return [this](std::string_view piece) { Write(piece); };
  }

 private:
  std::string from_;
  std::string to_;
  ByteSink next_;
  void Scan(std::string_view piece);  // appends the replaced text to out_

  std::string held_;  // a proper prefix of from_ at the end of the text so far
  std::string out_;
};

}  // namespace tessaline::workbench
