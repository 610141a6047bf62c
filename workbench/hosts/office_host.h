#pragma once
// The office's spreadsheet or word processor as a code host: its VBA editor through a
// CVBAConnection, its name and active document from the office.

#include <memory>

#include "hosts/vbe_host.h"
#include "tessaline/office/office_application.h"

namespace tessaline::workbench {

class OfficeHost : public VbeHost {
 public:
  explicit OfficeHost(std::unique_ptr<office::OfficeApplication> application)
      : VbeHost(application->VBE()), application_(std::move(application)) {}

  std::string Name() override { return application_->Name(); }
  std::string Caption() override { return application_->Caption(); }
  std::string DocumentName() override;

 private:
  std::unique_ptr<office::OfficeApplication> application_;
};

}  // namespace tessaline::workbench
