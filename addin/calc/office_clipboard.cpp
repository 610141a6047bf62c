#include "calc/office_clipboard.h"

#include <com/sun/star/datatransfer/UnsupportedFlavorException.hpp>
#include <com/sun/star/datatransfer/XTransferable.hpp>
#include <com/sun/star/datatransfer/clipboard/SystemClipboard.hpp>
#include <cppuhelper/implbase1.hxx>

#include "tessaline/office/uno_client.h"
#include "tessaline/office/uno_strings.h"

namespace tintpress {

using css::uno::Reference;
using tessaline::office::OfficeError;
using tessaline::office::ToUtf8;

namespace {

const char kPlainText[] = "text/plain;charset=utf-16";

css::datatransfer::DataFlavor PlainTextFlavor() {
  css::datatransfer::DataFlavor flavor;
  flavor.MimeType = rtl::OUString::createFromAscii(kPlainText);
  flavor.HumanPresentableName = "Unicode-Text";
  flavor.DataType = cppu::UnoType<rtl::OUString>::get();
  return flavor;
}

// The text as the clipboard hands it to whoever pastes.
class TextTransferable : public cppu::WeakImplHelper1<css::datatransfer::XTransferable> {
 public:
  explicit TextTransferable(rtl::OUString text) : text_(std::move(text)) {}

  css::uno::Any SAL_CALL getTransferData(const css::datatransfer::DataFlavor& flavor) override {
    if (!isDataFlavorSupported(flavor)) throw css::datatransfer::UnsupportedFlavorException();
    return css::uno::Any(text_);
  }
  css::uno::Sequence<css::datatransfer::DataFlavor> SAL_CALL getTransferDataFlavors() override {
    const css::datatransfer::DataFlavor flavor = PlainTextFlavor();
    return css::uno::Sequence<css::datatransfer::DataFlavor>(&flavor, 1);
  }
  sal_Bool SAL_CALL isDataFlavorSupported(const css::datatransfer::DataFlavor& flavor) override {
    return flavor.MimeType.equalsIgnoreAsciiCase(rtl::OUString::createFromAscii(kPlainText));
  }

 private:
  rtl::OUString text_;
};

}  // namespace

void PutOnOfficeClipboard(const Reference<css::uno::XComponentContext>& office, std::string_view text) {
  try {
    const auto clipboard = css::datatransfer::clipboard::SystemClipboard::create(office);
    clipboard->setContents(new TextTransferable(tessaline::office::ToOUString(text)), nullptr);
  } catch (const css::uno::Exception& e) {
    throw OfficeError("the office's clipboard could not be set: " + ToUtf8(e.Message));
  }
}

std::string ReadOfficeClipboard(const Reference<css::uno::XComponentContext>& office) {
  try {
    const auto contents = css::datatransfer::clipboard::SystemClipboard::create(office)->getContents();
    if (!contents.is() || !contents->isDataFlavorSupported(PlainTextFlavor())) return {};
    rtl::OUString text;
    contents->getTransferData(PlainTextFlavor()) >>= text;
    return ToUtf8(text);
  } catch (const css::uno::Exception& e) {
    throw OfficeError("the office's clipboard could not be read: " + ToUtf8(e.Message));
  }
}

}  // namespace tintpress
