#include "office_documents.h"

#include <com/sun/star/container/NoSuchElementException.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/document/XEmbeddedScripts.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/script/XLibraryContainer.hpp>
#include <com/sun/star/script/vba/XVBACompatibility.hpp>
#include <com/sun/star/uno/Sequence.hxx>
#include <osl/file.hxx>
#include <rtl/uri.hxx>

namespace tessaline::office::detail {

using css::uno::UNO_QUERY;

namespace {

// A document that is being closed meanwhile is of no kind.
bool IsOfKind(const Reference<css::uno::XInterface>& component, OfficeDocumentKind kind) {
  try {
    Reference<css::lang::XServiceInfo> info(component, UNO_QUERY);
    if (!info.is()) return false;
    return info->supportsService(kind == OfficeDocumentKind::Spreadsheet
                                     ? rtl::OUString("com.sun.star.sheet.SpreadsheetDocument")
                                     : rtl::OUString("com.sun.star.text.TextDocument"));
  } catch (const css::lang::DisposedException&) {
    return false;
  }
}

Reference<css::script::XLibraryContainer> BasicLibraries(const Reference<css::frame::XModel>& document) {
  Reference<css::document::XEmbeddedScripts> scripts(document, UNO_QUERY);
  if (!scripts.is()) return {};
  return Reference<css::script::XLibraryContainer>(scripts->getBasicLibraries(), UNO_QUERY);
}

// The library, loaded; nothing when it does not exist or holds no module.
Reference<css::container::XNameAccess> LoadedLibrary(const Reference<css::script::XLibraryContainer>& libraries,
                                                     const rtl::OUString& name) {
  if (name.isEmpty() || !libraries->hasByName(name)) return {};
  if (!libraries->isLibraryLoaded(name)) libraries->loadLibrary(name);
  Reference<css::container::XNameAccess> library(libraries->getByName(name), UNO_QUERY);
  if (!library.is() || !library->hasElements()) return {};
  return library;
}

}  // namespace

Reference<css::frame::XModel> ActiveDocument(const Reference<css::frame::XDesktop2>& desktop, OfficeDocumentKind kind) {
  return Guarded("the active document", [&]() -> Reference<css::frame::XModel> {
    Reference<css::lang::XComponent> current = desktop->getCurrentComponent();
    if (current.is() && IsOfKind(current, kind)) return Reference<css::frame::XModel>(current, UNO_QUERY);
    // The latest document comes first.
    Reference<css::container::XEnumeration> all = desktop->getComponents()->createEnumeration();
    while (all->hasMoreElements()) {
      Reference<css::uno::XInterface> component;
      try {
        component.set(all->nextElement(), UNO_QUERY);
      } catch (const css::container::NoSuchElementException&) {
        break;  // closed while the list was walked
      }
      if (IsOfKind(component, kind)) {
        Reference<css::frame::XModel> model(component, UNO_QUERY);
        if (model.is()) return model;
      }
    }
    return {};
  });
}

std::string DocumentName(const Reference<css::frame::XModel>& document) {
  return Guarded("the document's name", [&] {
    const rtl::OUString url = document->getURL();
    if (!url.isEmpty()) {
      const rtl::OUString segment = url.copy(url.lastIndexOf('/') + 1);
      return ToUtf8(rtl::Uri::decode(segment, rtl_UriDecodeWithCharset, RTL_TEXTENCODING_UTF8));
    }
    Reference<css::frame::XTitle> title(document, UNO_QUERY);
    return title.is() ? ToUtf8(title->getTitle()) : std::string();
  });
}

std::string DocumentPath(const Reference<css::frame::XModel>& document) {
  return Guarded("the document's file", [&] {
    rtl::OUString path;
    const rtl::OUString url = document->getURL();
    if (url.isEmpty() || osl::FileBase::getSystemPathFromFileURL(url, path) != osl::FileBase::E_None) return std::string();
    return ToUtf8(path);
  });
}

Library ProjectLibrary(const Reference<css::frame::XModel>& document) {
  return Guarded("the document's Basic libraries", [&]() -> Library {
    const Reference<css::script::XLibraryContainer> libraries = BasicLibraries(document);
    if (!libraries.is()) return {};
    Reference<css::script::vba::XVBACompatibility> vba(libraries, UNO_QUERY);
    if (vba.is()) {
      const rtl::OUString project = vba->getProjectName();
      if (auto modules = LoadedLibrary(libraries, project); modules.is()) return {ToUtf8(project), modules};
    }
    if (auto modules = LoadedLibrary(libraries, "Standard"); modules.is()) return {"Standard", modules};
    return {};
  });
}

std::vector<std::string> ModuleNames(const Reference<css::container::XNameAccess>& library) {
  return Guarded("the library's modules", [&] {
    const css::uno::Sequence<rtl::OUString> names = library->getElementNames();
    std::vector<std::string> result;
    result.reserve(static_cast<std::size_t>(names.getLength()));
    for (sal_Int32 i = 0; i < names.getLength(); ++i) result.push_back(ToUtf8(names[i]));
    return result;
  });
}

std::string ModuleSource(const Reference<css::container::XNameAccess>& library, const std::string& module) {
  return Guarded("the module's code", [&] {
    rtl::OUString source;
    if (!(library->getByName(ToOUString(module)) >>= source)) {
      throw ide::IdeError(ide::kTypeMismatch, "the module " + module + " holds no Basic code");
    }
    return ToUtf8(source);
  });
}

}  // namespace tessaline::office::detail
