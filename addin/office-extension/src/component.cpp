// The extension's UNO component: the protocol handler that receives the add-in's command URLs
// and the job that puts the context-menu interceptor on each Basic IDE view.
#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexContainer.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatch.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XInitialization.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/lang/XSingleComponentFactory.hpp>
#include <com/sun/star/registry/XRegistryKey.hpp>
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

#include <mutex>
#include <set>

#include "addin_session.h"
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

constexpr const char* kHandlerName = "org.tessaline.tintpress.ProtocolHandler";
constexpr const char* kJobName = "org.tessaline.tintpress.ContextMenuJob";

// The office writes access keys with "~" where the IDEs write "&".
rtl::OUString MenuText(std::string caption) {
  for (char& c : caption) {
    if (c == '&') c = '~';
  }
  return ToOUString(caption);
}

std::optional<DesignerCommand> CommandOfCaption(std::string_view caption) {
  for (const auto items : {MainMenuItems(), VbaContextItems()}) {
    for (const MenuItem& item : items) {
      if (item.caption == caption) return item.command;
    }
  }
  return std::nullopt;
}

bool IsBasicIde(const Reference<css::frame::XModel>& model) {
  Reference<css::lang::XServiceInfo> info(model, UNO_QUERY);
  return info.is() && info->supportsService("com.sun.star.script.BasicIDE");
}

// Puts the context-menu interceptor on a Basic IDE's controller unless it has it already.
void WatchController(const Reference<css::uno::XComponentContext>& context,
                     const Reference<css::frame::XController>& controller);

class Dispatcher : public cppu::WeakImplHelper4<css::frame::XDispatchProvider, css::frame::XDispatch,
                                                css::lang::XInitialization, css::lang::XServiceInfo> {
 public:
  explicit Dispatcher(Reference<css::uno::XComponentContext> context) : context_(std::move(context)) {}

  void SAL_CALL initialize(const Sequence<Any>& arguments) override {
    for (const Any& argument : arguments) {
      Reference<css::frame::XFrame> frame(argument, UNO_QUERY);
      if (frame.is()) frame_ = frame;
    }
    // The Tools menu's entries bring the handler to the IDE's frame: its view gets the
    // context menu too, should the view have been made before the extension was there.
    if (frame_.is() && frame_->getController().is() && IsBasicIde(frame_->getController()->getModel())) {
      WatchController(context_, frame_->getController());
    }
  }
  Reference<css::frame::XDispatch> SAL_CALL queryDispatch(const css::util::URL& url, const rtl::OUString&,
                                                          sal_Int32) override {
    if (url.Protocol == ToOUString(kProtocol)) return this;
    return {};
  }
  Sequence<Reference<css::frame::XDispatch>> SAL_CALL
  queryDispatches(const Sequence<css::frame::DispatchDescriptor>& requests) override {
    Sequence<Reference<css::frame::XDispatch>> result(requests.getLength());
    for (sal_Int32 i = 0; i < requests.getLength(); ++i) {
      result[i] = queryDispatch(requests[i].FeatureURL, requests[i].FrameName, requests[i].SearchFlags);
    }
    return result;
  }
  void SAL_CALL dispatch(const css::util::URL& url, const Sequence<css::beans::PropertyValue>&) override {
    try {
      AddinSession::Get(context_).Run(ToUtf8(url.Path), frame_);
    } catch (const std::exception&) {
      // The add-in's commands end quietly.
    }
  }
  void SAL_CALL addStatusListener(const Reference<css::frame::XStatusListener>&, const css::util::URL&) override {}
  void SAL_CALL removeStatusListener(const Reference<css::frame::XStatusListener>&, const css::util::URL&) override {}

  rtl::OUString SAL_CALL getImplementationName() override { return rtl::OUString::createFromAscii(kHandlerName); }
  sal_Bool SAL_CALL supportsService(const rtl::OUString& name) override { return cppu::supportsService(this, name); }
  Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override {
    const rtl::OUString name("com.sun.star.frame.ProtocolHandler");
    return Sequence<rtl::OUString>(&name, 1);
  }

 private:
  Reference<css::uno::XComponentContext> context_;
  Reference<css::frame::XFrame> frame_;
};

// Adds the add-in's "&Tessaline" popup, as the in-memory code window menu holds it, to the
// Basic IDE's context menu.
class Interceptor : public cppu::WeakImplHelper1<css::ui::XContextMenuInterceptor> {
 public:
  explicit Interceptor(Reference<css::uno::XComponentContext> context) : context_(std::move(context)) {}

  css::ui::ContextMenuInterceptorAction SAL_CALL notifyContextMenuExecute(
      const css::ui::ContextMenuExecuteEvent& event) override {
    try {
      const auto popup = AddinSession::Get(context_).ContextPopup();
      Reference<css::container::XIndexContainer> menu = event.ActionTriggerContainer;
      Reference<css::lang::XMultiServiceFactory> factory(menu, UNO_QUERY);
      if (!popup || !menu.is() || !factory.is()) return css::ui::ContextMenuInterceptorAction_IGNORED;
      Reference<css::container::XIndexContainer> items(
          factory->createInstance("com.sun.star.ui.ActionTriggerContainer"), UNO_QUERY);
      const auto bar = popup->CommandBar();
      for (int i = 1; i <= bar->Count(); ++i) {
        const auto control = bar->Control(i);
        const std::optional<DesignerCommand> command = CommandOfCaption(control->Caption());
        if (!command) continue;
        if (control->BeginGroup() && items->getCount() > 0) Append(items, Separator(factory));
        Append(items, Trigger(factory, control->Caption(), std::string(kProtocol) + std::string(CommandName(*command))));
      }
      if (popup->BeginGroup()) Append(menu, Separator(factory));
      Reference<css::beans::XPropertySet> submenu = Trigger(factory, popup->Caption(), {});
      submenu->setPropertyValue("SubContainer", Any(items));
      Append(menu, submenu);
      return css::ui::ContextMenuInterceptorAction_EXECUTE_MODIFIED;
    } catch (const std::exception&) {
    } catch (const css::uno::Exception&) {
    }
    return css::ui::ContextMenuInterceptorAction_IGNORED;
  }

 private:
  static void Append(const Reference<css::container::XIndexContainer>& menu,
                     const Reference<css::beans::XPropertySet>& item) {
    menu->insertByIndex(menu->getCount(), Any(item));
  }
  static Reference<css::beans::XPropertySet> Separator(const Reference<css::lang::XMultiServiceFactory>& factory) {
    return Reference<css::beans::XPropertySet>(factory->createInstance("com.sun.star.ui.ActionTriggerSeparator"),
                                               UNO_QUERY);
  }
  static Reference<css::beans::XPropertySet> Trigger(const Reference<css::lang::XMultiServiceFactory>& factory,
                                                     const std::string& caption, const std::string& url) {
    Reference<css::beans::XPropertySet> item(factory->createInstance("com.sun.star.ui.ActionTrigger"), UNO_QUERY);
    item->setPropertyValue("Text", Any(MenuText(caption)));
    if (!url.empty()) item->setPropertyValue("CommandURL", Any(ToOUString(url)));
    return item;
  }

  Reference<css::uno::XComponentContext> context_;
};

// OnViewCreated: a Basic IDE view gets the interceptor (once per controller).
class ContextMenuJob : public cppu::WeakImplHelper2<css::task::XJob, css::lang::XServiceInfo> {
 public:
  explicit ContextMenuJob(Reference<css::uno::XComponentContext> context) : context_(std::move(context)) {}

  Any SAL_CALL execute(const Sequence<css::beans::NamedValue>& arguments) override {
    Reference<css::frame::XModel> model;
    Reference<css::frame::XFrame> frame;
    for (const css::beans::NamedValue& argument : arguments) {
      if (argument.Name != "Environment") continue;
      Sequence<css::beans::NamedValue> environment;
      argument.Value >>= environment;
      for (const css::beans::NamedValue& value : environment) {
        if (value.Name == "Model") value.Value >>= model;
        if (value.Name == "Frame") value.Value >>= frame;
      }
    }
    Reference<css::frame::XController> controller = frame.is() ? frame->getController() : Reference<css::frame::XController>();
    if (!controller.is() && model.is()) controller = model->getCurrentController();
    if (!controller.is() || !IsBasicIde(controller->getModel())) return {};
    WatchController(context_, controller);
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

void WatchController(const Reference<css::uno::XComponentContext>& context,
                     const Reference<css::frame::XController>& controller) {
  static std::mutex mutex;
  // Controllers are compared by identity; the set keeps them, so an address is never reused.
  static std::set<Reference<css::uno::XInterface>> watched;
  Reference<css::ui::XContextMenuInterception> interception(controller, UNO_QUERY);
  if (!interception.is()) return;
  const Reference<css::uno::XInterface> identity(controller, UNO_QUERY);
  std::lock_guard lock(mutex);
  if (!watched.insert(identity).second) return;
  interception->registerContextMenuInterceptor(new Interceptor(context));
}

Reference<css::uno::XInterface> SAL_CALL CreateDispatcher(const Reference<css::uno::XComponentContext>& context) {
  return static_cast<cppu::OWeakObject*>(new Dispatcher(context));
}

Reference<css::uno::XInterface> SAL_CALL CreateJob(const Reference<css::uno::XComponentContext>& context) {
  return static_cast<cppu::OWeakObject*>(new ContextMenuJob(context));
}

}  // namespace
}  // namespace tintpress::office

extern "C" {

SAL_DLLPUBLIC_EXPORT void SAL_CALL component_getImplementationEnvironment(const char** environment_type,
                                                                          uno_Environment**) {
  *environment_type = CPPU_CURRENT_LANGUAGE_BINDING_NAME;
}

SAL_DLLPUBLIC_EXPORT void* SAL_CALL component_getFactory(const char* implementation, void*, void*) {
  using namespace tintpress::office;
  css::uno::Reference<css::lang::XSingleComponentFactory> factory;
  const rtl::OUString name = rtl::OUString::createFromAscii(implementation);
  if (name.equalsAscii(kHandlerName)) {
    const rtl::OUString service("com.sun.star.frame.ProtocolHandler");
    factory = cppu::createSingleComponentFactory(CreateDispatcher, name, css::uno::Sequence<rtl::OUString>(&service, 1));
  } else if (name.equalsAscii(kJobName)) {
    const rtl::OUString service("com.sun.star.task.Job");
    factory = cppu::createSingleComponentFactory(CreateJob, name, css::uno::Sequence<rtl::OUString>(&service, 1));
  }
  if (!factory.is()) return nullptr;
  factory->acquire();
  return factory.get();
}

}  // extern "C"
