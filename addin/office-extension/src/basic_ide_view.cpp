/*
 * Reads from the Basic IDE which module it shows and what is selected, and rebuilds both in the
 * in-memory editor. FollowBasicIde leads: the status title names the document, library and module,
 * FindShownModule fetches the source, CopiedSelection gets the selected text through the
 * clipboard, and the status position gives the caret's line. LocateSelection then turns text and
 * line into a range of lines. The IDE is asked only through its frame's dispatches, so a frame
 * that offers none yields empty texts and ends in the error for no module.
 */
#include "basic_ide_view.h"

#include <algorithm>
#include <optional>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/XEmbeddedScripts.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/FeatureStateEvent.hpp>
#include <com/sun/star/frame/XDispatch.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStatusListener.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/script/XLibraryContainer.hpp>
#include <com/sun/star/util/URL.hpp>
#include <com/sun/star/util/URLTransformer.hpp>
#include <cppuhelper/implbase1.hxx>
#include <rtl/ref.hxx>

#include "office_clipboard.h"
#include "tessaline/ide/code_analysis.h"
#include "tessaline/ide/ide_error.h"
#include "tessaline/office/uno_strings.h"

namespace tintpress::office {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY;
using tessaline::ide::Selection;
using tessaline::office::ToOUString;
using tessaline::office::ToUtf8;

// Takes the state a status dispatch reports when the listener is added.
class StateListener : public cppu::WeakImplHelper1<css::frame::XStatusListener> {
 public:
  // Keeps a state only when it is a string; another type leaves the text as it was, empty at
  // first.
  void SAL_CALL statusChanged(const css::frame::FeatureStateEvent& event) override {
    rtl::OUString text;
    if (event.State >>= text) state_ = ToUtf8(text);
  }
  void SAL_CALL disposing(const css::lang::EventObject&) override {}
  const std::string& State() const { return state_; }

 private:
  std::string state_;
};

// Dispatches are looked up by the parts of the URL, not by Complete alone, so parseStrict has to
// split the command first.
css::util::URL ParsedUrl(const Reference<css::uno::XComponentContext>& context, const char* command) {
  css::util::URL url;
  url.Complete = rtl::OUString::createFromAscii(command);
  css::util::URLTransformer::create(context)->parseStrict(url);
  return url;
}

// Null when the frame gives no provider or nobody takes the URL; both callers check for it.
Reference<css::frame::XDispatch> Dispatch(const Reference<css::frame::XFrame>& frame, const css::util::URL& url) {
  Reference<css::frame::XDispatchProvider> provider(frame, UNO_QUERY);
  if (!provider.is()) return {};
  return provider->queryDispatch(url, "", 0);
}

// Asks for a state by adding a listener and removing it at once. This rests on the dispatch
// reporting its state during addStatusListener; a report that came later would be missed and the
// result empty. The rtl::Reference keeps the listener alive, so its text can still be read after
// the removal.
std::string StatusText(const Reference<css::uno::XComponentContext>& context, const Reference<css::frame::XFrame>& frame,
                       const char* command) {
  const css::util::URL url = ParsedUrl(context, command);
  const Reference<css::frame::XDispatch> dispatch = Dispatch(frame, url);
  if (!dispatch.is()) return {};
  rtl::Reference<StateListener> listener(new StateListener);
  const Reference<css::frame::XStatusListener> as_listener(listener.get());
  dispatch->addStatusListener(as_listener, url);
  dispatch->removeStatusListener(as_listener, url);
  return listener->State();
}

// The first number in a status position ("Ln 3, Col 1", "Z. 3, Sp. 1").
int FirstNumber(std::string_view text) {
  const std::size_t digit = text.find_first_of("0123456789");
  if (digit == std::string_view::npos) return 1;
  int value = 0;
  // The bound on value stops after at most eight significant digits, so the int cannot overflow.
  // "Ln 12, Col 5" gives 12, as the blanks and commas after the first number end the loop.
  for (std::size_t i = digit; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 10'000'000; ++i) {
    value = value * 10 + (text[i] - '0');
  }
  // Lines count from 1, so a 0 is raised to 1.
  return std::max(value, 1);
}

std::string WithoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

// The selected text, copied by the IDE itself; empty when nothing is selected. The clipboard
// is given back as it was.
std::string CopiedSelection(const Reference<css::uno::XComponentContext>& context,
                            const Reference<css::frame::XFrame>& frame) {
  // The order matters: keep the old contents, put in the marker, copy, read the result, and only
  // then give the old contents back.
  OfficeClipboard clipboard(context);
  const Reference<css::datatransfer::XTransferable> before = clipboard.Contents();
  static constexpr const char* kNothingCopied = "\x01tintpress: nothing selected\x01";
  clipboard.SetText(kNothingCopied);
  const css::util::URL url = ParsedUrl(context, ".uno:Copy");
  if (const Reference<css::frame::XDispatch> copy = Dispatch(frame, url); copy.is()) {
    // Asks for the copy to finish before dispatch returns; otherwise the clipboard might still
    // hold the marker when it is read below.
    css::beans::PropertyValue synchronous;
    synchronous.Name = "SynchronMode";
    synchronous.Value <<= true;
    copy->dispatch(url, css::uno::Sequence<css::beans::PropertyValue>(&synchronous, 1));
  }
  const std::optional<std::string> copied = clipboard.Text();
  clipboard.SetContents(before);
  // The marker still being there means that the copy put nothing in its place; a clipboard without
  // text counts as no selection too.
  if (!copied || *copied == kNothingCopied) return {};
  return *copied;
}

struct ShownModule {
  std::string library;
  std::string module;
  std::string source;
};

// The document whose title starts the status title, its library and module.
std::optional<ShownModule> FindShownModule(const Reference<css::uno::XComponentContext>& context,
                                           const std::string& status_title) {
  // Takes the title apart from the left, as a document's title may hold dots itself. For a
  // document "Book.ods" and the status "Book.ods.Standard.Module1.Main" the prefix is "Book.ods.",
  // the rest "Standard.Module1.Main", the library "Standard" and the module "Module1". A document
  // that fails one of the checks is passed over and the next one tried, so a title that only
  // happens to begin alike does not end the search.
  const Reference<css::frame::XDesktop2> desktop = css::frame::Desktop::create(context);
  const Reference<css::container::XEnumeration> documents = desktop->getComponents()->createEnumeration();
  while (documents->hasMoreElements()) {
    Reference<css::frame::XTitle> title(documents->nextElement(), UNO_QUERY);
    Reference<css::document::XEmbeddedScripts> scripts(title, UNO_QUERY);
    // Components without a title or without scripts of their own can hold no module to be found
    // here.
    if (!title.is() || !scripts.is()) continue;
    const std::string prefix = ToUtf8(title->getTitle()) + ".";
    if (!status_title.starts_with(prefix)) continue;
    const std::string rest = status_title.substr(prefix.size());
    const std::size_t dot = rest.find('.');
    if (dot == std::string::npos) continue;
    ShownModule shown{rest.substr(0, dot), rest.substr(dot + 1), {}};
    // Cuts off the procedure. Without a further dot find returns npos, and substr then keeps the
    // whole name.
    shown.module = shown.module.substr(0, shown.module.find('.'));
    Reference<css::script::XLibraryContainer> libraries(scripts->getBasicLibraries(), UNO_QUERY);
    Reference<css::container::XNameAccess> by_name(libraries, UNO_QUERY);
    if (!libraries.is() || !by_name.is() || !by_name->hasByName(ToOUString(shown.library))) continue;
    // A library can be listed without being loaded; its modules can be read only after loading.
    libraries->loadLibrary(ToOUString(shown.library));
    Reference<css::container::XNameAccess> modules(by_name->getByName(ToOUString(shown.library)), UNO_QUERY);
    if (!modules.is() || !modules->hasByName(ToOUString(shown.module))) continue;
    rtl::OUString source;
    modules->getByName(ToOUString(shown.module)) >>= source;
    shown.source = ToUtf8(source);
    return shown;
  }
  return std::nullopt;
}

}  // namespace

// Tries the places the caret points to first, then the whole module, and falls back to the caret's
// line. The result covers whole lines, so its columns say only whether something is selected: an
// end column of 1 on the same line is a bare caret, 2 is a selection.
Selection LocateSelection(const std::vector<std::string>& module_lines, std::string selected, int caret_line) {
  selected = WithoutCarriageReturns(std::move(selected));
  if (selected.empty()) return Selection{caret_line, 1, caret_line, 1};
  // One line more than there are line breaks: "a\nb" spans 2 lines. A selection ending in a line
  // break also counts the line after it, where the caret then stands.
  const int count = static_cast<int>(std::count(selected.begin(), selected.end(), '\n')) + 1;
  const int lines = static_cast<int>(module_lines.size());
  // Tells whether the text lies in the count lines from first on. A part of a line is enough at
  // either end, since the text is looked for anywhere in the joined lines. The range check keeps
  // the index inside module_lines, also for a first below 1, which the forward guess can give near
  // the top.
  const auto holds = [&](int first) {
    if (first < 1 || first + count - 1 > lines) return false;
    std::string joined;
    for (int i = first; i < first + count; ++i) joined += module_lines[static_cast<std::size_t>(i - 1)] + "\n";
    return joined.find(selected) != std::string::npos;
  };
  // The caret stands at the end of a selection made forwards, at its start when made backwards.
  for (const int first : {caret_line - count + 1, caret_line}) {
    if (holds(first)) return Selection{first, 1, first + count - 1, 2};
  }
  // Neither guess fits, so the first place from the top is taken, even if the same text comes
  // again further down.
  for (int first = 1; first <= lines; ++first) {
    if (holds(first)) return Selection{first, 1, first + count - 1, 2};
  }
  // The text is nowhere in the module: the caret's line stands in, marked as selected.
  return Selection{caret_line, 1, caret_line, 2};
}

void FollowBasicIde(tessaline::ide::MemoryVbe& vbe, const Reference<css::uno::XComponentContext>& context,
                    const Reference<css::frame::XFrame>& frame) {
  const std::string status_title = StatusText(context, frame, ".uno:StatusGetTitle");
  const std::optional<ShownModule> shown = FindShownModule(context, status_title);
  if (!shown) {
    // Closed before the throw, so that a command run afterwards does not work on the module of an
    // earlier one.
    vbe.CloseProject();
    throw tessaline::ide::IdeError(tessaline::ide::kObjectNotSet,
                                   "the Basic IDE shows no module of a document (\"" + status_title + "\")");
  }
  const std::string selected = CopiedSelection(context, frame);
  const int caret_line = FirstNumber(StatusText(context, frame, ".uno:StatusGetPosition"));
  // LocateSelection strips the carriage returns from the selected text, so the source must lose
  // them too, or a selection over several lines would not match.
  const std::string source = WithoutCarriageReturns(shown->source);
  auto& project = vbe.OpenProject(shown->library);
  auto& component = project.AddComponent(shown->module, source);
  const std::vector<std::string> lines = tessaline::ide::SplitLines(source);
  vbe.ShowCodePane(component, LocateSelection(lines, selected, caret_line));
}

}  // namespace tintpress::office
