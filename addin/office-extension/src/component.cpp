// The extension's UNO component: the protocol handler that receives the add-ins' command URLs
// and the job that puts a context-menu interceptor on each Basic IDE view (VBADSR's code window
// popup) and on each Calc view (XLZORVADSR's popup on the cell menu).
#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexContainer.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatch.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/FeatureStateEvent.hpp>
#include <com/sun/star/frame/XStatusListener.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XInitialization.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/lang/XSingleComponentFactory.hpp>
#include <com/sun/star/registry/XRegistryKey.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/task/XJob.hpp>
#include <com/sun/star/ui/ContextMenuExecuteEvent.hpp>
#include <com/sun/star/ui/XContextMenuInterception.hpp>
#include <com/sun/star/ui/XContextMenuInterceptor.hpp>
#include <com/sun/star/util/URL.hpp>
#include <cppuhelper/factory.hxx>
#include <cppuhelper/implbase1.hxx>
#include <cppuhelper/implbase2.hxx>
#include <cppuhelper/implbase4.hxx>
#include <cppuhelper/supportsservice.hxx>
#include <uno/lbnames.h>

#include <cppuhelper/weakref.hxx>

#include <functional>
#include <mutex>
#include <vector>

#include "addin_session.h"
#include "calc_session.h"
#include "designers/designer_menus.h"
#include "tessaline/office/uno_strings.h"

namespace tintpress::office {
namespace {

using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using tessaline::office::ToOUString;
using tessaline::office::ToUtf8;

// The office asks component_getFactory for these names, so they must agree with the names under
// which the extension is registered.
constexpr const char* kHandlerName = "org.tessaline.tintpress.ProtocolHandler";
constexpr const char* kJobName = "org.tessaline.tintpress.ContextMenuJob";

// The office writes access keys with "~" where the IDEs write "&".
rtl::OUString MenuText(std::string caption) {
  // Replaced one for one: "&Tessaline" becomes "~Tessaline".
  for (char& c : caption) {
    if (c == '&') c = '~';
  }
  return ToOUString(caption);
}

// Compares the caption as the bars in memory hold it, with its "&", so it must be asked before
// MenuText changes the text.
std::optional<DesignerCommand> CommandOfCaption(std::string_view caption) {
  for (const auto items : {MainMenuItems(), VbaContextItems()}) {
    for (const MenuItem& item : items) {
      if (item.caption == caption) return item.command;
    }
  }
  return std::nullopt;
}

// A null model gives a null query result and so false; IsCalc behaves the same way.
bool IsBasicIde(const Reference<css::frame::XModel>& model) {
  Reference<css::lang::XServiceInfo> info(model, UNO_QUERY);
  return info.is() && info->supportsService("com.sun.star.script.BasicIDE");
}

bool IsCalc(const Reference<css::frame::XModel>& model) {
  return Reference<css::sheet::XSpreadsheetDocument>(model, UNO_QUERY).is();
}

// The cell menu's commands are "CellCommandN", N the button's number in the popup.
constexpr std::string_view kCellCommand = "CellCommand";

std::optional<int> CellCommandNumber(std::string_view path) {
  // Takes exactly one digit from 1 to 9: "CellCommand3" gives 3, while "CellCommand0" and
  // "CellCommand12" give nothing and are then treated as names of VBA commands. The popup can
  // therefore have at most nine buttons that can be reached.
  if (!path.starts_with(kCellCommand) || path.size() != kCellCommand.size() + 1) return std::nullopt;
  const char digit = path.back();
  if (digit < '1' || digit > '9') return std::nullopt;
  return digit - '0';
}

// Puts the context-menu interceptor on a Basic IDE's or a Calc view's controller unless it has
// it already.
void WatchController(const Reference<css::uno::XComponentContext>& context,
                     const Reference<css::frame::XController>& controller);

// Provider and dispatch in one object: queryDispatch hands out the object itself for URLs of the
// extension's protocol, and dispatch picks the session by the path. "CellCommand3" goes to
// CalcSession, another path to AddinSession as a command name. The frame given in initialize is
// the one its commands work on.
class Dispatcher : public cppu::WeakImplHelper4<css::frame::XDispatchProvider, css::frame::XDispatch,
                                                css::lang::XInitialization, css::lang::XServiceInfo> {
 public:
  explicit Dispatcher(Reference<css::uno::XComponentContext> context) : context_(std::move(context)) {}

  // Arguments that are no frame are skipped; of several frames the last one stays.
  void SAL_CALL initialize(const Sequence<Any>& arguments) override {
    for (const Any& argument : arguments) {
      Reference<css::frame::XFrame> frame(argument, UNO_QUERY);
      if (frame.is()) frame_ = frame;
    }
    // The Tools menu's entries bring the handler to the IDE's frame: its view gets the
    // context menu too, should the view have been made before the extension was there.
    if (frame_.is() && frame_->getController().is() && IsBasicIde(frame_->getController()->getModel())) {
      // WatchController passes over a controller it knows, so repeated calls add no second popup.
      WatchController(context_, frame_->getController());
    }
  }
  Reference<css::frame::XDispatch> SAL_CALL queryDispatch(const css::util::URL& url, const rtl::OUString&,
                                                          sal_Int32) override {
    // The Protocol part of a parsed URL includes the colon, as kProtocol does. For a foreign
    // protocol the null result says that this handler does not take the URL.
    if (url.Protocol == ToOUString(kProtocol)) return this;
    return {};
  }
  Sequence<Reference<css::frame::XDispatch>> SAL_CALL
  queryDispatches(const Sequence<css::frame::DispatchDescriptor>& requests) override {
    // The answer has one entry per request in the same order, null where the URL is not the
    // extension's.
    Sequence<Reference<css::frame::XDispatch>> result(requests.getLength());
    for (sal_Int32 i = 0; i < requests.getLength(); ++i) {
      result[i] = queryDispatch(requests[i].FeatureURL, requests[i].FrameName, requests[i].SearchFlags);
    }
    return result;
  }
  void SAL_CALL dispatch(const css::util::URL& url, const Sequence<css::beans::PropertyValue>&) override {
    // UNO exceptions do not derive from std::exception, so both kinds need a handler of their own
    // to keep a failed command from reaching the office as an exception.
    try {
      const std::string path = ToUtf8(url.Path);
      if (const auto number = CellCommandNumber(path)) {
        // A cell command without a view ends here; it must not fall through to AddinSession, which
        // knows no such name.
        if (frame_.is() && frame_->getController().is()) {
          // Get may just be making the session with this document; Run sets the document in either
          // case, since the session may have been made for another one.
          CalcSession::Get(context_, frame_->getController()->getModel()).Run(*number, frame_);
        }
        return;
      }
      // The result is dropped, so an unknown name has no effect.
      AddinSession::Get(context_).Run(path, frame_);
    } catch (const std::exception&) {
      // The add-in's commands end quietly.
    } catch (const css::uno::Exception&) {
    }
  }
  // A cell command's entry is enabled as its button is (the XML command below version 10 is not).
  void SAL_CALL addStatusListener(const Reference<css::frame::XStatusListener>& listener,
                                  const css::util::URL& url) override {
    // Reports the state once, right away, and does not keep the listener. A button that is enabled
    // or disabled later shows only when a listener is added again.
    if (!listener.is()) return;
    css::frame::FeatureStateEvent state;
    state.FeatureURL = url;
    // The default for VBA commands, and also for a cell command whose session or button cannot be
    // reached.
    state.IsEnabled = true;
    state.Source = static_cast<cppu::OWeakObject*>(this);
    try {
      if (const auto number = CellCommandNumber(ToUtf8(url.Path)); number && frame_.is() && frame_->getController().is()) {
        const auto popup = CalcSession::Get(context_, frame_->getController()->getModel()).Popup();
        // The count is checked first, because a path may carry a digit up to 9 when the popup has
        // fewer buttons.
        if (popup && *number <= popup->CommandBar()->Count()) state.IsEnabled = popup->CommandBar()->Control(*number)->Enabled();
      }
    } catch (const std::exception&) {
    } catch (const css::uno::Exception&) {
    }
    listener->statusChanged(state);
  }
  // Nothing to undo, as addStatusListener stores no listener.
  void SAL_CALL removeStatusListener(const Reference<css::frame::XStatusListener>&, const css::util::URL&) override {}

  rtl::OUString SAL_CALL getImplementationName() override { return rtl::OUString::createFromAscii(kHandlerName); }
  sal_Bool SAL_CALL supportsService(const rtl::OUString& name) override { return cppu::supportsService(this, name); }
  Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override {
    const rtl::OUString name("com.sun.star.frame.ProtocolHandler");
    return Sequence<rtl::OUString>(&name, 1);
  }

 private:
  Reference<css::uno::XComponentContext> context_;
  // Stays null when initialize brings no frame; cell commands then do nothing.
  Reference<css::frame::XFrame> frame_;
};

// The count is the index just past the last entry, so the item goes to the end.
void Append(const Reference<css::container::XIndexContainer>& menu, const Reference<css::beans::XPropertySet>& item) {
  menu->insertByIndex(menu->getCount(), Any(item));
}

// The menu's own container serves as the factory here: notifyContextMenuExecute queries it for
// XMultiServiceFactory, and the entries are made by it.
Reference<css::beans::XPropertySet> Separator(const Reference<css::lang::XMultiServiceFactory>& factory) {
  return Reference<css::beans::XPropertySet>(factory->createInstance("com.sun.star.ui.ActionTriggerSeparator"), UNO_QUERY);
}

Reference<css::beans::XPropertySet> Trigger(const Reference<css::lang::XMultiServiceFactory>& factory,
                                            const std::string& caption, const std::string& url) {
  Reference<css::beans::XPropertySet> item(factory->createInstance("com.sun.star.ui.ActionTrigger"), UNO_QUERY);
  item->setPropertyValue("Text", Any(MenuText(caption)));
  // The submenu's own entry comes with an empty URL and gets no CommandURL, as it only opens its
  // items.
  if (!url.empty()) item->setPropertyValue("CommandURL", Any(ToOUString(url)));
  return item;
}

// Whether a context menu is Calc's cell menu: it offers to insert and delete cells.
bool IsCellMenu(const Reference<css::container::XIndexContainer>& menu) {
  for (sal_Int32 i = 0; i < menu->getCount(); ++i) {
    Reference<css::beans::XPropertySet> item(menu->getByIndex(i), UNO_QUERY);
    // Asking for the property first keeps entries without it, such as separators, from throwing in
    // getPropertyValue.
    if (!item.is() || !item->getPropertySetInfo()->hasPropertyByName("CommandURL")) continue;
    rtl::OUString url;
    item->getPropertyValue("CommandURL") >>= url;
    // A match anywhere in the URL is enough, so ".uno:InsertCell" counts whatever protocol or
    // arguments stand around the name.
    if (url.indexOf("InsertCell") >= 0 || url.indexOf("DeleteCell") >= 0) return true;
  }
  return false;
}

// Adds an add-in's "&Tessaline" popup, as its bar in memory holds it, to a context menu: a
// separator where a control begins a group, a submenu for the popup, an entry per button whose
// command URL `url_of` gives (an empty URL leaves the button out).
class Interceptor : public cppu::WeakImplHelper1<css::ui::XContextMenuInterceptor> {
 public:
  using PopupOf = std::function<std::shared_ptr<tessaline::ide::CommandBarControl>(
      const Reference<css::container::XIndexContainer>& menu)>;
  using UrlOf = std::function<std::string(int index, const tessaline::ide::CommandBarControl& button)>;
  // popup_of decides from the opened menu whether there is a popup at all, and url_of gives each
  // button its command. This lets one class serve both the Basic IDE and Calc.
  Interceptor(PopupOf popup_of, UrlOf url_of) : popup_of_(std::move(popup_of)), url_of_(std::move(url_of)) {}

  css::ui::ContextMenuInterceptorAction SAL_CALL notifyContextMenuExecute(
      const css::ui::ContextMenuExecuteEvent& event) override {
    // The submenu's items are filled before the opened menu is touched, so a failure while reading
    // the bar leaves the menu as it was.
    try {
      Reference<css::container::XIndexContainer> menu = event.ActionTriggerContainer;
      Reference<css::lang::XMultiServiceFactory> factory(menu, UNO_QUERY);
      if (!menu.is() || !factory.is()) return css::ui::ContextMenuInterceptorAction_IGNORED;
      const auto popup = popup_of_(menu);
      // No popup for this menu: IGNORED lets the office show it unchanged.
      if (!popup) return css::ui::ContextMenuInterceptorAction_IGNORED;
      Reference<css::container::XIndexContainer> items(
          factory->createInstance("com.sun.star.ui.ActionTriggerContainer"), UNO_QUERY);
      const auto bar = popup->CommandBar();
      for (int i = 1; i <= bar->Count(); ++i) {
        const auto control = bar->Control(i);
        // The index is the button's place in the bar, counted even when buttons before it are left
        // out, so that the number in a cell command's URL still finds the same button in
        // CalcSession::Run.
        const std::string url = url_of_(i, *control);
        if (url.empty()) continue;
        // No separator at the very top of the submenu, even if its first button begins a group.
        if (control->BeginGroup() && items->getCount() > 0) Append(items, Separator(factory));
        Append(items, Trigger(factory, control->Caption(), url));
      }
      if (popup->BeginGroup()) Append(menu, Separator(factory));
      Reference<css::beans::XPropertySet> submenu = Trigger(factory, popup->Caption(), {});
      // SubContainer is what turns the entry into a submenu.
      submenu->setPropertyValue("SubContainer", Any(items));
      Append(menu, submenu);
      // Tells the office to show the menu with the changes made to it.
      return css::ui::ContextMenuInterceptorAction_EXECUTE_MODIFIED;
    } catch (const std::exception&) {
    } catch (const css::uno::Exception&) {
    }
    return css::ui::ContextMenuInterceptorAction_IGNORED;
  }

 private:
  PopupOf popup_of_;
  UrlOf url_of_;
};

// VBADSR's code window popup on the Basic IDE's context menu.
Reference<css::ui::XContextMenuInterceptor> BasicIdeInterceptor(const Reference<css::uno::XComponentContext>& context) {
  // The popup is fetched each time a menu opens, so the session is made at the first opening, not
  // when the interceptor is registered.
  return new Interceptor([context](const auto&) { return AddinSession::Get(context).ContextPopup(); },
                         [](int, const tessaline::ide::CommandBarControl& button) {
                           // The caption leads to the command and the command to its name in the
                           // URL, which AddinSession::Run turns back into the command. A button
                           // whose caption is in neither menu list gets an empty URL and is left
                           // out.
                           const std::optional<DesignerCommand> command = CommandOfCaption(button.Caption());
                           return command ? std::string(kProtocol) + std::string(CommandName(*command)) : std::string();
                         });
}

// XLZORVADSR's popup on Calc's cell menu (not on the menus of sheet tabs, rows or columns).
Reference<css::ui::XContextMenuInterceptor> CalcInterceptor(const Reference<css::uno::XComponentContext>& context,
                                                            const Reference<css::frame::XModel>& document) {
  // The interceptor is registered on the document's own controller. A strong reference to the
  // model could close a ring and keep a closed document alive.
  const css::uno::WeakReference<css::frame::XModel> weak_document(document);
  return new Interceptor(
      [context, weak_document](const Reference<css::container::XIndexContainer>& menu) {
        const Reference<css::frame::XModel> model = weak_document;
        // No popup when the document is gone or the menu is not the cell menu.
        if (!model.is() || !IsCellMenu(menu)) return std::shared_ptr<tessaline::ide::CommandBarControl>();
        return CalcSession::Get(context, model).Popup();
      },
      [](int index, const tessaline::ide::CommandBarControl&) {
        // Button 3 gets "vnd.tessaline.tintpress:CellCommand3", which CellCommandNumber reads back
        // as 3.
        return std::string(kProtocol) + std::string(kCellCommand) + std::to_string(index);
      });
}

// OnViewCreated: a Basic IDE view gets the interceptor (once per controller).
class ContextMenuJob : public cppu::WeakImplHelper2<css::task::XJob, css::lang::XServiceInfo> {
 public:
  explicit ContextMenuJob(Reference<css::uno::XComponentContext> context) : context_(std::move(context)) {}

  Any SAL_CALL execute(const Sequence<css::beans::NamedValue>& arguments) override {
    Reference<css::frame::XModel> model;
    Reference<css::frame::XFrame> frame;
    // The job's arguments are nested: the entry "Environment" holds a list of its own, with the
    // frame and the model among its values. Either may be missing and then stays null.
    for (const css::beans::NamedValue& argument : arguments) {
      if (argument.Name != "Environment") continue;
      Sequence<css::beans::NamedValue> environment;
      argument.Value >>= environment;
      for (const css::beans::NamedValue& value : environment) {
        if (value.Name == "Model") value.Value >>= model;
        if (value.Name == "Frame") value.Value >>= frame;
      }
    }
    // The frame's controller is preferred, as it belongs to the view that was just made; a model
    // may have several views and names only its current one. With neither there is nothing to
    // watch.
    Reference<css::frame::XController> controller = frame.is() ? frame->getController() : Reference<css::frame::XController>();
    if (!controller.is() && model.is()) controller = model->getCurrentController();
    if (!controller.is()) return {};
    // A view without the popup is better than an error while it opens, so failures of both
    // exception families end here.
    try {
      WatchController(context_, controller);
    } catch (const std::exception&) {
    } catch (const css::uno::Exception&) {
    }
    return {};
  }

  rtl::OUString SAL_CALL getImplementationName() override { return rtl::OUString::createFromAscii(kJobName); }
  sal_Bool SAL_CALL supportsService(const rtl::OUString& name) override { return cppu::supportsService(this, name); }
  Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override {
    const rtl::OUString name("com.sun.star.task.Job");
    return Sequence<rtl::OUString>(&name, 1);
  }

 private:
  Reference<css::uno::XComponentContext> context_;
};

// Takes only controllers that allow interception and show the Basic IDE or a spreadsheet, and
// leaves others alone. The list of watched controllers is shared by the job and by
// Dispatcher::initialize, which may both come with the same view.
void WatchController(const Reference<css::uno::XComponentContext>& context,
                     const Reference<css::frame::XController>& controller) {
  static std::mutex mutex;
  // Held weakly, so a closed IDE's controller goes; compared by identity.
  static std::vector<css::uno::WeakReference<css::uno::XInterface>> watched;
  Reference<css::ui::XContextMenuInterception> interception(controller, UNO_QUERY);
  if (!interception.is()) return;
  const Reference<css::frame::XModel> model = controller->getModel();
  const bool basic_ide = IsBasicIde(model);
  if (!basic_ide && !IsCalc(model)) return;
  // UNO promises equal pointers for one object only when both are queried for XInterface, so this
  // form is both stored and compared.
  const Reference<css::uno::XInterface> identity(controller, UNO_QUERY);
  // Held over the search, the new entry and the registration, so that two calls for one controller
  // cannot both register. The mutex is not recursive: nothing called below may lead back into
  // WatchController on the same thread.
  std::lock_guard lock(mutex);
  // Drops the entries of closed views, so the list does not grow with each view ever opened.
  std::erase_if(watched, [](const auto& weak) { return !Reference<css::uno::XInterface>(weak).is(); });
  for (const auto& weak : watched) {
    if (Reference<css::uno::XInterface>(weak) == identity) return;
  }
  watched.emplace_back(identity);
  if (basic_ide) {
    interception->registerContextMenuInterceptor(BasicIdeInterceptor(context));
  } else {
    // The add-in connects with the first Calc view.
    CalcSession::Get(context, model);
    // The session was made just above, so the popup is there before the first context menu asks
    // for it.
    interception->registerContextMenuInterceptor(CalcInterceptor(context, model));
  }
}

// Dispatcher inherits XInterface along several interfaces, so a direct conversion would be
// ambiguous; the cast to OWeakObject names one path. CreateJob does the same.
Reference<css::uno::XInterface> SAL_CALL CreateDispatcher(const Reference<css::uno::XComponentContext>& context) {
  return static_cast<cppu::OWeakObject*>(new Dispatcher(context));
}

Reference<css::uno::XInterface> SAL_CALL CreateJob(const Reference<css::uno::XComponentContext>& context) {
  return static_cast<cppu::OWeakObject*>(new ContextMenuJob(context));
}

}  // namespace
}  // namespace tintpress::office

extern "C" {

// Names the C++ binding the library was built with, so that the office's loader knows how to call
// its objects.
SAL_DLLPUBLIC_EXPORT void SAL_CALL component_getImplementationEnvironment(const char** environment_type,
                                                                          uno_Environment**) {
  *environment_type = CPPU_CURRENT_LANGUAGE_BINDING_NAME;
}

// Called by the office's loader with an implementation name; an unknown name gives null.
SAL_DLLPUBLIC_EXPORT void* SAL_CALL component_getFactory(const char* implementation, void*, void*) {
  using namespace tintpress::office;
  css::uno::Reference<css::lang::XSingleComponentFactory> factory;
  const rtl::OUString name = rtl::OUString::createFromAscii(implementation);
  if (name.equalsAscii(kHandlerName)) {
    const rtl::OUString service("com.sun.star.frame.ProtocolHandler");
    // The factory calls CreateDispatcher for each instance asked for, so each handler has a frame_
    // of its own.
    factory = cppu::createSingleComponentFactory(CreateDispatcher, name, css::uno::Sequence<rtl::OUString>(&service, 1));
  } else if (name.equalsAscii(kJobName)) {
    const rtl::OUString service("com.sun.star.task.Job");
    factory = cppu::createSingleComponentFactory(CreateJob, name, css::uno::Sequence<rtl::OUString>(&service, 1));
  }
  if (!factory.is()) return nullptr;
  // The pointer goes out raw and the caller takes over this reference. Without it the local
  // Reference would release the factory on return and leave the caller with a dead object.
  factory->acquire();
  return factory.get();
}

}  // extern "C"
