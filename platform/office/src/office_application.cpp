#include "tessaline/office/office_application.h"

#include <com/sun/star/frame/Desktop.hpp>

#include "office_documents.h"
#include "office_vbe.h"

namespace tessaline::office {

using css::uno::Reference;

struct OfficeApplication::Impl {
  Impl(Reference<css::uno::XComponentContext> office_context, Reference<css::frame::XDesktop2> office_desktop,
       OfficeDocumentKind document_kind)
      : desktop(office_desktop), kind(document_kind), vbe(std::move(office_context), std::move(office_desktop), document_kind) {}
  Reference<css::frame::XDesktop2> desktop;
  OfficeDocumentKind kind;
  detail::OfficeVbe vbe;
};

namespace {

Reference<css::frame::XDesktop2> DesktopOf(const Reference<css::uno::XComponentContext>& office) {
  return detail::Guarded("the office's desktop", [&] { return css::frame::Desktop::create(office); });
}

}  // namespace

OfficeApplication::OfficeApplication(Reference<css::uno::XComponentContext> office, OfficeDocumentKind kind)
    : impl_(std::make_unique<Impl>(office, DesktopOf(office), kind)) {}

OfficeApplication::~OfficeApplication() = default;

OfficeDocumentKind OfficeApplication::Kind() const { return impl_->kind; }

std::string OfficeApplication::Name() const { return impl_->vbe.Name(); }

std::string OfficeApplication::Caption() const {
  return impl_->kind == OfficeDocumentKind::Spreadsheet ? "LibreOffice Calc" : "LibreOffice Writer";
}

std::string OfficeApplication::ActiveDocumentName() {
  const auto document = detail::ActiveDocument(impl_->desktop, impl_->kind);
  return document.is() ? detail::DocumentName(document) : std::string();
}

bool OfficeApplication::HasDocument() { return detail::ActiveDocument(impl_->desktop, impl_->kind).is(); }

ide::VBE& OfficeApplication::VBE() { return impl_->vbe; }

std::vector<std::unique_ptr<OfficeApplication>> RunningApplications(const Reference<css::uno::XComponentContext>& office) {
  std::vector<std::unique_ptr<OfficeApplication>> running;
  if (!office.is()) return running;
  try {
    for (OfficeDocumentKind kind : {OfficeDocumentKind::Spreadsheet, OfficeDocumentKind::Text}) {
      auto application = std::make_unique<OfficeApplication>(office, kind);
      if (application->HasDocument()) running.push_back(std::move(application));
    }
  } catch (const ide::IdeError&) {
    running.clear();  // the office went away while it was asked
  }
  return running;
}

}  // namespace tessaline::office
