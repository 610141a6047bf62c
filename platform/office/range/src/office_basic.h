#pragma once
// A Basic module placed in the office's application library container for as long as the
// object lives (a library named after this process, so that clients do not meet), whose
// functions run inside the office.

#include <string>
#include <string_view>

#include <com/sun/star/script/XLibraryContainer.hpp>
#include <com/sun/star/script/provider/XScriptProvider.hpp>
#include <com/sun/star/uno/Any.hxx>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/Sequence.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

namespace tessaline::office {

namespace css = ::com::sun::star;

std::string_view RangeReaderBasic();

class OfficeBasicModule {
 public:
  // Throws OfficeError when the office refuses the library.
  OfficeBasicModule(const css::uno::Reference<css::uno::XComponentContext>& office, std::string_view source);
  OfficeBasicModule(const OfficeBasicModule&) = delete;
  OfficeBasicModule& operator=(const OfficeBasicModule&) = delete;
  ~OfficeBasicModule();

  // Throws css::uno::Exception as the office raises it.
  css::uno::Any Call(std::string_view function, const css::uno::Sequence<css::uno::Any>& arguments) const;

 private:
  css::uno::Reference<css::script::XLibraryContainer> libraries_;
  css::uno::Reference<css::script::provider::XScriptProvider> scripts_;
  std::string library_;
};

}  // namespace tessaline::office
