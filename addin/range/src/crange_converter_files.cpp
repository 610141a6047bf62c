// Files of the range texts and the clipboard hand-over.
#include <cstring>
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

// The position of the first byte at or after `i` that is not ASCII, or the end.
std::size_t NextNonAscii(std::string_view text, std::size_t i) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, text.data() + i, 8);
    if ((eight & kHighBits) != 0) break;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i;
}

// Bytes of the page's code page, of UTF-8 text: Windows-1252, or, for the XHTML documents that
// declare it, ISO-8859-1 (Windows-1252 without 0x80-0x9F, which an XML reader takes as control
// characters). A character the code page lacks becomes a numeric character reference, so
// nothing is lost. They are appended to `out`, which is handed to `flush` (and emptied) each
// time it holds `piece` bytes.
template <typename Flush>
void AppendEightBit(std::string_view utf8, bool latin1, std::string& out, std::size_t piece, Flush&& flush) {
  std::size_t i = 0;
  const std::size_t n = utf8.size();
  while (i < n) {
    // ASCII, most of a page, goes over in runs (of a piece at most).
    const std::size_t limit = n - i > piece ? i + piece : n;
    const std::size_t j = NextNonAscii(utf8.substr(0, limit), i);
    out.append(utf8, i, j - i);
    i = j;
    if (i < n && static_cast<unsigned char>(utf8[i]) >= 0x80) {
      const auto lead = static_cast<unsigned char>(utf8[i]);
      const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      char32_t c = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
      for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
      const auto byte = !latin1 ? ToWindows1252(c)
                                : c >= 0xA0 && c <= 0xFF ? std::optional<unsigned char>(static_cast<unsigned char>(c))
                                                         : std::nullopt;
      if (byte) {
        out += static_cast<char>(*byte);
      } else {
        out += "&#" + std::to_string(static_cast<std::uint32_t>(c)) + ";";
      }
      i += length;
    }
    if (out.size() >= piece) {
      flush(out);
      out.clear();
    }
  }
}

// The page's bytes; bytes that are no UTF-8 are taken as Windows-1252 already.
std::string EightBitWithReferences(std::string_view utf8, bool latin1) {
  if (!IsUtf8(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  AppendEightBit(utf8, latin1, out, std::string::npos, [](const std::string&) {});
  return out;
}

bool IsAscii(std::string_view text) { return NextNonAscii(text, 0) == text.size(); }

constexpr std::string_view kHtml4Head =
    "<!doctype html public \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n\r\n<html>\r\n\r\n<head>\r\n"
    "</head>\r\n\r\n<body>\r\n\r\n";
constexpr std::string_view kHtml4Tail = "\r\n\r\n</body>\r\n\r\n</html>";

}  // namespace

std::pair<std::string, std::string> CRangeConverter::DocumentWrapper(std::int16_t kind) const {
  switch (kind) {
    case kFileHtml: return {std::string(kHtml4Head), std::string(kHtml4Tail)};
    case kFileCssiDocument: return CssiWrapper();
    case kFileCssDocument: return CssWrapper();
    default: return {};
  }
}

std::string CRangeConverter::DocumentForKind(std::string_view text, std::int16_t kind) const {
  if (ExtensionOf(kind).empty()) return {};
  auto [out, tail] = DocumentWrapper(kind);
  out += text;
  out += tail;
  return out;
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
  platform::AtomicFileWriter file;
  if (!file.Open(path, message)) throw RangeError(path.string() + ": " + message);
  const auto [head, tail] = DocumentWrapper(kind);
  // The document is written as it is encoded, a piece at a time, never whole in memory: its
  // wrapper is ASCII (as good as always), so it is UTF-8 exactly when the text is.
  if (!IsHtmlKind(kind)) {
    file.Write(text);
  } else if (!IsUtf8(text) || !IsAscii(head) || !IsAscii(tail)) {
    file.Write(EncodeForKind(DocumentForKind(text, kind), kind));
  } else {
    constexpr std::size_t kPiece = 1 << 20;
    std::string piece;
    piece.reserve(kPiece + 64);
    piece = head;
    AppendEightBit(text, kind == kFileCssiDocument || kind == kFileCssDocument, piece, kPiece,
                   [&file](const std::string& bytes) { file.Write(bytes); });
    piece += tail;
    file.Write(piece);
  }
  if (!file.Commit(message)) throw RangeError(path.string() + ": " + message);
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
