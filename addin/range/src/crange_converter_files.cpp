// Files of the range texts and the clipboard hand-over.
#include <filesystem>
#include <optional>

#include "dyn_table_script.h"
#include "tessaline/platform/atomic_file.h"
#include "tessaline/range/crange_converter.h"
#include "tessaline/text_encoding.h"

namespace tessaline::range {

namespace {

std::string_view ExtensionOf(std::int16_t kind) {
  switch (kind) {
    case kFileCsv: return ".csv";
    case kFileText: return ".txt";
    case kFileHtml: case kFileCssiDocument: case kFileCssDocument: return ".htm";
    case kFileXml: return ".xml";
    default: return {};
  }
}

bool IsHtmlKind(std::int16_t kind) {
  return kind == kFileHtml || kind == kFileCssiDocument || kind == kFileCssDocument;
}

// Bytes of the page's code page: Windows-1252, or, for the XHTML documents that declare it,
// ISO-8859-1 (Windows-1252 without 0x80-0x9F, which an XML reader takes as control
// characters). A character the code page lacks becomes a numeric character reference, so
// nothing is lost. Bytes that are no UTF-8 are taken as Windows-1252 already.
std::string EightBitWithReferences(std::string_view utf8, bool latin1) {
  if (!IsUtf8(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  const std::size_t n = utf8.size();
  while (i < n) {
    // ASCII, most of a page, goes over in runs.
    std::size_t j = i;
    while (j < n && static_cast<unsigned char>(utf8[j]) < 0x80) ++j;
    out.append(utf8, i, j - i);
    if (j >= n) break;
    const auto lead = static_cast<unsigned char>(utf8[j]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    char32_t c = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[j + k]) & 0x3F);
    const auto byte = !latin1 ? ToWindows1252(c)
                              : c >= 0xA0 && c <= 0xFF ? std::optional<unsigned char>(static_cast<unsigned char>(c))
                                                       : std::nullopt;
    if (byte) {
      out += static_cast<char>(*byte);
    } else {
      out += "&#" + std::to_string(static_cast<std::uint32_t>(c)) + ";";
    }
    i = j + length;
  }
  return out;
}

constexpr std::string_view kHtml4Head =
    "<!doctype html public \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n\r\n<html>\r\n\r\n<head>\r\n"
    "</head>\r\n\r\n<body>\r\n\r\n";
constexpr std::string_view kHtml4Tail = "\r\n\r\n</body>\r\n\r\n</html>";

}  // namespace

std::string CRangeConverter::DocumentForKind(std::string_view text, std::int16_t kind) const {
  switch (kind) {
    case kFileCsv: case kFileText: case kFileXml: return std::string(text);
    case kFileHtml: return std::string(kHtml4Head) + std::string(text) + std::string(kHtml4Tail);
    case kFileCssiDocument: return MakeCSSi(text);
    case kFileCssDocument: return MakeCSS(text);
    default: return {};
  }
}

std::string CRangeConverter::EncodeForKind(std::string_view document, std::int16_t kind) {
  if (!IsHtmlKind(kind)) return std::string(document);
  return EightBitWithReferences(document, kind == kFileCssiDocument || kind == kFileCssDocument);
}

void CRangeConverter::WriteRangeToFile(std::string_view text, std::int16_t kind) const {
  const std::string_view extension = ExtensionOf(kind);
  if (extension.empty()) return;
  const std::filesystem::path folder(file_path_);
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    throw RangeError("Der Ordner " + file_path_ + " existiert nicht.");
  }
  WriteRangeToPath(text, kind, folder / (file_name_ + std::string(extension)));
}

void CRangeConverter::WriteRangeToPath(std::string_view text, std::int16_t kind,
                                       const std::filesystem::path& path) const {
  if (ExtensionOf(kind).empty()) return;
  std::string message;
  if (!platform::WriteFileAtomically(path, EncodeForKind(DocumentForKind(text, kind), kind), message)) {
    throw RangeError(path.string() + ": " + message);
  }
  // A page that names the script by a relative address finds it beside itself.
  const bool includes_script =
      !inline_script_ && text.find("<script type=\"text/javascript\" src=") != std::string_view::npos;
  if (IsHtmlKind(kind) && includes_script) {
    const std::filesystem::path script = path.parent_path() / "dyn_table.js";
    if (!platform::WriteFileAtomically(script, DynTableScript(), message)) {
      throw RangeError(script.string() + ": " + message);
    }
  }
}

void CRangeConverter::StringToClipboard(std::string_view text) const {
  if (clipboard_) clipboard_(text);
}

}  // namespace tessaline::range
