#include "tessaline/office/documents.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/uno/Sequence.hxx>
#include <rtl/uri.hxx>

#include "tessaline/office/uno_strings.h"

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

Reference<css::lang::XComponent> Load(const Reference<css::frame::XDesktop2>& desktop,
                                      const std::string& url, bool read_only) {
  Sequence<PropertyValue> arguments(3);
  arguments[0] = Property("Hidden", css::uno::Any(true));
  arguments[1] = Property("MacroExecutionMode", css::uno::Any(css::document::MacroExecMode::NEVER_EXECUTE));
  arguments[2] = Property("ReadOnly", css::uno::Any(read_only));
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
  return Load(desktop, FileUrl(file), true);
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
