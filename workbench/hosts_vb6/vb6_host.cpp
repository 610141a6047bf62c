#include "hosts_vb6/vb6_host.h"

#include "ide_access/procedure_scan.h"
#include "tessaline/ide/automation_error.h"
#include "tessaline/ide/text_code_module.h"

namespace tessaline::workbench {

std::string Vb6Host::GetActiveProject() {
  try {
    return connection_->GetActiveProject();
  } catch (const ide::AutomationError&) {
    return {};
  }
}

std::string Vb6Host::ProjectFileName() {
  const std::optional<RemoteVBProject> project = vbe_->ActiveVBProject();
  return project ? project->FileName : std::string();
}

std::vector<CVBAProcedure> Vb6Host::GetComponentModules(const ComponentItem& item) {
  const ide::TextCodeModule module(connection_->GetComponentCode(item));
  return ScanProcedures(module);
}

std::unique_ptr<CodeHost> FindVb6Session(int timeout_ms) {
  const VBIDEConnect connect(QDBusConnection::sessionBus(), timeout_ms);
  std::unique_ptr<CVBConnection> connection = connect.CVBC();
  std::unique_ptr<RemoteVBE> vbe = connect.vbe();
  if (!connection || !vbe) return nullptr;
  return std::make_unique<Vb6Host>(std::move(vbe), std::move(connection));
}

}  // namespace tessaline::workbench
