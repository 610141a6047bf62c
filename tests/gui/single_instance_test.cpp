// One running instance per key: hand-over of messages, instances that crashed, simultaneous
// starts (threads and processes), and the tessaline program's second start.

#include "gui/single_instance.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <future>
#include <iostream>
#include <latch>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using tessaline::gui::SingleInstance;

namespace {

// The test program started with this flag and a key claims the key in a process of its own
// (see RunClaimChild).
constexpr std::string_view kChildFlag = "--claim-child";

// A child waits for a line on its standard input, then claims. The first instance prints
// "primary" and then every message it receives as "got <message>", until its standard input
// ends (or it is killed); any other prints "secondary", sends "from <its pid>" and prints "sent"
// or "not sent".
int RunClaimChild(const QString& key) {
  std::string go;
  std::getline(std::cin, go);
  SingleInstance instance(key);
  if (instance.Claim()) {
    QObject::connect(&instance, &SingleInstance::messageReceived, [](const QString& message) {
      std::cout << "got " << message.toStdString() << std::endl;
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
      char byte = 0;
      if (::read(STDIN_FILENO, &byte, 1) <= 0) {
        input.setEnabled(false);
        QCoreApplication::quit();
      }
    });
    std::cout << "primary" << std::endl;
    return QCoreApplication::exec();
  }
  std::cout << "secondary" << std::endl;
  const bool sent = instance.Send(QStringLiteral("from %1").arg(QCoreApplication::applicationPid()));
  std::cout << (sent ? "sent" : "not sent") << std::endl;
  return 0;
}

QString UniqueKey() {
  static int counter = 0;
  return QStringLiteral("tessaline-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(++counter);
}

QString RuntimeFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

// Starts a claiming child for `key`; it claims once Go is called.
std::unique_ptr<QProcess> StartChild(const QString& key) {
  auto child = std::make_unique<QProcess>();
  child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child->start(QCoreApplication::applicationFilePath(),
               {QString::fromLatin1(kChildFlag.data(), kChildFlag.size()), key});
  return child;
}

void Go(QProcess& child) {
  child.write("go\n");
  child.waitForBytesWritten(5000);
}

// The next line the child prints (without its line end), or "" after `timeout_ms`.
QString ReadLine(QProcess& child, int timeout_ms = 10000) {
  QDeadlineTimer deadline(timeout_ms);
  while (!child.canReadLine()) {
    if (deadline.hasExpired() || !child.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
      if (!child.canReadLine()) return {};
    }
  }
  return QString::fromUtf8(child.readLine()).trimmed();
}

// Sends `message` from another thread while this one serves `primary`'s socket.
std::future<bool> SendInBackground(const QString& key, const QString& message) {
  return std::async(std::launch::async, [key, message] {
    SingleInstance sender(key);
    return sender.Send(message);
  });
}

}  // namespace

class SingleInstanceTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The program started below must compute the key this process computes.
    qputenv("DISPLAY", QByteArray(":single-instance-test-") +
                           QByteArray::number(QCoreApplication::applicationPid()));
    qunsetenv("WAYLAND_DISPLAY");
  }

  void defaultKeyNamesUserAndDisplay() {
    const QByteArray saved = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":7");
    const QString seven = SingleInstance::DefaultKey();
    qputenv("DISPLAY", ":7.0");
    const QString seven_screen_zero = SingleInstance::DefaultKey();
    qputenv("DISPLAY", "remote-host/x:8");
    const QString remote = SingleInstance::DefaultKey();
    qputenv("WAYLAND_DISPLAY", "wayland-1");
    const QString wayland = SingleInstance::DefaultKey();
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("DISPLAY", saved);

    QCOMPARE(seven, QStringLiteral("tessaline-%1-_7").arg(::getuid()));
    QCOMPARE(seven_screen_zero, seven);
    QCOMPARE(remote, QStringLiteral("tessaline-%1-remote-host_x_8").arg(::getuid()));
    QCOMPARE(wayland, QStringLiteral("tessaline-%1-wayland-1").arg(::getuid()));
  }

  void secondInstanceHandsMessageToFirst_data() {
    QTest::addColumn<QString>("message");
    QTest::newRow("path with blanks and umlauts")
        << QStringLiteral("/home/jürgen/Quelltexte mit Leerzeichen/Größe ändern.bas");
    QTest::newRow("empty") << QString();
    QTest::newRow("longer than one read") << QString(300000, QChar(0x00E4));
  }

  void secondInstanceHandsMessageToFirst() {
    QFETCH(QString, message);
    const QString key = UniqueKey();
    SingleInstance primary(key);
    QVERIFY(primary.Claim());
    QSignalSpy received(&primary, &SingleInstance::messageReceived);

    SingleInstance second(key);
    QVERIFY(!second.Claim());
    auto sent = SendInBackground(key, message);

    QVERIFY(received.wait(5000));
    QCOMPARE(received.at(0).at(0).toString(), message);
    QVERIFY(sent.get());
    QTest::qWait(50);
    QCOMPARE(received.count(), 1);
  }

  void sendWithoutRunningInstanceFails() {
    SingleInstance lonely(UniqueKey());
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!lonely.Send(QStringLiteral("/tmp/a.bas"), 300));
    QVERIFY(timer.elapsed() < 3000);
  }

  void endedInstanceFreesTheKey() {
    const QString key = UniqueKey();
    {
      SingleInstance first(key);
      QVERIFY(first.Claim());
    }
    SingleInstance next(key);
    QVERIFY(next.Claim());
  }

  void crashedInstanceDoesNotBlockClaim() {
    const QString key = UniqueKey();
    auto child = StartChild(key);
    QVERIFY(child->waitForStarted());
    Go(*child);
    QCOMPARE(ReadLine(*child), QStringLiteral("primary"));
    child->kill();
    QVERIFY(child->waitForFinished());
    // The killed instance left its socket and its lock file behind.
    QVERIFY(QFileInfo::exists(RuntimeFolder() + QLatin1Char('/') + key));
    QVERIFY(QFileInfo::exists(RuntimeFolder() + QLatin1Char('/') + key + QStringLiteral(".lock")));

    SingleInstance next(key);
    QVERIFY(next.Claim());
    QSignalSpy received(&next, &SingleInstance::messageReceived);
    auto sent = SendInBackground(key, QStringLiteral("after the crash"));
    QVERIFY(received.wait(5000));
    QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("after the crash"));
    QVERIFY(sent.get());
  }

  void runningInstanceWithoutLockFileStillAnswers() {
    // A clean-up of the folder may take away the lock file of a running instance.
    const QString key = UniqueKey();
    const QString lock_file = RuntimeFolder() + QLatin1Char('/') + key + QStringLiteral(".lock");
    SingleInstance primary(key);
    QVERIFY(primary.Claim());
    QVERIFY(QFile::rename(lock_file, lock_file + QStringLiteral(".away")));

    SingleInstance second(key);
    QVERIFY(!second.Claim());
    QVERIFY(!QFileInfo::exists(lock_file));
    QSignalSpy received(&primary, &SingleInstance::messageReceived);
    auto sent = SendInBackground(key, QStringLiteral("still here"));
    QVERIFY(received.wait(5000));
    QVERIFY(sent.get());
    QVERIFY(QFile::rename(lock_file + QStringLiteral(".away"), lock_file));
  }

  void simultaneousClaimsInThreadsGiveOnePrimary() {
    constexpr int kThreads = 6;
    const QString key = UniqueKey();
    for (int round = 0; round < 5; ++round) {
      std::latch start(kThreads);
      std::latch claimed(kThreads);
      std::atomic<int> primaries = 0;
      std::vector<std::unique_ptr<QThread>> threads;
      for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back(QThread::create([&] {
          SingleInstance instance(key);
          start.arrive_and_wait();
          if (instance.Claim()) ++primaries;
          // Everyone holds on until all have claimed: the winner must not end early.
          claimed.arrive_and_wait();
        }));
        threads.back()->start();
      }
      for (auto& thread : threads) QVERIFY(thread->wait(20000));
      QCOMPARE(primaries.load(), 1);
    }
  }

  void simultaneousStartsGiveOnePrimaryThatGetsEveryMessage() {
    constexpr int kChildren = 5;
    const QString key = UniqueKey();
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < kChildren; ++i) {
      children.push_back(StartChild(key));
      QVERIFY(children.back()->waitForStarted());
    }
    for (auto& child : children) Go(*child);

    QProcess* primary = nullptr;
    QStringList expected;
    for (auto& child : children) {
      const QString role = ReadLine(*child);
      if (role == QStringLiteral("primary")) {
        QVERIFY2(primary == nullptr, "two primaries");
        primary = child.get();
      } else {
        QCOMPARE(role, QStringLiteral("secondary"));
        expected << QStringLiteral("got from %1").arg(child->processId());
      }
    }
    QVERIFY(primary != nullptr);
    for (auto& child : children) {
      if (child.get() == primary) continue;
      QCOMPARE(ReadLine(*child), QStringLiteral("sent"));
      QVERIFY(child->waitForFinished(10000));
      QCOMPARE(child->exitCode(), 0);
    }
    QStringList got;
    for (int i = 0; i < kChildren - 1; ++i) got << ReadLine(*primary);
    got.sort();
    expected.sort();
    QCOMPARE(got, expected);

    // Ending normally, the primary takes its socket and lock file away.
    primary->closeWriteChannel();
    QVERIFY(primary->waitForFinished(10000));
    QCOMPARE(primary->exitCode(), 0);
    QVERIFY(!QFileInfo::exists(RuntimeFolder() + QLatin1Char('/') + key));
    QVERIFY(!QFileInfo::exists(RuntimeFolder() + QLatin1Char('/') + key + QStringLiteral(".lock")));
  }

  void secondProgramStartHandsOverItsFile_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("working_folder");
    QTest::addColumn<QString>("expected");
    const QString folder = QDir::tempPath();
    QTest::newRow("absolute path")
        << QStringList{QStringLiteral("/srv/Quelltexte mit Leerzeichen/Überblick.bas")} << folder
        << QStringLiteral("/srv/Quelltexte mit Leerzeichen/Überblick.bas");
    QTest::newRow("relative path") << QStringList{QStringLiteral("Module/Größe.cls")} << folder
                                   << QDir(folder).absoluteFilePath(QStringLiteral("Module/Größe.cls"));
    QTest::newRow("no file") << QStringList{} << folder << QString();
  }

  void secondProgramStartHandsOverItsFile() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, working_folder);
    QFETCH(QString, expected);
    // This test is the running instance the program finds.
    SingleInstance primary(SingleInstance::DefaultKey());
    QVERIFY(primary.Claim());
    QSignalSpy received(&primary, &SingleInstance::messageReceived);

    // Should the hand-over fail, the program would open a window: keep its settings apart.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(working_folder);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    QSignalSpy finished(&program, &QProcess::finished);
    program.start(QStringLiteral(TESSALINE_BINARY), arguments);
    QVERIFY(program.waitForStarted());

    // Wait with the event loop running: this process must answer the program.
    QVERIFY(finished.wait(15000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toString(), expected);
  }
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc == 3 && std::string_view(argv[1]) == kChildFlag) {
    return RunClaimChild(QString::fromLocal8Bit(argv[2]));
  }
  SingleInstanceTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "single_instance_test.moc"
