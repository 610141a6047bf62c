#pragma once
// What the office's Basic IDE shows, as the add-in's environment: the module of the frame's
// status title ("document.library.module.procedure") as the code pane's module, read from the
// document's Basic library, its library as the active project, and the selection as whole
// lines.
//
// The IDE offers its selection only through the clipboard: the selected text is copied (the
// clipboard holding a marker first, so that "nothing selected" shows), and the caret's line
// from the status position tells where it lies. The clipboard is given back as it was; a
// command that puts a text there replaces it afterwards, so the user's clipboard ends holding
// only the command's result.

#include <string>

#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

#include "tessaline/ide/code_pane.h"
#include "tessaline/ide/memory_ide.h"

namespace tintpress::office {

namespace css = ::com::sun::star;

// Where `selected` (the copied text) lies in the module's lines, given the caret's line: the
// caret stands at its end or at its start. Whole lines from its first to its last; a caret
// without selection when `selected` is empty.
tessaline::ide::Selection LocateSelection(const std::vector<std::string>& module_lines, std::string selected,
                                          int caret_line);

// Opens the module the IDE in `frame` shows in `vbe` (its project the module's library, the
// module in the code pane with the selection). Throws tessaline::ide::IdeError when the frame
// shows no module.
void FollowBasicIde(tessaline::ide::MemoryVbe& vbe, const css::uno::Reference<css::uno::XComponentContext>& context,
                    const css::uno::Reference<css::frame::XFrame>& frame);

}  // namespace tintpress::office
