#pragma once
// One running workbench per user and display. The first start listens on a local socket (its
// creation guarded by a lock file, so two starts at the same moment still give one listener);
// a later start sends its message there and ends.

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

namespace tessaline::gui {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // `key` names the instance (user and display go into it, see DefaultKey).
  explicit SingleInstance(QString key, QObject* parent = nullptr);
  ~SingleInstance() override;

  static QString DefaultKey();

  // Becomes the running instance unless another one answers; true when this is it.
  bool Claim();
  // Hands `message` to the running instance; false when none took it within `timeout_ms`.
  bool Send(const QString& message, int timeout_ms = 3000);

 signals:
  void messageReceived(const QString& message);

 private:
  QString key_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer* server_ = nullptr;
};

}  // namespace tessaline::gui
