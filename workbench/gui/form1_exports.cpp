// Placeholder until this part of the window is built.
#include "gui/form1_private.h"

namespace tessaline::gui {

void Form1::Private::ExportFragment() { NotYetAvailable(); }
void Form1::Private::ExportForumSnippet(workbench::Forum) { NotYetAvailable(); }
void Form1::Private::ExportHtmlDocument() { NotYetAvailable(); }
void Form1::Private::ExportXhtmlDocument() { NotYetAvailable(); }

}  // namespace tessaline::gui
