#pragma once
// The conversions of CTintpress: code coloured by the add-in's engine on a fresh work surface,
// then turned into FONT or span HTML.

#include <memory>
#include <string>
#include <string_view>

#include "core/quorlix_settings.h"
#include "tessaline/csyntaxparser.h"

namespace tintpress {

class CodeConverter {
 public:
  explicit CodeConverter(const QuorlixSettings& settings);

  tessaline::CSyntaxparser& Engine() { return *engine_; }
  const tessaline::CSyntaxparser& Engine() const { return *engine_; }

  // `code` is UTF-8 (anything else is read as Windows-1252); the HTML comes back as UTF-8.
  std::string CreateCodeHTML(std::string_view code);
  std::string CreateCodeCSS(std::string_view code);
  // The code coloured as the second box of the work surface holds it after the highlight:
  // the colour-table line first, the code, a last line end.
  tessaline::RichTextDocument ColouredCode(std::string_view code);

 private:
  std::unique_ptr<tessaline::CSyntaxparser> engine_;
};

}  // namespace tintpress
