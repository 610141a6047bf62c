#pragma once
// The program's own pictures (the application icon, the providers dialog's buttons), compiled
// in under ":/tessaline/". They live in a static library, so they are registered by a call.

namespace tessaline::gui {

// Makes the pictures available; any number of calls.
void RegisterPictures();

}  // namespace tessaline::gui
