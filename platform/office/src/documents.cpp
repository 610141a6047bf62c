#include "tessaline/office/documents.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string_view>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/uno/Sequence.hxx>
#include <rtl/uri.hxx>

#include "tessaline/office/uno_strings.h"
#include "tessaline/text_encoding.h"

namespace tessaline::office {

using css::beans::PropertyValue;
using css::uno::Reference;
using css::uno::Sequence;

namespace {

PropertyValue Property(const char* name, const css::uno::Any& value) {
  PropertyValue p;
  p.Name = rtl::OUString::createFromAscii(name);
  p.Value = value;
  return p;
}

// The CSV filter's options for a file: its field separator (the most frequent of tab, ";" and
// "," in the first line), double quotes around texts, UTF-8 when the file is valid UTF-8 and
// Windows-1252 otherwise, from the first line.
std::string CsvFilterOptions(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string head(1 << 16, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  const bool cut_off = static_cast<std::size_t>(in.gcount()) == head.size();
  head.resize(static_cast<std::size_t>(in.gcount()));
  const std::string_view first_line = std::string_view(head).substr(0, head.find('\n'));
  int separator = ',';
  std::size_t most = 0;
  for (const char candidate : {',', ';', '\t'}) {
    const auto n = static_cast<std::size_t>(std::count(first_line.begin(), first_line.end(), candidate));
    if (n > most) {
      most = n;
      separator = candidate;
    }
  }
  // A head cut off inside a character is still UTF-8: up to three bytes of a sequence at its
  // end are left out of the test.
  bool utf8 = IsUtf8(head);
  for (std::size_t cut = 1; cut < 4 && cut <= head.size() && !utf8 && cut_off; ++cut) {
    if (static_cast<unsigned char>(head[head.size() - cut]) < 0x80) break;
    utf8 = IsUtf8(std::string_view(head).substr(0, head.size() - cut));
  }
  return std::to_string(separator) + ",34," + (utf8 ? "76" : "1") + ",1";
}

Reference<css::lang::XComponent> Load(const Reference<css::frame::XDesktop2>& desktop,
                                      const std::string& url, bool read_only,
                                      const std::string& csv_options = {}) {
  Sequence<PropertyValue> arguments(csv_options.empty() ? 3 : 5);
  arguments[0] = Property("Hidden", css::uno::Any(true));
  arguments[1] = Property("MacroExecutionMode", css::uno::Any(css::document::MacroExecMode::NEVER_EXECUTE));
  arguments[2] = Property("ReadOnly", css::uno::Any(read_only));
  if (!csv_options.empty()) {
    arguments[3] = Property("FilterName", css::uno::Any(rtl::OUString("Text - txt - csv (StarCalc)")));
    arguments[4] = Property("FilterOptions", css::uno::Any(ToOUString(csv_options)));
  }
  try {
    Reference<css::lang::XComponent> document = desktop->loadComponentFromURL(
        ToOUString(url), "_blank", 0, arguments);
    if (!document.is()) throw OfficeError("the office could not load " + url);
    return document;
  } catch (const css::uno::Exception& e) {
    throw OfficeError("the office could not load " + url + ": " + ToUtf8(e.Message));
  }
}

}  // namespace

std::string FileUrl(const std::filesystem::path& file) {
  const std::string absolute = std::filesystem::absolute(file).lexically_normal().string();
  const rtl::OUString encoded = rtl::Uri::encode(ToOUString(absolute), rtl_UriCharClassPchar,
                                                 rtl_UriEncodeIgnoreEscapes, RTL_TEXTENCODING_UTF8);
  // Pchar leaves no "/" unencoded, so the separators are put back.
  return "file://" + ToUtf8(encoded.replaceAll("%2F", "/"));
}

Reference<css::lang::XComponent> LoadHiddenDocument(const Reference<css::frame::XDesktop2>& desktop,
                                                    const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    throw OfficeError("no such file: " + file.string());
  }
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return Load(desktop, FileUrl(file), true, extension == ".csv" ? CsvFilterOptions(file) : std::string());
}

Reference<css::lang::XComponent> NewHiddenDocument(const Reference<css::frame::XDesktop2>& desktop,
                                                   const char* factory) {
  return Load(desktop, std::string("private:factory/") + factory, false);
}

void CloseDocument(const Reference<css::lang::XComponent>& document) {
  if (!document.is()) return;
  try {
    Reference<css::util::XCloseable> closeable(document, css::uno::UNO_QUERY);
    if (closeable.is()) {
      closeable->close(true);
    } else {
      document->dispose();
    }
  } catch (const css::uno::Exception&) {
    // Already closed or the office is gone.
  }
}

}  // namespace tessaline::office
