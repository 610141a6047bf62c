#pragma once
// Text on the office's own clipboard service, so it stays pasteable while the office runs.

#include <optional>
#include <string>

#include <com/sun/star/datatransfer/XTransferable.hpp>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

namespace tintpress::office {

namespace css = ::com::sun::star;

class OfficeClipboard {
 public:
  explicit OfficeClipboard(css::uno::Reference<css::uno::XComponentContext> context) : context_(std::move(context)) {}

  // Plain text (UTF-8 in, the office's UTF-16 text flavour out).
  void SetText(const std::string& text);
  // The text flavour of what the clipboard holds; nothing when it holds no text.
  std::optional<std::string> Text() const;
  // What it holds, to be put back later; nothing when it is empty.
  css::uno::Reference<css::datatransfer::XTransferable> Contents() const;
  void SetContents(const css::uno::Reference<css::datatransfer::XTransferable>& contents);

 private:
  css::uno::Reference<css::uno::XComponentContext> context_;
};

}  // namespace tintpress::office
