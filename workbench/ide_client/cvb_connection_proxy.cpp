#include "ide_client/cvb_connection_proxy.h"

#include <QDBusArgument>
#include <QDBusVariant>

#include "tessaline/connector/bus_names.h"
#include "tessaline/connector/bus_types.h"
#include "tessaline/ide/automation_error.h"

namespace tessaline::workbench {

namespace {

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string StringOf(const QDBusMessage& reply) {
  return reply.arguments().value(0).toString().toStdString();
}

}  // namespace

QDBusMessage CallOrRaise(QDBusConnection& bus, const QDBusMessage& call, int timeout_ms) {
  const QDBusMessage reply = bus.call(call, QDBus::Block, timeout_ms);
  if (reply.type() == QDBusMessage::ReplyMessage) return reply;
  if (auto error = connector::AutomationErrorOf(reply)) throw *error;
  const QString name = reply.type() == QDBusMessage::ErrorMessage ? reply.errorName() : QString("org.freedesktop.DBus.Error.Failed");
  QString message = reply.errorMessage();
  if (message.isEmpty()) message = bus.isConnected() ? "no answer" : "no session bus";
  throw ide::AutomationError(kDisconnected, name.toStdString(), message.toStdString());
}

CVBConnection::CVBConnection(QDBusConnection bus, QString owner, QString path, int timeout_ms)
    : bus_(std::move(bus)), owner_(std::move(owner)), path_(std::move(path)), timeout_ms_(timeout_ms) {
  connector::RegisterBusTypes();
}

QDBusMessage CVBConnection::Call(const char* method, const QList<QVariant>& arguments) const {
  QDBusMessage call = QDBusMessage::createMethodCall(owner_, path_, Q(connector::kConnectionInterface), method);
  call.setArguments(arguments);
  QDBusConnection bus = bus_;
  return CallOrRaise(bus, call, timeout_ms_);
}

std::string CVBConnection::GetVBEName() const { return StringOf(Call("GetVBEName")); }

std::string CVBConnection::GetActiveProject() const { return StringOf(Call("GetActiveProject")); }

std::string CVBConnection::GetActiveCodeModule() const { return StringOf(Call("GetActiveCodeModule")); }

int CVBConnection::GetComponents() const { return Call("GetComponents").arguments().value(0).toInt(); }

std::string CVBConnection::GetComponentName(std::int32_t Item) const {
  return StringOf(Call("GetComponentName", {QVariant(static_cast<int>(Item))}));
}

std::string CVBConnection::GetComponentCode(const connector::ComponentItem& Item) const {
  return StringOf(Call("GetComponentCode", {QVariant::fromValue(connector::VariantOfItem(Item))}));
}

std::vector<ide::Member> CVBConnection::GetComponentMembers(const connector::ComponentItem& Item) const {
  const QDBusMessage reply = Call("GetComponentMembers", {QVariant::fromValue(connector::VariantOfItem(Item))});
  if (reply.signature() != "a(sii)") {
    throw ide::AutomationError(kDisconnected, "org.freedesktop.DBus.Error.InvalidSignature",
                               "the connector answered with " + reply.signature().toStdString());
  }
  QList<connector::BusMember> members;
  reply.arguments().value(0).value<QDBusArgument>() >> members;
  std::vector<ide::Member> result;
  result.reserve(static_cast<std::size_t>(members.size()));
  for (const connector::BusMember& member : members) result.push_back(connector::FromBus(member));
  return result;
}

std::string CVBConnection::GetMemberCode(const connector::ComponentItem& Item, const ide::Member& member) const {
  return StringOf(Call("GetMemberCode", {QVariant::fromValue(connector::VariantOfItem(Item)),
                                         QVariant::fromValue(connector::ToBus(member))}));
}

}  // namespace tessaline::workbench
