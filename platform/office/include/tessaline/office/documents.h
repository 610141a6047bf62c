#pragma once
// Loading and closing documents in an office that may have no display: Calc documents must be
// hidden there (a visible one crashes a headless office), and macros never run.

#include <filesystem>

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include "tessaline/office/uno_client.h"

namespace tessaline::office {

// Loads the file hidden, read-only, without running its macros; a .csv file as UTF-8 when it is
// valid UTF-8 (else Windows-1252), its separator the most frequent of ",", ";" and tab in its
// first line. Throws OfficeError when the file
// is missing or the office cannot load it.
css::uno::Reference<css::lang::XComponent> LoadHiddenDocument(
    const css::uno::Reference<css::frame::XDesktop2>& desktop, const std::filesystem::path& file);

// A new, empty hidden document: "scalc" or "swriter".
css::uno::Reference<css::lang::XComponent> NewHiddenDocument(
    const css::uno::Reference<css::frame::XDesktop2>& desktop, const char* factory);

// Closes the document, discarding changes; errors of a document already gone are ignored.
void CloseDocument(const css::uno::Reference<css::lang::XComponent>& document);

// The file URL of a local path ("file:///…", percent-encoded).
std::string FileUrl(const std::filesystem::path& file);

}  // namespace tessaline::office
