#include "office_clipboard.h"

#include <com/sun/star/datatransfer/UnsupportedFlavorException.hpp>
#include <com/sun/star/datatransfer/clipboard/SystemClipboard.hpp>
#include <com/sun/star/datatransfer/clipboard/XClipboard.hpp>
#include <cppuhelper/implbase1.hxx>

#include "tessaline/office/uno_strings.h"

namespace tintpress::office {
namespace {

using css::datatransfer::DataFlavor;
using css::uno::Reference;
using css::uno::Sequence;

const rtl::OUString kTextFlavour = "text/plain;charset=utf-16";

DataFlavor TextFlavour() {
  return DataFlavor(kTextFlavour, "Unformatted text", cppu::UnoType<rtl::OUString>::get());
}

class TextTransferable : public cppu::WeakImplHelper1<css::datatransfer::XTransferable> {
 public:
  explicit TextTransferable(rtl::OUString text) : text_(std::move(text)) {}
  css::uno::Any SAL_CALL getTransferData(const DataFlavor& flavour) override {
    if (!isDataFlavorSupported(flavour)) throw css::datatransfer::UnsupportedFlavorException();
    return css::uno::Any(text_);
  }
  Sequence<DataFlavor> SAL_CALL getTransferDataFlavors() override { return Sequence<DataFlavor>(&kFlavour, 1); }
  sal_Bool SAL_CALL isDataFlavorSupported(const DataFlavor& flavour) override {
    return flavour.MimeType.equalsIgnoreAsciiCase(kTextFlavour);
  }

 private:
  const DataFlavor kFlavour = TextFlavour();
  rtl::OUString text_;
};

}  // namespace

void OfficeClipboard::SetText(const std::string& text) {
  SetContents(new TextTransferable(tessaline::office::ToOUString(text)));
}

void OfficeClipboard::SetContents(const Reference<css::datatransfer::XTransferable>& contents) {
  css::datatransfer::clipboard::SystemClipboard::create(context_)->setContents(contents, {});
}

Reference<css::datatransfer::XTransferable> OfficeClipboard::Contents() const {
  return css::datatransfer::clipboard::SystemClipboard::create(context_)->getContents();
}

std::optional<std::string> OfficeClipboard::Text() const {
  const Reference<css::datatransfer::XTransferable> contents = Contents();
  if (!contents.is() || !contents->isDataFlavorSupported(TextFlavour())) return std::nullopt;
  rtl::OUString text;
  if (!(contents->getTransferData(TextFlavour()) >>= text)) return std::nullopt;
  return tessaline::office::ToUtf8(text);
}

}  // namespace tintpress::office
