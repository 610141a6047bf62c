#include "gui/workbench_app.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "core/code_sources/first_start.h"
#include "core/code_sources/local_store.h"
#include "core/code_sources/servers_file.h"
#include "core/workbench_settings.h"
#include "gui/form1.h"
#include "hosts/host_backup.h"
#include "gui/pictures.h"
#include "gui/single_instance.h"
#include "gui/translations.h"
#include "hosts/code_hosts.h"
#include "hosts_vb6/vb6_host.h"
#include "tessaline/office/uno_client.h"
#include "tessaline/platform/ini_settings.h"

namespace tessaline::gui {

int RunWorkbench(int argc, char** argv) {
  // Without a display Qt would abort; say what to do instead.
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
      std::getenv("QT_QPA_PLATFORM") == nullptr) {
    std::cerr << "tessaline: no display for the window; to convert without one give a format,\n"
                 "e.g. tessaline -f font FILE (see tessaline --help)\n";
    return 2;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(workbench::kApplicationName));
  QApplication::setDesktopFileName(QStringLiteral("tessaline"));
  RegisterPictures();
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/tessaline/tessaline.svg")));
  InstallGermanTranslations(app);
  // The file named on the command line, made absolute so that a running window finds it.
  QString path;
  if (argc > 1) path = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();

  SingleInstance instance(SingleInstance::DefaultKey());
  if (!instance.Claim()) {
    // Another window runs: it takes the file (an empty hand-over leaves its editor alone).
    if (instance.Send(path)) return 0;
  }
  // A new user finds a provider list and a sample file in the code-source browser.
  workbench::code_sources::InstallFirstStartFiles(workbench::code_sources::UserServersFile(),
                                                  workbench::code_sources::LocalFolder());
  // … and the code database's template with the backup database made from it.
  if (const auto installed = workbench::code_database::FindInstalledTemplate(workbench::InstalledDataFolders())) {
    workbench::code_database::PrepareCodeDatabaseFolder(*installed, workbench::code_database::CodeDatabaseFolder());
  }
  auto settings = platform::OpenIniSettings(std::string(workbench::kApplicationName));
  if (const std::string problem = settings->Problem(); !problem.empty()) {
    std::cerr << "tessaline: warning: " << problem << "; the defaults are used\n";
  }
  // The office's UNO runtime, when an office is installed: the spreadsheet and the word
  // processor are reached through it.
  std::unique_ptr<office::UnoClient> uno;
  try {
    uno = std::make_unique<office::UnoClient>();
  } catch (const office::OfficeError&) {
  }
  // The spreadsheet, the word processor, and the Visual Basic 6 session through the connector.
  workbench::CodeHosts hosts(uno.get(),
                             workbench::WorkbenchSettings(*settings).String(workbench::settings::kOfficeConnection),
                             [] { return workbench::FindVb6Session(); });
  Form1 window(*settings);
  window.SetCodeHosts(hosts);
  QObject::connect(&instance, &SingleInstance::messageReceived, &window,
                   [&window](const QString& handed_over) { window.OpenHandedOverFile(handed_over); });
  window.show();
  if (!path.isEmpty()) window.OpenHandedOverFile(path);
  return QApplication::exec();
}

}  // namespace tessaline::gui
