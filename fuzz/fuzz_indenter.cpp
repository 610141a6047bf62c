// Any bytes as text for every layout: the indenter runs to the end, gives one output line per
// input line, and a second call on the same object (state carried over) does too; a text whose
// characters fit a byte each indents held as bytes exactly as held wide.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tessaline/cbeautyfier.h"
#include "tessaline/text_encoding.h"

namespace {

std::size_t Lines(std::u32string_view text) {
  std::size_t lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
    if (text[i] == U'\r' || text[i] == U'\n') ++lines;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static constexpr int kModes[] = {1, 2, 4, 5, 0};
  tessaline::CBeautyfier indenter;
  indenter.SetIndentMode(kModes[data[0] % 5]);
  indenter.SetIndentWidth(1 + data[0] % 8);
  const std::u32string text = tessaline::DecodeInputText(
      std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  // A text whose characters fit a byte each indents held so as it does held wide.
  bool fits = true;
  std::string bytes;
  for (const char32_t c : text) {
    fits &= c < 0x100;
    bytes += static_cast<char>(c);
  }
  tessaline::CBeautyfier byte_indenter;
  byte_indenter.SetIndentMode(indenter.IndentMode());
  byte_indenter.SetIndentWidth(indenter.IndentWidth());
  for (int call = 0; call < 2; ++call) {
    const std::u32string out = indenter.Beautyfy(text);
    // Every output line ends with CR LF, so the output has one more (empty) piece.
    if (Lines(out) != Lines(text) + 1) std::abort();
    if (fits) {
      const std::string byte_out = byte_indenter.Beautyfy(bytes);
      if (byte_out.size() != out.size()) std::abort();
      for (std::size_t i = 0; i < out.size(); ++i) {
        if (static_cast<unsigned char>(byte_out[i]) != out[i]) std::abort();
      }
    }
  }
  return 0;
}
