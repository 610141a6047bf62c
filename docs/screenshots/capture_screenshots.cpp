// Photographs the workbench for the README: the window with a dark desktop palette (the code
// stays on white) and Qt's German file dialog in front of it. Run under an X server with a
// window manager (scripts/screenshots.sh), so the pictures show the window's frame too.
//
//   tessaline_screenshots SOURCE_FILE OUTPUT_FOLDER
//
// The settings and data folders are the caller's (the script gives it a fresh home).
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QStyleFactory>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>
#include <iostream>
#include <string>

#include "core/workbench_settings.h"
#include "gui/form1.h"
#include "gui/pictures.h"
#include "gui/translations.h"
#include "tessaline/platform/ini_settings.h"

namespace {

// A dark desktop theme, as Qt's Fusion style draws one.
QPalette DarkPalette() {
  QPalette dark;
  const QColor window(0x2d, 0x2d, 0x30), base(0x1e, 0x1e, 0x1e), text(0xe6, 0xe6, 0xe6);
  dark.setColor(QPalette::Window, window);
  dark.setColor(QPalette::WindowText, text);
  dark.setColor(QPalette::Base, base);
  dark.setColor(QPalette::AlternateBase, window);
  dark.setColor(QPalette::Text, text);
  dark.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x40));
  dark.setColor(QPalette::ButtonText, text);
  dark.setColor(QPalette::ToolTipBase, base);
  dark.setColor(QPalette::ToolTipText, text);
  dark.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
  dark.setColor(QPalette::Highlight, QColor(0x3d, 0x7a, 0xd6));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  dark.setColor(QPalette::Link, QColor(0x6a, 0xa8, 0xff));
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    dark.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
  }
  return dark;
}

// The screen around `widget`'s frame, decorations of the window manager included.
bool Photograph(const QWidget& widget, const QString& file) {
  const QRect frame = widget.frameGeometry().adjusted(-2, -2, 2, 2);
  const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
  const bool saved = screen.copy(frame.intersected(screen.rect())).save(file, "PNG");
  std::cerr << (saved ? "wrote " : "cannot write ") << file.toStdString() << "\n";
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::cerr << "usage: tessaline_screenshots SOURCE_FILE OUTPUT_FOLDER\n";
    return 2;
  }
  const QString source = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
  const QDir output(QString::fromLocal8Bit(argv[2]));
  QApplication::setApplicationName(QString::fromUtf8(tessaline::workbench::kApplicationName));
  tessaline::gui::RegisterPictures();
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/tessaline/tessaline.svg")));
  tessaline::gui::InstallGermanTranslations(app);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setPalette(DarkPalette());

  auto settings = tessaline::platform::OpenIniSettings(std::string(tessaline::workbench::kApplicationName));
  // The open dialog starts in the example's folder.
  settings->Write(tessaline::workbench::settings::kLastFolder.section,
                  tessaline::workbench::settings::kLastFolder.key,
                  QFileInfo(source).absolutePath().toStdString());
  tessaline::gui::Form1 window(*settings);
  window.resize(1000, 720);
  window.move(20, 20);
  window.show();
  window.OpenHandedOverFile(source);

  int status = 0;
  // Time for the window manager to frame the window and for the first paint.
  QTimer::singleShot(1500, &window, [&] {
    if (!Photograph(window, output.filePath(QStringLiteral("workbench.png")))) status = 1;
    // The file dialog is modal: it is photographed, then closed, from within its own loop.
    QTimer::singleShot(1000, &window, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog) {
        status = 1;
        QApplication::quit();
        return;
      }
      dialog->resize(760, 460);  // room for the columns' German headings
      QTimer::singleShot(1000, dialog, [&, dialog] {
        for (QTreeView* view : dialog->findChildren<QTreeView*>()) {
          for (int column = 0; column < view->header()->count(); ++column) view->resizeColumnToContents(column);
          view->viewport()->update();
        }
        QTimer::singleShot(500, dialog, [&, dialog] {
          if (!Photograph(*dialog, output.filePath(QStringLiteral("file-dialog.png")))) status = 1;
          dialog->close();
          QTimer::singleShot(200, &app, [] { QApplication::quit(); });
        });
      });
    });
    window.findChild<QAction*>(QStringLiteral("mFile_1"))->trigger();
  });
  QApplication::exec();
  return status;
}
