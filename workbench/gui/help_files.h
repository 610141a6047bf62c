#pragma once
// Where the user manual lies and how it is opened: the compiled Tessaline.chm when the desktop
// has a viewer for it, otherwise the HTML pages in the browser.

#include <QString>
#include <QStringList>

namespace tessaline::gui {

struct HelpFiles {
  QString compiled;  // Tessaline.chm; empty when none was found
  QString html;      // manual/index.html; empty when none was found
};

// Looks for each of the two files in `folders`, in order; the first folder holding it wins.
HelpFiles FindHelpFiles(const QStringList& folders);

// The folders the window looks in: the program's own (the build tree puts the manual beside the
// program), then the installed data folder.
QStringList HelpFolders();

// The desktop names a default application for `mime_type` (xdg-mime).
bool HasDesktopHandler(const QString& mime_type);

// Opens the manual found in `folders`; returns what went wrong for the status bar, or an empty
// string when it opened.
QString OpenHelp(const QStringList& folders);

}  // namespace tessaline::gui
