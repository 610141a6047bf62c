#include "ide_client/vbide_connect.h"

#include <QDBusObjectPath>
#include <QDBusVariant>

#include "tessaline/connector/bus_names.h"
#include "tessaline/ide/automation_error.h"

namespace tessaline::workbench {

namespace {

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A property of the object `path` of `service`, with the reply's sender (the owner's unique
// name).
std::pair<QVariant, QString> Property(QDBusConnection bus, const QString& service, const QString& path,
                                      std::string_view interface, const char* name, int timeout_ms) {
  QDBusMessage call = QDBusMessage::createMethodCall(service, path, "org.freedesktop.DBus.Properties", "Get");
  call.setArguments({Q(interface), QString(name)});
  const QDBusMessage reply = CallOrRaise(bus, call, timeout_ms);
  return {reply.arguments().value(0).value<QDBusVariant>().variant(), reply.service()};
}

}  // namespace

std::string RemoteVBE::Name() const {
  return Property(bus_, owner_, Q(connector::kVbePath), connector::kVbeInterface, "Name", timeout_ms_)
      .first.toString()
      .toStdString();
}

std::optional<RemoteVBProject> RemoteVBE::ActiveVBProject() const {
  const QString path = Property(bus_, owner_, Q(connector::kVbePath), connector::kVbeInterface, "ActiveVBProject",
                                timeout_ms_)
                           .first.value<QDBusObjectPath>()
                           .path();
  if (path.isEmpty() || path == Q(connector::kNothingPath)) return std::nullopt;
  auto read = [&](const char* name) {
    return Property(bus_, owner_, path, connector::kProjectInterface, name, timeout_ms_).first.toString().toStdString();
  };
  return RemoteVBProject{read("Name"), read("FileName")};
}

VBIDEConnect::VBIDEConnect(QDBusConnection bus, int timeout_ms) : bus_(std::move(bus)), timeout_ms_(timeout_ms) {}

std::optional<std::pair<QString, QString>> VBIDEConnect::Object(const char* property) const {
  if (!bus_.isConnected()) return std::nullopt;
  try {
    const auto [value, owner] = Property(bus_, Q(connector::kBusName), Q(connector::kVBIDEConnectPath),
                                         connector::kVBIDEConnectInterface, property, timeout_ms_);
    const QString path = value.value<QDBusObjectPath>().path();
    if (path.isEmpty() || path == Q(connector::kNothingPath) || owner.isEmpty()) return std::nullopt;
    return std::pair{owner, path};
  } catch (const ide::AutomationError&) {
    return std::nullopt;  // no connector: as an IDE without the add-in
  }
}

std::unique_ptr<RemoteVBE> VBIDEConnect::vbe() const {
  const auto object = Object("vbe");
  if (!object) return nullptr;
  return std::make_unique<RemoteVBE>(bus_, object->first, timeout_ms_);
}

std::unique_ptr<CVBConnection> VBIDEConnect::CVBC() const {
  const auto object = Object("CVBC");
  if (!object) return nullptr;
  return std::make_unique<CVBConnection>(bus_, object->first, object->second, timeout_ms_);
}

}  // namespace tessaline::workbench
