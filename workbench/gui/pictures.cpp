#include "gui/pictures.h"

#include <QtGlobal>

// Q_INIT_RESOURCE names a function of the global namespace.
static void RegisterPictureResource() { Q_INIT_RESOURCE(tessaline_pictures); }

namespace tessaline::gui {

void RegisterPictures() {
  static const bool registered = (RegisterPictureResource(), true);
  (void)registered;
}

}  // namespace tessaline::gui
