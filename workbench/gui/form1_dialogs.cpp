// Placeholder until this part of the window is built.
#include "gui/form1_private.h"

namespace tessaline::gui {

void Form1::Private::ShowAbout() { NotYetAvailable(); }
void Form1::Private::ShowGeneralOptions() { NotYetAvailable(); }
void Form1::Private::ShowScriptingOptions() { NotYetAvailable(); }

}  // namespace tessaline::gui
