#pragma once
// The connector's connection object as a client sees it: the same members, each a call on the
// session bus to the process that handed it out. An error the connector raises is raised here
// again as the same AutomationError (number, source, description); when the connector cannot
// be reached (it has ended, say), the AutomationError carries kDisconnected, the bus's error
// name as its source and the bus's message.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <string>
#include <vector>

#include "tessaline/connector/component_item.h"
#include "tessaline/ide/member.h"

namespace tessaline::workbench {

// How long a call waits for the connector.
inline constexpr int kCallTimeoutMs = 5000;
// "The object invoked has disconnected from its clients."
inline constexpr std::int32_t kDisconnected = static_cast<std::int32_t>(0x80010108u);

class CVBConnection {
 public:
  // The object at `path` of the connection `owner` (a unique bus name) on `bus`.
  CVBConnection(QDBusConnection bus, QString owner, QString path, int timeout_ms = kCallTimeoutMs);

  std::string GetVBEName() const;
  std::string GetActiveProject() const;
  std::string GetActiveCodeModule() const;
  int GetComponents() const;
  std::string GetComponentName(std::int32_t Item) const;
  std::string GetComponentCode(const connector::ComponentItem& Item) const;
  std::vector<ide::Member> GetComponentMembers(const connector::ComponentItem& Item) const;
  std::string GetMemberCode(const connector::ComponentItem& Item, const ide::Member& member) const;

 private:
  QDBusMessage Call(const char* method, const QList<QVariant>& arguments = {}) const;

  QDBusConnection bus_;
  QString owner_;
  QString path_;
  int timeout_ms_;
};

// The reply of a call made with `timeout_ms`, or the AutomationError its error carries.
QDBusMessage CallOrRaise(QDBusConnection& bus, const QDBusMessage& call, int timeout_ms);

}  // namespace tessaline::workbench
