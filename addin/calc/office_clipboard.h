#pragma once
// The office's own clipboard service, for code that runs beside the office's toolkit (the
// extension): plain text in, plain text out. Qt-free.

#include <string>
#include <string_view>

#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

namespace tintpress {

// Puts `text` (UTF-8) on the office's system clipboard as plain text. Throws
// tessaline::office::OfficeError when the office has no clipboard.
void PutOnOfficeClipboard(const css::uno::Reference<css::uno::XComponentContext>& office, std::string_view text);

// The office clipboard's plain text, empty when it holds none.
std::string ReadOfficeClipboard(const css::uno::Reference<css::uno::XComponentContext>& office);

}  // namespace tintpress
