/*
 * Translates the connector's values to and from what QtDBus can carry. Members cross as plain
 * structures through the stream operators, which QtDBus can use for variants and lists once
 * RegisterBusTypes has run. Items cross as variants whose D-Bus type alone decides which
 * alternative is read back. Errors cross as a fixed error name plus the text of an
 * AutomationError, which the receiving side parses again.
 */
#include "tessaline/connector/bus_types.h"

#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusSignature>

#include "tessaline/connector/bus_names.h"

// The order of the fields is the wire format (sii); the reading operator below must take them in
// the same order.
QDBusArgument& operator<<(QDBusArgument& argument, const tessaline::connector::BusMember& member) {
  argument.beginStructure();
  argument << member.name << member.type << member.code_location;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, tessaline::connector::BusMember& member) {
  argument.beginStructure();
  argument >> member.name >> member.type >> member.code_location;
  argument.endStructure();
  return argument;
}

namespace tessaline::connector {

namespace {

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// The type crosses as its number, so both ends must agree on MemberType's numbering.
BusMember ToBus(const ide::Member& member) {
  return {QString::fromStdString(member.Name()), static_cast<int>(member.Type()), member.CodeLocation()};
}

ide::Member FromBus(const BusMember& member) {
  return ide::Member(member.name.toStdString(), static_cast<ide::MemberType>(member.type), member.code_location);
}

void RegisterBusTypes() {
  qDBusRegisterMetaType<BusMember>();
  // The list needs its own registration; the element's does not cover it.
  qDBusRegisterMetaType<QList<BusMember>>();
}

ComponentItem ItemOfVariant(const QDBusVariant& variant) {
  const QVariant value = variant.variant();
  switch (value.metaType().id()) {
    // The exact integer width picks the alternative, and CheckComponentItem range-checks just
    // these two.
    case QMetaType::Short: return static_cast<std::int16_t>(value.value<short>());
    case QMetaType::Int: return static_cast<std::int32_t>(value.toInt());
    case QMetaType::QString: return value.toString().toStdString();
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    // A byte 3 becomes OtherNumber 3.0; 64-bit values beyond 2^53 may lose their low digits here.
    case QMetaType::Double: return OtherNumber{value.toDouble()};
    default: break;
  }
  if (value.metaType() == QMetaType::fromType<QDBusObjectPath>()) return OtherContent{"an object path"};
  if (value.metaType() == QMetaType::fromType<QDBusSignature>()) return OtherContent{"a signature"};
  // QtDBus leaves arrays and structures undemarshalled in a QDBusArgument, so only their signature
  // is reported.
  if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
    return OtherContent{"a value of type " + value.value<QDBusArgument>().currentSignature().toStdString()};
  }
  return OtherContent{std::string("a value of type ") + value.typeName()};
}

QDBusVariant VariantOfItem(const ComponentItem& item) {
  if (const auto* i16 = std::get_if<std::int16_t>(&item)) return QDBusVariant(QVariant::fromValue(static_cast<short>(*i16)));
  if (const auto* i32 = std::get_if<std::int32_t>(&item)) return QDBusVariant(QVariant::fromValue(static_cast<int>(*i32)));
  if (const auto* name = std::get_if<std::string>(&item)) return QDBusVariant(QVariant(QString::fromStdString(*name)));
  if (const auto* number = std::get_if<OtherNumber>(&item)) return QDBusVariant(QVariant(number->value));
  // OtherContent's description is not sent: the receiver reads the flag as OtherContent "a value
  // of type bool".
  return QDBusVariant(QVariant(false));
}

QDBusMessage ErrorReply(const QDBusMessage& call, const ide::AutomationError& error) {
  return call.createErrorReply(Q(kAutomationErrorName), QString::fromStdString(error.Text()));
}

QDBusMessage ErrorReply(const QDBusMessage& call, const ide::IdeError& error) {
  return ErrorReply(call, ide::AutomationError(error.Number(), std::string(kIdeErrorSource), error.Message()));
}

std::optional<ide::AutomationError> AutomationErrorOf(const QDBusMessage& reply) {
  // The name is compared first, since other D-Bus errors, such as a missing service, carry free
  // text.
  if (reply.type() != QDBusMessage::ErrorMessage || reply.errorName() != Q(kAutomationErrorName)) return std::nullopt;
  return ide::AutomationError::FromText(reply.errorMessage().toStdString());
}

}  // namespace tessaline::connector
