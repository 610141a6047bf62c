#pragma once
// UTF-8 text to and from the office's UTF-16 strings.

#include <string>
#include <string_view>

#include <rtl/ustring.hxx>

namespace tessaline::office {

inline rtl::OUString ToOUString(std::string_view utf8) {
  return rtl::OUString(utf8.data(), static_cast<sal_Int32>(utf8.size()), RTL_TEXTENCODING_UTF8);
}

inline std::string ToUtf8(const rtl::OUString& text) {
  const rtl::OString bytes = rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8);
  return std::string(bytes.getStr(), static_cast<std::size_t>(bytes.getLength()));
}

}  // namespace tessaline::office
