#include "hosts/office_host.h"

#include "tessaline/ide/ide_error.h"

namespace tessaline::workbench {

OfficeHost::OfficeHost(std::unique_ptr<office::OfficeApplication> application)
    : application_(std::move(application)) {
  connection_.SetVBE(application_->VBE());
}

std::string OfficeHost::DocumentName() {
  try {
    return application_->ActiveDocumentName();
  } catch (const ide::IdeError&) {
    return {};  // the office has gone
  }
}

}  // namespace tessaline::workbench
