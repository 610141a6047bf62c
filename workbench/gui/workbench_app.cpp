#include "gui/workbench_app.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <cstdlib>
#include <iostream>

#include "core/code_sources/first_start.h"
#include "core/code_sources/local_store.h"
#include "core/code_sources/servers_file.h"
#include "core/workbench_settings.h"
#include "gui/form1.h"
#include "gui/pictures.h"
#include "gui/single_instance.h"
#include "gui/translations.h"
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
  auto settings = platform::OpenIniSettings(std::string(workbench::kApplicationName));
  if (const std::string problem = settings->Problem(); !problem.empty()) {
    std::cerr << "tessaline: warning: " << problem << "; the defaults are used\n";
  }
  Form1 window(*settings);
  QObject::connect(&instance, &SingleInstance::messageReceived, &window,
                   [&window](const QString& handed_over) { window.OpenHandedOverFile(handed_over); });
  window.show();
  if (!path.isEmpty()) window.OpenHandedOverFile(path);
  return QApplication::exec();
}

}  // namespace tessaline::gui
