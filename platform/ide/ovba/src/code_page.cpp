#include "tessaline/ide/ovba/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "tessaline/ide/ovba/ovba_error.h"

namespace tessaline::ide::ovba {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The character-set name iconv knows a Windows code page by.
std::string CharsetName(std::uint16_t code_page) {
  switch (code_page) {
    case 65001: return "UTF-8";
    case 1200: return "UTF-16LE";
    case 1201: return "UTF-16BE";
    case 10000: return "MACINTOSH";
    case 20127: return "ASCII";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    case 51932: return "EUC-JP";
    default: break;
  }
  if (code_page >= 28591 && code_page <= 28605) {
    return "ISO-8859-" + std::to_string(code_page - 28590);
  }
  return "CP" + std::to_string(code_page);
}

class Converter {
 public:
  explicit Converter(const std::string& from) : cd_(::iconv_open("UTF-8", from.c_str())) {}
  ~Converter() {
    if (Ok()) ::iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // `c1`: a byte the code page leaves undefined stands for the C1 control of its value, as
  // Windows decodes code page 1252, so that no byte is lost.
  std::string Convert(std::string_view bytes, std::size_t unit, bool c1) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    char buffer[4096];
    char* in = const_cast<char*>(bytes.data());
    std::size_t in_left = bytes.size();
    while (in_left > 0) {
      char* put = buffer;
      std::size_t put_left = sizeof buffer;
      const std::size_t done = ::iconv(cd_, &in, &in_left, &put, &put_left);
      out.append(buffer, static_cast<std::size_t>(put - buffer));
      if (done != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
      // An undefined or cut-off sequence: one unit of it is replaced, the rest goes on.
      const auto byte = static_cast<unsigned char>(*in);
      if (c1 && byte >= 0x80 && byte < 0xA0) {
        out += static_cast<char>(0xC2);
        out += static_cast<char>(byte);
      } else {
        out.append(kReplacement);
      }
      const std::size_t skip = std::min(unit, in_left);
      in += skip;
      in_left -= skip;
      ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::string CodePageToUtf8(std::string_view bytes, std::uint16_t code_page) {
  Converter converter(CharsetName(code_page));
  if (!converter.Ok()) {
    throw OvbaError("code page " + std::to_string(code_page) + " is not supported");
  }
  return converter.Convert(bytes, code_page == 1200 || code_page == 1201 ? 2 : 1,
                           code_page == 1252);
}

std::string Utf16LeToUtf8(std::string_view bytes) { return CodePageToUtf8(bytes, 1200); }

}  // namespace tessaline::ide::ovba
