#pragma once
// The office's spreadsheet and word-processor applications as the VBA editor's hosts: what the
// workbench reads of "Excel.Application" and "Word.Application" (Name, the active document's
// name, VBE), backed by a running office's documents and their Basic libraries.
//
// The active document is the desktop's current component when it is of the application's kind;
// otherwise (hidden documents never become current) the document of that kind loaded last. Its
// VBA editor's active project is the Basic library that holds the imported VBA project (named
// as the document's VBA project, "VBAProject" for an imported .xlsm or .docm), else "Standard";
// a document whose library has no module has no project. Everything is looked up again at each
// call, so a document closed or opened in the meantime is seen; the IDE objects handed out stay
// valid as long as the application object. Errors of the office (gone, document closed) are
// IdeError. Not thread-safe.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

#include "tessaline/ide/vbe.h"

namespace tessaline::office {

enum class OfficeDocumentKind { Spreadsheet, Text };

// The names the applications report, as the workbench compares them.
inline constexpr std::string_view kSpreadsheetHostName = "Microsoft Excel";
inline constexpr std::string_view kTextHostName = "Microsoft Word";

class OfficeApplication {
 public:
  OfficeApplication(css::uno::Reference<css::uno::XComponentContext> office, OfficeDocumentKind kind);
  ~OfficeApplication();
  OfficeApplication(const OfficeApplication&) = delete;
  OfficeApplication& operator=(const OfficeApplication&) = delete;

  OfficeDocumentKind Kind() const;
  // "Microsoft Excel" or "Microsoft Word".
  std::string Name() const;
  // The office's own name of the application ("LibreOffice Calc", "LibreOffice Writer").
  std::string Caption() const;
  // The active document's file name ("Book.xlsm"; its title when it was never saved); empty
  // when the office holds no document of this kind (any more).
  std::string ActiveDocumentName();
  // Whether the office still holds a document of this kind.
  bool HasDocument();
  // The VBA editor of the active document.
  ide::VBE& VBE();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The applications of the office that hold a document of their kind, the spreadsheet's first;
// empty when the office does not answer.
std::vector<std::unique_ptr<OfficeApplication>> RunningApplications(
    const css::uno::Reference<css::uno::XComponentContext>& office);

// The module that the Basic IDE's status title "document.library.module[.procedure]" names,
// when it names a module of `library` in the document titled `document_title` (titles may hold
// dots); empty otherwise.
std::string ModuleOfBasicIdeTitle(std::string_view status_title, std::string_view document_title,
                                  std::string_view library);

}  // namespace tessaline::office
