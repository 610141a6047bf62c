#pragma once
// An input box of the office's own toolkit (Qt never loads into the office): a prompt, an edit
// field with a proposal, OK and "Abbrechen".

#include <optional>
#include <string>
#include <string_view>

#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

namespace tintpress::office {

namespace css = ::com::sun::star;

// The text typed when the user pressed OK; nothing for Cancel (or when the office shows no
// dialogs, as a headless one).
std::optional<std::string> OfficeInputBox(const css::uno::Reference<css::uno::XComponentContext>& context,
                                          std::string_view prompt, std::string_view title, std::string_view proposal);

}  // namespace tintpress::office
