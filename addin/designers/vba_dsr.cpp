/*
 * Puts the add-in's menus into the VBA editor and takes them out again. The printer is created on
 * initialization but released on disconnection, so initialization has to run before each
 * connection whose commands need it.
 */
#include "designers/vba_dsr.h"

#include "tessaline/ide/ide_error.h"

namespace tintpress {

void VBADSR::AddinInstance_Initialize() {
  IdeDesigner::AddinInstance_Initialize();
  CreatePrinter();
}

void VBADSR::AddinInstance_OnConnection(tessaline::ide::VBE& application) {
  last_error_.clear();
  ide_ = &application;
  Trapped([&] {
    tessaline::ide::CommandBars* bars = ide_->CommandBars();
    if (bars == nullptr) throw tessaline::ide::IdeError(tessaline::ide::kObjectNotSet, "the environment has no command bars");
    std::shared_ptr<tessaline::ide::CommandBarControl> tools;
    try {
      tools = bars->Item(1)->FindControl(kVbaToolsMenu);
    } catch (const std::exception&) {
    }
    // This leaves only the lambda, without an error: LastError() stays empty although no menu was
    // added.
    if (!tools) return;
    own_popup_ = AddOwnPopup(*tools->CommandBar(), true);
    for (const MenuItem& item : MainMenuItems()) AddButton(*own_popup_->CommandBar(), item);
    AddContextMenu(VbaContextItems());
  });
}

void VBADSR::AddinInstance_OnDisconnection() {
  DisconnectButtons();
  DeleteQuietly(own_popup_);
  DeleteQuietly(context_popup_);
  own_popup_.reset();
  context_bar_.reset();
  context_popup_.reset();
  ReleasePrinter();
}

}  // namespace tintpress
