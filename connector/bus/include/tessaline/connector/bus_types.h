#pragma once
// How the connector's values cross the session bus, for the service and its clients alike:
// a member as the structure (sii) (name, type, code location), an Item as a variant, an
// automation error as the D-Bus error org.tessaline.Automation.Error.

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

#include "tessaline/connector/component_item.h"
#include "tessaline/ide/automation_error.h"
#include "tessaline/ide/ide_error.h"
#include "tessaline/ide/member.h"

namespace tessaline::connector {

struct BusMember {
  QString name;
  int type = 0;
  int code_location = 0;
};

BusMember ToBus(const ide::Member& member);
ide::Member FromBus(const BusMember& member);

// Registers BusMember and its list with QtDBus (once per process; the caller's first step).
void RegisterBusTypes();

// The Item a variant holds: int16 and int32 as indexes, a string as a name, other numbers as
// OtherNumber, anything else as OtherContent.
ComponentItem ItemOfVariant(const QDBusVariant& variant);
// The variant of an Item, for clients (OtherContent crosses as a flag).
QDBusVariant VariantOfItem(const ComponentItem& item);

// The error reply to `call` that carries `error` (an IdeError with the environment's source).
QDBusMessage ErrorReply(const QDBusMessage& call, const ide::AutomationError& error);
QDBusMessage ErrorReply(const QDBusMessage& call, const ide::IdeError& error);
// The automation error an error reply carries; nothing when it carries another error.
std::optional<ide::AutomationError> AutomationErrorOf(const QDBusMessage& reply);

}  // namespace tessaline::connector

QDBusArgument& operator<<(QDBusArgument& argument, const tessaline::connector::BusMember& member);
const QDBusArgument& operator>>(const QDBusArgument& argument, tessaline::connector::BusMember& member);

Q_DECLARE_METATYPE(tessaline::connector::BusMember)
