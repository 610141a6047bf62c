// Placeholder until this part of the window is built.
#include "gui/form1_private.h"

namespace tessaline::gui {

void Form1::Private::ShowHelp() { NotYetAvailable(); }

}  // namespace tessaline::gui
