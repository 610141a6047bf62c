#pragma once
// Notices when the bus takes this process's well-known name away (a session replaced it).

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <functional>

namespace tessaline::connector {

class NameWatch : public QObject {
  Q_OBJECT
 public:
  // `on_lost` runs when `bus` tells this connection that it lost `name`.
  NameWatch(QDBusConnection bus, QString name, std::function<void()> on_lost);

 private Q_SLOTS:
  void NameLost(const QString& lost);

 private:
  QString name_;
  std::function<void()> on_lost_;
};

}  // namespace tessaline::connector
