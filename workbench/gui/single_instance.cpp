#include "gui/single_instance.h"

#include <unistd.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QtEndian>
#include <memory>
#include <utility>

namespace tessaline::gui {
namespace {

// One message per connection: a 4-byte big-endian length, then that many bytes of UTF-8. The
// server answers with one acknowledgement byte once it holds the whole message.
constexpr qsizetype kHeaderSize = 4;
constexpr quint32 kMaxMessageSize = 1u << 20;
constexpr char kAcknowledgement = '\x06';

// How long a start waits for the lock (a crashed holder's lock is taken over at once, see
// Claim) and how long it gives a server found at the socket to accept the probe.
constexpr int kLockWaitMs = 200;
constexpr int kProbeConnectMs = 500;
constexpr unsigned long kConnectRetryMs = 25;

QString RuntimeDirectory() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QDir(runtime).exists()) return runtime;
  return QDir::tempPath();
}

QString SocketPath(const QString& key) { return RuntimeDirectory() + QLatin1Char('/') + key; }

QString LockPath(const QString& key) { return SocketPath(key) + QStringLiteral(".lock"); }

// Keeps letters, digits, '.', '-' and '_' so the display name can go into a file name.
QString Sanitized(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    const bool keep = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                      (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                      (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
                      c == QLatin1Char('-') || c == QLatin1Char('_');
    out += keep ? c : QLatin1Char('_');
  }
  return out;
}

// The display a start belongs to. ":0" and ":0.0" are the same X server; an X display always
// holds a colon, so it never sanitizes to a Wayland name such as "wayland-0".
QString DisplayName() {
  const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
  if (!wayland.isEmpty()) return Sanitized(wayland);
  QString x11 = qEnvironmentVariable("DISPLAY");
  if (x11.isEmpty()) return QStringLiteral("nodisplay");
  const qsizetype colon = x11.lastIndexOf(QLatin1Char(':'));
  const qsizetype dot = x11.lastIndexOf(QLatin1Char('.'));
  if (colon >= 0 && dot > colon) x11.truncate(dot);
  return Sanitized(x11);
}

// Connects `socket` to `path`, trying again while no server listens there yet, until
// `deadline`.
bool ConnectUntil(QLocalSocket& socket, const QString& path, const QDeadlineTimer& deadline) {
  for (;;) {
    socket.connectToServer(path);
    if (socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) return true;
    socket.abort();
    if (deadline.hasExpired()) return false;
    QThread::msleep(kConnectRetryMs);
  }
}

// Reads one message from `socket` as its bytes arrive; acknowledges it and has `instance` emit
// it once complete. A connection that closes early (the probe of a starting instance) delivers
// nothing.
void ServeConnection(QLocalSocket* socket, SingleInstance* instance) {
  struct Pending {
    QByteArray bytes;
    bool done = false;
  };
  auto pending = std::make_shared<Pending>();
  auto on_ready = [socket, pending, instance] {
    if (pending->done) return;
    pending->bytes.append(socket->readAll());
    if (pending->bytes.size() < kHeaderSize) return;
    const quint32 length = qFromBigEndian<quint32>(pending->bytes.constData());
    if (length > kMaxMessageSize) {
      pending->done = true;
      socket->abort();
      return;
    }
    if (pending->bytes.size() < kHeaderSize + static_cast<qsizetype>(length)) return;
    pending->done = true;
    const QString message =
        QString::fromUtf8(pending->bytes.constData() + kHeaderSize, static_cast<qsizetype>(length));
    pending->bytes.clear();
    // Acknowledge before delivering: whatever the window does with the message (it may show a
    // dialog) must not keep the sender waiting.
    socket->write(&kAcknowledgement, 1);
    socket->flush();
    socket->disconnectFromServer();
    emit instance->messageReceived(message);
  };
  QObject::connect(socket, &QLocalSocket::readyRead, socket, on_ready);
  QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  // Bytes may have come with the connection, and a probe may be gone already.
  if (socket->bytesAvailable() > 0) on_ready();
  if (socket->state() == QLocalSocket::UnconnectedState) socket->deleteLater();
}

}  // namespace

SingleInstance::SingleInstance(QString key, QObject* parent)
    : QObject(parent), key_(std::move(key)) {}

SingleInstance::~SingleInstance() {
  // The socket goes before the lock: a start that gets the lock must not find this server
  // still listening while it shuts down.
  if (server_ != nullptr) server_->close();
  lock_.reset();
}

QString SingleInstance::DefaultKey() {
  return QStringLiteral("tessaline-%1-%2").arg(::getuid()).arg(DisplayName());
}

bool SingleInstance::Claim() {
  if (server_ != nullptr || lock_ != nullptr) return true;
  const QString socket_path = SocketPath(key_);

  // The lock is held for as long as this instance runs, so a lock file may be days old: only a
  // holder that no longer runs makes it stale (stale time 0 switches the age test off).
  auto lock = std::make_unique<QLockFile>(LockPath(key_));
  lock->setStaleLockTime(0);
  if (!lock->tryLock(kLockWaitMs)) {
    // Another start holds it: it is running or about to listen, and Send waits for it.
    if (lock->error() == QLockFile::LockFailedError) return false;
    // The lock cannot be taken at all (folder not writable): go on without it.
    lock.reset();
  }

  // A running instance that holds no lock (its lock file removed by a clean-up of the folder)
  // still answers at the socket.
  {
    QLocalSocket probe;
    probe.connectToServer(socket_path);
    if (probe.waitForConnected(kProbeConnectMs)) {
      probe.abort();
      return false;
    }
  }

  // Nobody answers: a socket file left behind is a crashed instance's.
  QLocalServer::removeServer(socket_path);
  auto* server = new QLocalServer(this);
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(socket_path)) {
    // This start still becomes the window; later starts then open windows of their own.
    qWarning("tessaline: cannot listen at %s: %s", qPrintable(socket_path),
             qPrintable(server->errorString()));
    delete server;
    lock_ = std::move(lock);
    return true;
  }
  connect(server, &QLocalServer::newConnection, this, [this, server] {
    while (QLocalSocket* socket = server->nextPendingConnection()) {
      ServeConnection(socket, this);
    }
  });
  server_ = server;
  lock_ = std::move(lock);
  return true;
}

bool SingleInstance::Send(const QString& message, int timeout_ms) {
  const QByteArray payload = message.toUtf8();
  if (payload.size() > static_cast<qsizetype>(kMaxMessageSize)) return false;
  QDeadlineTimer deadline(timeout_ms);
  QLocalSocket socket;
  // The running instance may have taken the lock but not be listening yet.
  if (!ConnectUntil(socket, SocketPath(key_), deadline)) return false;

  QByteArray packet(kHeaderSize, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(payload.size()), packet.data());
  packet += payload;
  socket.write(packet);
  while (socket.bytesToWrite() > 0) {
    if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) return false;
  }
  // The server closes the connection right after the byte: it may arrive together with the end.
  while (socket.bytesAvailable() < 1) {
    if (!socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())) &&
        socket.bytesAvailable() < 1) {
      return false;
    }
  }
  char answer = 0;
  return socket.read(&answer, 1) == 1 && answer == kAcknowledgement;
}

}  // namespace tessaline::gui
