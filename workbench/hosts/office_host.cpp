#include "hosts/office_host.h"

#include "tessaline/ide/ide_error.h"

namespace tessaline::workbench {

std::string OfficeHost::DocumentName() {
  try {
    return application_->ActiveDocumentName();
  } catch (const ide::IdeError&) {
    return {};  // the office has gone
  }
}

}  // namespace tessaline::workbench
