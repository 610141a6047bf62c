// Providers with any texts (the input split at NUL bytes into name, favourite, description,
// address, ...): "servers.xml" written from them is one line and reads back as the same
// providers, up to what the file cannot hold (name and favourite are read trimmed, characters
// XML cannot carry are left out, broken UTF-8 becomes U+FFFD); writing what was read back
// gives the same file again, and reading that gives the same providers.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/code_sources/records.h"
#include "core/code_sources/servers_file.h"
#include "core/code_sources/xml_readers.h"

namespace cs = tessaline::workbench::code_sources;

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether the file holds the text exactly: valid UTF-8 of characters that XML can carry
// (strict enough: any byte above 0x7F must be part of a well-formed sequence).
bool Exact(std::string_view text, bool trimmed) {
  if (trimmed && !text.empty() && (Blank(text.front()) || Blank(text.back()))) return false;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
    if (c < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (length == 0 || c > 0xF4 || i + length > text.size()) return false;
    char32_t cp = c & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = cp << 6 | (d & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) ||
        cp == 0xFFFE || cp == 0xFFFF) {
      return false;
    }
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> fields;
  for (std::size_t start = 0;;) {
    const std::size_t end = input.find('\0', start);
    fields.emplace_back(input.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  while (fields.size() % 4 != 0) fields.emplace_back();
  std::vector<cs::xmlProvider> providers;
  bool exact = true;
  for (std::size_t i = 0; i < fields.size(); i += 4) {
    providers.push_back({fields[i], fields[i + 1], fields[i + 2], fields[i + 3]});
    exact = exact && Exact(fields[i], true) && Exact(fields[i + 1], true) &&
            Exact(fields[i + 2], false) && Exact(fields[i + 3], false);
  }
  const std::string bytes = cs::WriteServersXml(providers);
  if (bytes.find('\n') != std::string::npos || bytes.find('\r') != std::string::npos) std::abort();
  std::vector<cs::xmlProvider> read;
  try {
    read = cs::ReadProviders(bytes);
  } catch (const cs::CodeSourceError&) {
    std::abort();  // what the writer writes always parses
  }
  if (read.size() != providers.size()) std::abort();
  if (exact && read != providers) std::abort();
  const std::string again = cs::WriteServersXml(read);
  if (exact && again != bytes) std::abort();
  if (cs::ReadProviders(again) != read) std::abort();
  return 0;
}
