// The help command ("&Hilfe"): the user manual, compiled or as HTML pages.

#include "gui/form1_private.h"
#include "gui/help_files.h"

namespace tessaline::gui {

void Form1::Private::ShowHelp() {
  const QString problem = OpenHelp(HelpFolders());
  if (!problem.isEmpty()) q->statusBar()->showMessage(problem, 8000);
}

}  // namespace tessaline::gui
