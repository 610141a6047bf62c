/*
 * Runs the Calc add-in's popup buttons on the spreadsheet of the frame they were chosen in. The
 * first Get builds the State with its settings, services and Calc application and connects the
 * designer, which then holds the popup. Run looks up a button by its number, points the shared
 * Calc application at the frame's document and executes the button; that order is needed because
 * one application serves all documents.
 */
#include "calc_session.h"

#include <com/sun/star/frame/XController.hpp>

#include "calc/calc_application.h"
#include "designers/xlzorvadsr.h"
#include "ini_settings.h"
#include "input_box.h"
#include "office_services.h"
#include "tessaline/platform/settings_store.h"

namespace tintpress::office {

// The order of the members is the order of construction: settings needs both ini files, designer
// needs settings and services. The input box callback captures the context by value, so it does
// not depend on the constructor's arguments living on.
struct CalcSession::State {
  State(const css::uno::Reference<css::uno::XComponentContext>& office, const css::uno::Reference<css::frame::XModel>& document)
      : context(office),
        quorlix(tessaline::platform::IniSettingsFile("Quorlix")),
        workbench(tessaline::platform::IniSettingsFile("Tessaline")),
        settings(quorlix, workbench),
        services(office),
        calc(office, document,
             [office](std::string_view prompt, std::string_view title, std::string_view proposal) {
               return OfficeInputBox(office, prompt, title, proposal);
             }),
        designer(settings, services, tessaline::platform::UserDataFolder() / "Tintpress" / "Ausgabe") {}

  css::uno::Reference<css::uno::XComponentContext> context;
  IniFileSettings quorlix;
  IniFileSettings workbench;
  QuorlixSettings settings;
  OfficeServices services;
  CalcApplication calc;
  XLZORVADSR designer;
};

CalcSession::CalcSession(const css::uno::Reference<css::uno::XComponentContext>& context,
                         const css::uno::Reference<css::frame::XModel>& document)
    : state_(std::make_shared<State>(context, document)) {
  state_->designer.AddinInstance_OnConnection(state_->calc);
}

// Only the first call uses document; later calls return the existing session whatever they pass,
// and Run chooses the document anew.
CalcSession& CalcSession::Get(const css::uno::Reference<css::uno::XComponentContext>& context,
                              const css::uno::Reference<css::frame::XModel>& document) {
  // Lives as long as the office process: the office unloads no extension library while it runs.
  static CalcSession* session = new CalcSession(context, document);
  return *session;
}

void CalcSession::Run(int number, const css::uno::Reference<css::frame::XFrame>& frame) {
  const auto popup = Popup();
  // Buttons count from 1. A number past the last button, or a designer without a popup, makes the
  // command do nothing.
  if (!popup || number < 1 || number > popup->CommandBar()->Count()) return;
  // Without a frame or controller the application keeps the document it was last given.
  if (frame.is() && frame->getController().is()) {
    try {
      state_->calc.SetDocument(frame->getController()->getModel());
    } catch (const std::exception&) {
      return;  // not a spreadsheet's frame
    }
  }
  popup->CommandBar()->Control(number)->Execute();
}

std::shared_ptr<tessaline::ide::CommandBarControl> CalcSession::Popup() const { return state_->designer.Popup(); }

}  // namespace tintpress::office
