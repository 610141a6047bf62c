// Any bytes as a VB6 module file: the code-window text, its members and its declarations
// section are worked out without a crash, and every member lies on a line of the module.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tessaline/ide/text_code_module.h"
#include "tessaline/ide/vb6_project.h"
#include "tessaline/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = tessaline::EncodeUtf8(
      tessaline::DecodeInputText(std::string_view(reinterpret_cast<const char*>(data), size)));
  tessaline::ide::Vb6ModuleText module = tessaline::ide::ReadVb6ModuleText(text);
  const tessaline::ide::TextCodeModule code(std::move(module.lines));
  const int lines = code.CountOfLines();
  if (code.CountOfDeclarationLines() < 0 || code.CountOfDeclarationLines() > lines) std::abort();
  for (const tessaline::ide::Member& member : code.Members()) {
    if (member.CodeLocation() < 1 || member.CodeLocation() > lines || member.Name().empty()) std::abort();
  }
  // The lines joined by CR LF, none after the last.
  const std::string all = code.Lines(1, lines);
  std::size_t pairs = 0;
  for (std::size_t at = all.find("\r\n"); at != std::string::npos; at = all.find("\r\n", at + 2)) ++pairs;
  if (pairs != static_cast<std::size_t>(lines > 0 ? lines - 1 : 0)) std::abort();
  return 0;
}
