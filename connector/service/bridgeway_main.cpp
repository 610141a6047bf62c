// `bridgeway`: the connector on the session bus. With --project it is the environment's
// session with the add-in loaded; without, as the bus starts it for a client, it has no
// environment, answers that there is none, gives its name up to a session that starts later
// and leaves the bus when no client has called for a while.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <memory>

#include "bus_objects.h"
#include "end_signals.h"
#include "name_watch.h"
#include "tessaline/connector/bus_names.h"
#include "tessaline/connector/dsr_bridgeway.h"
#include "tessaline/ide/vb6_project.h"

namespace {

namespace connector = tessaline::connector;
namespace ide = tessaline::ide;

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kDefaultIdleSeconds = 10;
constexpr int kLongestIdleSeconds = 24 * 3600;

int Fail(const std::string& message, int status = kExitFailure) {
  std::cerr << "bridgeway: " << message << "\n";
  return status;
}

// Opens the project and shows the code pane of `active` (else of the first component whose
// code can be read).
std::unique_ptr<ide::MemoryVbe> OpenSession(const std::string& project_file, const std::string& active) {
  auto vbe = ide::OpenVb6Project(project_file);
  ide::VBComponents& components = vbe->ActiveVBProject()->VBComponents();
  if (!active.empty()) {
    vbe->ShowCodePane(components.Item(active));
    return vbe;
  }
  for (int i = 1; i <= components.Count(); ++i) {
    try {
      vbe->ShowCodePane(components.Item(i));
      break;
    } catch (const ide::IdeError&) {
    }
  }
  return vbe;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("bridgeway");
  QCoreApplication::setApplicationVersion(TESSALINE_VERSION);
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "The connector of the Visual Basic 6 environment on the session bus (org.tessaline.Bridgeway).\n"
      "With --project, the project is open as the environment's session with the connector loaded,\n"
      "until the program is ended (SIGTERM, Ctrl+C). Without, as the bus starts it for a client, it\n"
      "reports that no environment is connected and ends when no client has called for a while.");
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption project_option("project", "Open FILE.vbp as the environment's session.", "FILE.vbp");
  const QCommandLineOption active_option("active", "Show MODULE in the active code pane (default: the first).",
                                         "MODULE");
  const QCommandLineOption idle_option(
      "idle-exit", QString("Without --project: end after SECONDS without a call (default %1).").arg(kDefaultIdleSeconds),
      "SECONDS");
  parser.addOptions({project_option, active_option, idle_option});
  if (!parser.parse(QCoreApplication::arguments())) return Fail(parser.errorText().toStdString(), kExitUsage);
  if (parser.isSet("help")) parser.showHelp(0);
  if (parser.isSet("version")) parser.showVersion();
  if (!parser.positionalArguments().isEmpty()) {
    return Fail("unexpected argument " + parser.positionalArguments().front().toStdString(), kExitUsage);
  }
  const bool session = parser.isSet(project_option);
  if (!session && parser.isSet(active_option)) return Fail("--active goes with --project", kExitUsage);
  int idle_seconds = kDefaultIdleSeconds;
  if (parser.isSet(idle_option)) {
    bool ok = false;
    idle_seconds = parser.value(idle_option).toInt(&ok);
    if (!ok || idle_seconds < 1 || idle_seconds > kLongestIdleSeconds) {
      return Fail("--idle-exit wants a whole number of seconds from 1 to " + std::to_string(kLongestIdleSeconds),
                  kExitUsage);
    }
  }

  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return Fail("no session bus: " + bus.lastError().message().toStdString());

  std::unique_ptr<ide::MemoryVbe> vbe;
  if (session) {
    try {
      vbe = OpenSession(parser.value(project_option).toStdString(), parser.value(active_option).toStdString());
    } catch (const ide::IdeError& error) {
      return Fail(error.Message());
    }
  }

  connector::ConnectorState state;
  connector::dsrBridgeway addin(state);
  QTimer idle;
  idle.setSingleShot(true);
  idle.setInterval(idle_seconds * 1000);
  QObject::connect(&idle, &QTimer::timeout, &app, &QCoreApplication::quit);
  connector::BridgewayBus objects(bus, state, [&] {
    if (!session) idle.start();
  });
  if (session) {
    addin.AddinInstance_OnConnection(*vbe);
    objects.Refresh();
  }

  const QString name = QString::fromUtf8(connector::kBusName.data(), static_cast<qsizetype>(connector::kBusName.size()));
  QDBusConnectionInterface* daemon = bus.interface();
  // The name went to a session: this process has no more to do.
  connector::NameWatch name_watch(bus, name, [&] { app.quit(); });
  // A session takes the name from an activated service (which allows it) but not from another
  // session; an activated service gives it up to a session and then ends.
  const auto reply = session ? daemon->registerService(name, QDBusConnectionInterface::ReplaceExistingService,
                                                       QDBusConnectionInterface::DontAllowReplacement)
                             : daemon->registerService(name, QDBusConnectionInterface::DontQueueService,
                                                       QDBusConnectionInterface::AllowReplacement);
  if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
    return Fail(session ? "another environment session holds " + name.toStdString() + " on this bus"
                        : name.toStdString() + " is taken on this bus");
  }
  connector::EndSignals end_signals([&] { app.quit(); });
  // Without its bus (the user's session ended) nobody can reach the connector any more.
  QTimer bus_watch;
  QObject::connect(&bus_watch, &QTimer::timeout, &app, [&] {
    if (!bus.isConnected()) app.quit();
  });
  bus_watch.start(1000);
  if (session) {
    std::cout << "bridgeway: " << vbe->ActiveVBProject()->Name() << " ("
              << vbe->ActiveVBProject()->FileName() << ") is open as " << name.toStdString() << std::endl;
  } else {
    idle.start();
  }

  const int status = app.exec();
  if (session) {
    addin.AddinInstance_OnDisconnection();
    objects.Refresh();
  }
  daemon->unregisterService(name);
  return status;
}
