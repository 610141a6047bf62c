#pragma once
// VB6DSR, the add-in of the VB6 IDE: the maker's popup "&KOR" on the menu bar before
// "Fenster" (shared with the maker's other add-ins), "&Tessaline" in it with the settings and
// the about box, and "&Tessaline" on the code window's context menu with the six code
// commands. All its controls are temporary.

#include "designers/ide_designer.h"

namespace tintpress {

class VB6DSR : public IdeDesigner {
 public:
  VB6DSR(const QuorlixSettings& settings, AddinServices& services) : IdeDesigner(IdeKind::VB6, settings, services) {}

  // Creates the printer, then the menus. An "&KOR" popup that another add-in made is reused.
  // Without "&KOR" and without "Fenster" on the menu bar the connection ends there: no menu
  // at all.
  void AddinInstance_OnConnection(tessaline::ide::VBE& application) override;
  // Releases the printer; deletes "&KOR" unless it holds other add-ins' controls (then only
  // its own popup), then the context popup. Ignores every error.
  void AddinInstance_OnDisconnection() override;

 private:
  std::shared_ptr<tessaline::ide::CommandBarControl> maker_popup_;
  std::shared_ptr<tessaline::ide::CommandBar> maker_bar_;
  std::shared_ptr<tessaline::ide::CommandBarControl> own_popup_;
};

}  // namespace tintpress
