// Any bytes as RTF: the reader never crashes, and what it read survives the writer and the
// reader again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tessaline/rich_text_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessaline::RichTextDocument first;
  first.SetRtf(std::string_view(reinterpret_cast<const char*>(data), size));
  tessaline::RichTextDocument second;
  second.SetRtf(first.Rtf());
  if (second.Text() != first.Text()) std::abort();
  for (std::size_t i = 0; i < first.Length(); ++i) {
    if (!(second.FormatAt(i) == first.FormatAt(i))) std::abort();
  }
  return 0;
}
