#pragma once
// Finding the office's documents and their Basic libraries (private to the office backend).
// Every function turns the office's exceptions into IdeError.

#include <string>
#include <vector>

#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

#include "tessaline/ide/ide_error.h"
#include "tessaline/office/office_application.h"
#include "tessaline/office/uno_client.h"
#include "tessaline/office/uno_strings.h"

namespace tessaline::office::detail {

using css::uno::Reference;

// Runs `call`; an exception of the office becomes IdeError (the office gone or the document
// closed: kObjectNotSet; anything else: kInvalidCallOrArgument).
template <class Call>
auto Guarded(const char* what, Call call) -> decltype(call()) {
  try {
    return call();
  } catch (const css::lang::DisposedException&) {
    throw ide::IdeError(ide::kObjectNotSet, std::string(what) + ": the office or the document is gone");
  } catch (const css::uno::Exception& e) {
    throw ide::IdeError(ide::kInvalidCallOrArgument, std::string(what) + ": " + ToUtf8(e.Message));
  }
}

// The active document of the kind (see OfficeApplication); nothing when there is none.
Reference<css::frame::XModel> ActiveDocument(const Reference<css::frame::XDesktop2>& desktop, OfficeDocumentKind kind);

// "Book.xlsm" of file:///…/Book.xlsm; the title of a document never saved.
std::string DocumentName(const Reference<css::frame::XModel>& document);
// The document's file as a local path; empty when it was never saved.
std::string DocumentPath(const Reference<css::frame::XModel>& document);

// The library that is the document's VBA project (see OfficeApplication), loaded; empty when
// the document has none with a module.
struct Library {
  std::string name;
  Reference<css::container::XNameAccess> modules;
};
Library ProjectLibrary(const Reference<css::frame::XModel>& document);

std::vector<std::string> ModuleNames(const Reference<css::container::XNameAccess>& library);
// The module's source as the office keeps it.
std::string ModuleSource(const Reference<css::container::XNameAccess>& library, const std::string& module);

// The module the Basic IDE shows for this document and library; empty when no Basic IDE is
// open on it or it does not tell.
std::string BasicIdeModule(const Reference<css::uno::XComponentContext>& office,
                           const Reference<css::frame::XDesktop2>& desktop, const Reference<css::frame::XModel>& document,
                           const std::string& library);

}  // namespace tessaline::office::detail
