#include "name_watch.h"

#include <utility>

namespace tessaline::connector {

NameWatch::NameWatch(QDBusConnection bus, QString name, std::function<void()> on_lost)
    : name_(std::move(name)), on_lost_(std::move(on_lost)) {
  // The bus sends NameLost to the connection that lost the name, and to it alone.
  bus.connect("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameLost", this,
              SLOT(NameLost(QString)));
}

void NameWatch::NameLost(const QString& lost) {
  if (lost == name_ && on_lost_) on_lost_();
}

}  // namespace tessaline::connector
