/*
 * Finds the manual in a list of folders and opens it through the desktop. OpenHelp looks up both
 * forms first, tries the compiled one if a handler for its type is registered, and otherwise falls
 * back to the HTML pages. Handlers are looked up by running xdg-mime, which blocks the caller for
 * a short time.
 */
#include "gui/help_files.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace tessaline::gui {
namespace {

QString FirstFile(const QStringList& folders, const QString& name) {
  for (const QString& folder : folders) {
    const QFileInfo file(QDir(folder).filePath(name));
    // A folder that happens to carry the name does not count, and the search goes on.
    if (file.isFile()) return file.absoluteFilePath();
  }
  return {};
}

// A viewer for the compiled manual: the desktop names one for its type or one of the type's
// aliases. xdg-open would take any file, so its success says nothing about a viewer.
bool HasCompiledHelpViewer(const QString& path) {
  // Judges by the file name alone; the file is not opened.
  const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
  // The default type stands for "unknown", and a handler for it would not prove a viewer for the
  // manual.
  if (!type.isValid() || type.isDefault()) return false;
  if (HasDesktopHandler(type.name())) return true;
  for (const QString& alias : type.aliases()) {
    if (HasDesktopHandler(alias)) return true;
  }
  return false;
}

}  // namespace

HelpFiles FindHelpFiles(const QStringList& folders) {
  return {FirstFile(folders, QStringLiteral("Tessaline.chm")),
          FirstFile(folders, QStringLiteral("manual/index.html"))};
}

QStringList HelpFolders() {
  return {QCoreApplication::applicationDirPath(), QString::fromUtf8(TESSALINE_DATA_DIR)};
}

bool HasDesktopHandler(const QString& mime_type) {
  const QString xdg_mime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (xdg_mime.isEmpty()) return false;
  QProcess query;
  query.start(xdg_mime, {QStringLiteral("query"), QStringLiteral("default"), mime_type});
  // Also false when the program could not be started. After a timeout the process is killed and
  // waited for, so that the QProcess is not destroyed while it still runs.
  if (!query.waitForFinished(5000)) {
    query.kill();
    query.waitForFinished(1000);
    return false;
  }
  // An empty answer means no default application, even with exit code 0.
  return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
         !query.readAllStandardOutput().trimmed().isEmpty();
}

QString OpenHelp(const QStringList& folders) {
  const HelpFiles files = FindHelpFiles(folders);
  if (!files.compiled.isEmpty() && HasCompiledHelpViewer(files.compiled) &&
      QDesktopServices::openUrl(QUrl::fromLocalFile(files.compiled))) {
    return {};
  }
  // Once HTML pages exist their result is final: if they fail to open, the message names them and
  // not the compiled file.
  if (!files.html.isEmpty()) {
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(files.html))) return {};
    return QStringLiteral("Das Handbuch %1 lässt sich nicht öffnen.")
        .arg(QDir::toNativeSeparators(files.html));
  }
  if (!files.compiled.isEmpty()) {
    return QStringLiteral("Kein Programm zum Anzeigen von %1 gefunden.")
        .arg(QDir::toNativeSeparators(files.compiled));
  }
  return QStringLiteral("Das Handbuch wurde nicht gefunden.");
}

}  // namespace tessaline::gui
