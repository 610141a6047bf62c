#pragma once
// XLZORVADSR carried into Calc: one add-in for the office's run, connected to Calc through
// UNO, whose "Cell" bar in memory the extension shows on Calc's cell context menu. A command
// works on the document of the frame it was chosen in: its selection is read in the office's
// process, tables go to the office's clipboard, the folder is asked with the office's own
// toolkit, and the dialogs run in the `tintpress` program.

#include <memory>

#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

#include "tessaline/ide/command_bars.h"

namespace tintpress::office {

namespace css = ::com::sun::star;

class CalcSession {
 public:
  // The one session of the office process, made and connected at first use with a Calc
  // document. Call on the office's main thread only. Throws for a document that is no
  // spreadsheet while there is no session yet.
  static CalcSession& Get(const css::uno::Reference<css::uno::XComponentContext>& context,
                          const css::uno::Reference<css::frame::XModel>& document);

  // Runs button `number` (1 to 8) of the popup on the document of `frame`. The add-in traps its
  // own errors.
  void Run(int number, const css::uno::Reference<css::frame::XFrame>& frame);
  // The "&Tessaline" popup on the "Cell" bar; nothing when the add-in installed none.
  std::shared_ptr<tessaline::ide::CommandBarControl> Popup() const;

 private:
  CalcSession(const css::uno::Reference<css::uno::XComponentContext>& context,
              const css::uno::Reference<css::frame::XModel>& document);
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace tintpress::office
