/*
 * Installs and removes the add-in's menus in the VB6 editor. Connecting stores the environment,
 * creates the printer and then builds the menus in one trapped step, so after a failure part way
 * the members still hold what was stored so far, and disconnecting deletes from there.
 */
#include "designers/vb6_dsr.h"

#include "tessaline/ide/ide_error.h"

namespace tintpress {

using tessaline::ide::ControlType;

void VB6DSR::AddinInstance_OnConnection(tessaline::ide::VBE& application) {
  last_error_.clear();
  ide_ = &application;
  CreatePrinter();
  Trapped([&] {
    tessaline::ide::CommandBars* bars = ide_->CommandBars();
    if (bars == nullptr) throw tessaline::ide::IdeError(tessaline::ide::kObjectNotSet, "the environment has no command bars");
    const auto menu_bar = bars->Item(1);
    std::shared_ptr<tessaline::ide::CommandBarControl> maker;
    try {
      // A lookup that throws counts as not found, so the popup is then created.
      maker = menu_bar->FindControl(kMakerPopupCaption);
    } catch (const std::exception&) {
    }
    if (!maker) {
      // No "Fenster": the connection ends here.
      const int before = menu_bar->Control(kVb6WindowMenu)->Index();
      maker = menu_bar->Add(ControlType::Popup, before, true);
      maker->SetCaption(std::string(kMakerPopupCaption));
      maker->SetTooltipText(std::string(kMakerPopupTooltip));
    }
    maker_popup_ = maker;
    maker_bar_ = maker->CommandBar();
    own_popup_ = AddOwnPopup(*maker_bar_, false);
    for (const MenuItem& item : MainMenuItems()) AddButton(*own_popup_->CommandBar(), item);
    AddContextMenu(Vb6ContextItems());
  });
}

void VB6DSR::AddinInstance_OnDisconnection() {
  ReleasePrinter();
  DisconnectButtons();
  bool others_present = false;
  try {
    // The add-in's own popup counts as one, so a count of 2 means another add-in still uses the
    // shared popup.
    others_present = maker_bar_ && maker_bar_->Count() > 1;
  } catch (const std::exception&) {
  }
  DeleteQuietly(others_present ? own_popup_ : maker_popup_);
  DeleteQuietly(context_bar_);
  DeleteQuietly(context_popup_);
  maker_popup_.reset();
  maker_bar_.reset();
  own_popup_.reset();
  context_bar_.reset();
  context_popup_.reset();
}

}  // namespace tintpress
