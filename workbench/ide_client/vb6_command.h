#pragma once
// `tessaline --vb6 …`: the code of a running Visual Basic 6 session, through the connector, for
// a shell user. Plain UTF-8 text with the system's line ends; exit status 1 with the
// connector's error (or "no Visual Basic 6 session is connected") on standard error, 2 on a
// usage error. Needs a QCoreApplication.

#include <iosfwd>
#include <string_view>
#include <vector>

#include <QDBusConnection>

namespace tessaline::workbench {

// `args` are those after "--vb6".
int RunVb6Command(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err,
                  QDBusConnection bus = QDBusConnection::sessionBus());

}  // namespace tessaline::workbench
