#include "tessaline/rich_text_document.h"
#include "tessaline/text_encoding.h"

namespace tessaline {

void RichTextDocument::SetRtf(std::string_view rtf) {
  SetText(DecodeInputText(rtf));
}

}  // namespace tessaline
