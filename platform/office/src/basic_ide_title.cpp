// The module the Basic IDE shows. No interface of its model or controller says; its status
// title ".uno:StatusGetTitle" does, as "document.library.module.procedure".
#include <chrono>
#include <condition_variable>
#include <mutex>

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/FeatureStateEvent.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatch.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XFrames.hpp>
#include <com/sun/star/frame/XStatusListener.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/util/URL.hpp>
#include <com/sun/star/util/URLTransformer.hpp>
#include <cppuhelper/implbase1.hxx>
#include <rtl/ref.hxx>

#include "office_documents.h"

namespace tessaline::office {

std::string ModuleOfBasicIdeTitle(std::string_view status_title, std::string_view document_title,
                                  std::string_view library) {
  const std::string prefix = std::string(document_title) + "." + std::string(library) + ".";
  if (document_title.empty() || library.empty() || !status_title.starts_with(prefix)) return {};
  const std::string_view rest = status_title.substr(prefix.size());
  return std::string(rest.substr(0, rest.find('.')));
}

namespace detail {
namespace {

using css::uno::UNO_QUERY;

// Takes the first state the dispatch reports.
class TitleListener : public cppu::WeakImplHelper1<css::frame::XStatusListener> {
 public:
  void SAL_CALL statusChanged(const css::frame::FeatureStateEvent& event) override {
    rtl::OUString text;
    event.State >>= text;
    std::lock_guard lock(mutex_);
    title_ = ToUtf8(text);
    told_ = true;
    changed_.notify_all();
  }
  void SAL_CALL disposing(const css::lang::EventObject&) override {}

  std::string Wait(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, limit, [this] { return told_; });
    return title_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool told_ = false;
  std::string title_;
};

Reference<css::frame::XFrame> BasicIdeFrame(const Reference<css::frame::XDesktop2>& desktop) {
  Reference<css::container::XIndexAccess> frames(desktop->getFrames(), UNO_QUERY);
  if (!frames.is()) return {};
  for (sal_Int32 i = 0; i < frames->getCount(); ++i) {
    Reference<css::frame::XFrame> frame(frames->getByIndex(i), UNO_QUERY);
    if (!frame.is()) continue;
    Reference<css::frame::XController> controller = frame->getController();
    if (!controller.is()) continue;
    Reference<css::lang::XServiceInfo> model(controller->getModel(), UNO_QUERY);
    if (model.is() && model->supportsService("com.sun.star.script.BasicIDE")) return frame;
  }
  return {};
}

}  // namespace

std::string BasicIdeModule(const Reference<css::uno::XComponentContext>& office,
                           const Reference<css::frame::XDesktop2>& desktop, const Reference<css::frame::XModel>& document,
                           const std::string& library) {
  try {
    const Reference<css::frame::XFrame> frame = BasicIdeFrame(desktop);
    if (!frame.is()) return {};
    Reference<css::frame::XDispatchProvider> provider(frame, UNO_QUERY);
    Reference<css::frame::XTitle> title(document, UNO_QUERY);
    if (!provider.is() || !title.is()) return {};
    css::util::URL url;
    url.Complete = ".uno:StatusGetTitle";
    css::util::URLTransformer::create(office)->parseStrict(url);
    Reference<css::frame::XDispatch> dispatch = provider->queryDispatch(url, "", 0);
    if (!dispatch.is()) return {};
    rtl::Reference<TitleListener> listener(new TitleListener);
    const Reference<css::frame::XStatusListener> as_listener(listener.get());
    dispatch->addStatusListener(as_listener, url);
    const std::string status = listener->Wait(std::chrono::milliseconds(300));
    dispatch->removeStatusListener(as_listener, url);
    // The IDE names the document by its title; a read-only one's title may carry a note, so
    // its file name is tried too.
    std::string module = ModuleOfBasicIdeTitle(status, ToUtf8(title->getTitle()), library);
    if (module.empty()) module = ModuleOfBasicIdeTitle(status, DocumentName(document), library);
    return module;
  } catch (const css::uno::Exception&) {
    return {};
  }
}

}  // namespace detail
}  // namespace tessaline::office
