#pragma once
// The code indenter. It re-indents text line by line from block counters that earlier lines
// raised or lowered, in one of three layouts: classic Visual Basic (IndentMode 1), VB.Net (2)
// and brace languages (4 or 5). It never moves code between lines and changes a line only in
// its leading and trailing white space and its tabs. The counters carry over from one
// Beautyfy call to the next; construction starts them at zero.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "tessaline/engine_variant.h"

namespace tessaline {

class CBeautyfier {
 public:
  explicit CBeautyfier(EngineVariant variant = EngineVariant::Workbench);
  ~CBeautyfier();
  CBeautyfier(const CBeautyfier&) = delete;
  CBeautyfier& operator=(const CBeautyfier&) = delete;

  // 1 classic Visual Basic, 2 VB.Net, 4 or 5 brace layout; any other value (the default is -1)
  // makes every output line empty.
  int IndentMode() const { return indent_mode_; }
  void SetIndentMode(int mode) { indent_mode_ = mode; }
  // Blanks per level, and the width of a tab.
  int IndentWidth() const { return indent_width_; }
  void SetIndentWidth(int width) { indent_width_ = width; }

  // Splits the text at line ends (CR LF, CR or LF) and returns every line re-indented and
  // followed by CR LF.
  std::u32string Beautyfy(std::u32string_view text);
  // The same for a text held a byte a character (Latin-1, or any encoding in which every
  // byte below 0x80 is that ASCII character and no other character holds one, such as UTF-8:
  // only ASCII characters decide anything).
  std::string Beautyfy(std::string_view text);
  // The same results handed to `sink` in pieces of whole lines while they are made, never held
  // whole (text of another language may drive the depth, and so the output, far up).
  void Beautyfy(std::u32string_view text, const std::function<void(std::u32string_view)>& sink);
  void Beautyfy(std::string_view text, const std::function<void(std::string_view)>& sink);

 private:
  // The lines of `text`, re-indented, appended to `out` (a string of the text's width); with a
  // sink, handed to it piece by piece, `out` being the buffer of the next piece.
  template <class Text>
  void Indent(std::basic_string_view<typename Text::value_type> text, Text& out,
              const std::function<void(std::basic_string_view<typename Text::value_type>)>* sink);
  struct State;
  EngineVariant variant_;
  int indent_mode_ = -1;
  int indent_width_ = 4;
  std::unique_ptr<State> state_;
};

}  // namespace tessaline
