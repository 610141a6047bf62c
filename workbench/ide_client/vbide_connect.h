#pragma once
// The workbench's side of the connector: VBIDEConnect, created like the connector's own, gives
// the IDE object and the connection of a running Visual Basic 6 session, or nothing when the
// bus, the connector or a session with the add-in loaded is absent. Creating it may start the
// connector through the bus (D-Bus activation), as creating the automation object did.

#include <QDBusConnection>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "ide_client/cvb_connection_proxy.h"

namespace tessaline::workbench {

// A project of the IDE, read late-bound.
struct RemoteVBProject {
  std::string Name;
  std::string FileName;  // the full path of the .vbp
};

// The IDE object, read late-bound (its properties are read as they are asked for).
class RemoteVBE {
 public:
  RemoteVBE(QDBusConnection bus, QString owner, int timeout_ms)
      : bus_(std::move(bus)), owner_(std::move(owner)), timeout_ms_(timeout_ms) {}
  // Throw AutomationError when the connector has gone.
  std::string Name() const;
  // Nothing when no project is open.
  std::optional<RemoteVBProject> ActiveVBProject() const;

 private:
  QDBusConnection bus_;
  QString owner_;
  int timeout_ms_;
};

class VBIDEConnect {
 public:
  explicit VBIDEConnect(QDBusConnection bus = QDBusConnection::sessionBus(), int timeout_ms = kCallTimeoutMs);
  // Nothing when no session is connected (or the connector cannot be reached).
  std::unique_ptr<RemoteVBE> vbe() const;
  std::unique_ptr<CVBConnection> CVBC() const;

 private:
  // The owner (unique bus name) of the object a property of /VBIDEConnect names, and its path;
  // nothing for "/" or when the connector cannot be reached.
  std::optional<std::pair<QString, QString>> Object(const char* property) const;

  QDBusConnection bus_;
  int timeout_ms_;
};

}  // namespace tessaline::workbench
