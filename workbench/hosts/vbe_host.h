#pragma once
// A code host read through a VBA editor's object model: every member through a CVBAConnection
// on the editor. The office's applications are such hosts; so is any environment the IDE
// model serves.

#include "hosts/code_host.h"
#include "tessaline/ide/vb_project.h"
#include "tessaline/ide/vbe.h"

namespace tessaline::workbench {

class VbeHost : public CodeHost {
 public:
  // `vbe` must outlive the host.
  explicit VbeHost(ide::VBE& vbe) { connection_.SetVBE(vbe); }

  std::string Name() override { return connection_.GetVBEName(); }
  std::string GetActiveProject() override { return connection_.GetActiveProject(); }
  int GetComponents() override { return connection_.GetComponents(); }
  std::string GetComponentName(std::int32_t item) override { return connection_.GetComponentName(item); }
  std::string GetComponentCode(const ComponentItem& item) override { return connection_.GetComponentCode(item); }
  std::vector<CVBAProcedure> GetComponentModules(const ComponentItem& item) override {
    return connection_.GetComponentModules(item);
  }
  std::string ProjectFileName() override {
    ide::VBProject* project = connection_.GetVBE()->ActiveVBProject();
    return project != nullptr ? project->FileName() : std::string();
  }
  CVBAConnection* VbaConnection() override { return &connection_; }

 private:
  CVBAConnection connection_;
};

}  // namespace tessaline::workbench
