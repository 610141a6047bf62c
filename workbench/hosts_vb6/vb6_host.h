#pragma once
// The Visual Basic 6 session as a code host: the connector's connection, reached over the
// session bus through VBIDEConnect. Its procedures are found by the workbench's own scan over
// the module's code.

#include <memory>

#include "hosts/code_host.h"
#include "ide_client/vbide_connect.h"

namespace tessaline::workbench {

// How long the window waits for the connector: a session that has gone must not freeze it.
inline constexpr int kVb6CallTimeoutMs = 1000;

class Vb6Host : public CodeHost {
 public:
  Vb6Host(std::unique_ptr<RemoteVBE> vbe, std::unique_ptr<CVBConnection> connection)
      : vbe_(std::move(vbe)), connection_(std::move(connection)) {}

  std::string Name() override { return connection_->GetVBEName(); }
  std::string Caption() override { return "Visual Basic 6"; }
  std::string DocumentName() override { return {}; }
  // Empty when no project is open.
  std::string GetActiveProject() override;
  int GetComponents() override { return connection_->GetComponents(); }
  std::string GetComponentName(std::int32_t item) override { return connection_->GetComponentName(item); }
  std::string GetComponentCode(const ComponentItem& item) override { return connection_->GetComponentCode(item); }
  std::vector<CVBAProcedure> GetComponentModules(const ComponentItem& item) override;
  std::string ProjectFileName() override;

  // The IDE object, read late-bound (the Backup command reads the project's file from it).
  RemoteVBE& Vbe() { return *vbe_; }
  CVBConnection& Connection() { return *connection_; }

 private:
  std::unique_ptr<RemoteVBE> vbe_;
  std::unique_ptr<CVBConnection> connection_;
};

// The session's host; nothing when the bus, the connector or a session is absent. Needs a
// QCoreApplication.
std::unique_ptr<CodeHost> FindVb6Session(int timeout_ms = kVb6CallTimeoutMs);

}  // namespace tessaline::workbench
