#include "input_box.h"

#include <com/sun/star/awt/PushButtonType.hpp>
#include <com/sun/star/awt/Toolkit.hpp>
#include <com/sun/star/awt/XControl.hpp>
#include <com/sun/star/awt/XControlContainer.hpp>
#include <com/sun/star/awt/XDialog.hpp>
#include <com/sun/star/awt/XToolkit.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>

#include "tessaline/office/uno_strings.h"

namespace tintpress::office {

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;
using tessaline::office::ToOUString;
using tessaline::office::ToUtf8;

namespace {

// A control of the dialog's model at x, y with width w and height h (dialog units).
Reference<css::beans::XPropertySet> AddControl(const Reference<css::lang::XMultiServiceFactory>& dialog_model,
                                               const char* service, const char* name, sal_Int32 x, sal_Int32 y,
                                               sal_Int32 w, sal_Int32 h) {
  Reference<css::beans::XPropertySet> control(dialog_model->createInstance(rtl::OUString::createFromAscii(service)),
                                              UNO_QUERY_THROW);
  control->setPropertyValue("PositionX", Any(x));
  control->setPropertyValue("PositionY", Any(y));
  control->setPropertyValue("Width", Any(w));
  control->setPropertyValue("Height", Any(h));
  Reference<css::container::XNameContainer>(dialog_model, UNO_QUERY_THROW)
      ->insertByName(rtl::OUString::createFromAscii(name), Any(control));
  return control;
}

}  // namespace

std::optional<std::string> OfficeInputBox(const Reference<css::uno::XComponentContext>& context, std::string_view prompt,
                                          std::string_view title, std::string_view proposal) {
  const auto manager = context->getServiceManager();
  Reference<css::beans::XPropertySet> model(
      manager->createInstanceWithContext("com.sun.star.awt.UnoControlDialogModel", context), UNO_QUERY_THROW);
  model->setPropertyValue("Width", Any(sal_Int32(240)));
  model->setPropertyValue("Height", Any(sal_Int32(72)));
  model->setPropertyValue("Title", Any(ToOUString(title)));
  const Reference<css::lang::XMultiServiceFactory> factory(model, UNO_QUERY_THROW);
  const auto label = AddControl(factory, "com.sun.star.awt.UnoControlFixedTextModel", "Prompt", 6, 6, 228, 20);
  label->setPropertyValue("Label", Any(ToOUString(prompt)));
  label->setPropertyValue("MultiLine", Any(true));
  const auto edit = AddControl(factory, "com.sun.star.awt.UnoControlEditModel", "Answer", 6, 30, 228, 14);
  edit->setPropertyValue("Text", Any(ToOUString(proposal)));
  const auto ok = AddControl(factory, "com.sun.star.awt.UnoControlButtonModel", "OK", 128, 52, 50, 14);
  ok->setPropertyValue("Label", Any(rtl::OUString("OK")));
  ok->setPropertyValue("PushButtonType", Any(sal_Int16(css::awt::PushButtonType_OK)));
  ok->setPropertyValue("DefaultButton", Any(true));
  const auto cancel = AddControl(factory, "com.sun.star.awt.UnoControlButtonModel", "Cancel", 184, 52, 50, 14);
  cancel->setPropertyValue("Label", Any(ToOUString("Abbrechen")));
  cancel->setPropertyValue("PushButtonType", Any(sal_Int16(css::awt::PushButtonType_CANCEL)));

  Reference<css::awt::XControl> dialog(manager->createInstanceWithContext("com.sun.star.awt.UnoControlDialog", context),
                                       UNO_QUERY_THROW);
  dialog->setModel(Reference<css::awt::XControlModel>(model, UNO_QUERY_THROW));
  dialog->createPeer(Reference<css::awt::XToolkit>(css::awt::Toolkit::create(context), UNO_QUERY_THROW), nullptr);
  const sal_Int16 result = Reference<css::awt::XDialog>(dialog, UNO_QUERY_THROW)->execute();
  rtl::OUString answer;
  edit->getPropertyValue("Text") >>= answer;
  Reference<css::lang::XComponent>(dialog, UNO_QUERY_THROW)->dispose();
  if (result != 1) return std::nullopt;
  return ToUtf8(answer);
}

}  // namespace tintpress::office
