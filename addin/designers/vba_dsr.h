#pragma once
// VBADSR, the add-in of the VBA editor: "&Tessaline" with the settings and the about box in
// the editor's "E&xtras" menu, and "&Tessaline" on the code window's context menu with the
// six code commands, whose HTML commands carry "(Classic)". All its controls are temporary.

#include "designers/ide_designer.h"

namespace tintpress {

class VBADSR : public IdeDesigner {
 public:
  VBADSR(const QuorlixSettings& settings, AddinServices& services) : IdeDesigner(IdeKind::VBA, settings, services) {}

  // The keyword list, the indenter and (here already) the printer.
  void AddinInstance_Initialize() override;
  // Without "E&xtras" on the menu bar no menu at all is installed.
  void AddinInstance_OnConnection(tessaline::ide::VBE& application) override;
  // Deletes what it added and releases the buttons and the printer. Ignores every error.
  void AddinInstance_OnDisconnection() override;

 private:
  std::shared_ptr<tessaline::ide::CommandBarControl> own_popup_;
};

}  // namespace tintpress
