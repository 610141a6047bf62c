#pragma once
// VBADSR carried into the office: one add-in for the office's run, connected to an environment
// whose menus are the VBA editor's in memory (the extension shows their "&Tessaline" popups in
// the Basic IDE's Tools menu and code-window context menu) and whose code pane follows the
// module the Basic IDE shows.

#include <memory>
#include <string_view>

#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

#include "designers/vba_dsr.h"
#include "tessaline/ide/memory_ide.h"

namespace tintpress::office {

namespace css = ::com::sun::star;

// The protocol of the extension's command URLs.
inline constexpr std::string_view kProtocol = "vnd.tessaline.tintpress:";

class AddinSession {
 public:
  // The one session of the office process, made and connected at first use. Not guarded
  // against commands at the same time: the menus run them one after the other on the office's
  // main thread (a client's dispatch runs on a thread of the office's bridge).
  static AddinSession& Get(const css::uno::Reference<css::uno::XComponentContext>& context);

  // Runs the command named `name` (CommandName) for the Basic IDE in `frame`. Returns false for
  // a name that is no command. The add-in traps its own errors (LastError()).
  bool Run(std::string_view name, const css::uno::Reference<css::frame::XFrame>& frame);
  // The code window's popup of the add-in; nothing when it installed none.
  std::shared_ptr<tessaline::ide::CommandBarControl> ContextPopup() const;
  const IdeDesigner& Designer() const;

 private:
  explicit AddinSession(const css::uno::Reference<css::uno::XComponentContext>& context);
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace tintpress::office
