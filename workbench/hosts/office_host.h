#pragma once
// The office's spreadsheet or word processor as a code host: its VBA editor through a
// CVBAConnection.

#include <memory>

#include "hosts/code_host.h"
#include "tessaline/office/office_application.h"

namespace tessaline::workbench {

class OfficeHost : public CodeHost {
 public:
  explicit OfficeHost(std::unique_ptr<office::OfficeApplication> application);

  std::string Name() override { return application_->Name(); }
  std::string Caption() override { return application_->Caption(); }
  std::string DocumentName() override;
  std::string GetActiveProject() override { return connection_.GetActiveProject(); }
  int GetComponents() override { return connection_.GetComponents(); }
  std::string GetComponentName(std::int32_t item) override { return connection_.GetComponentName(item); }
  std::string GetComponentCode(const ComponentItem& item) override { return connection_.GetComponentCode(item); }
  std::vector<CVBAProcedure> GetComponentModules(const ComponentItem& item) override {
    return connection_.GetComponentModules(item);
  }
  CVBAConnection* VbaConnection() override { return &connection_; }

 private:
  std::unique_ptr<office::OfficeApplication> application_;
  CVBAConnection connection_;
};

}  // namespace tessaline::workbench
