/*
 * Runs Basic functions inside the office from source text given by the caller. Construction stores
 * the source as a module in a new application library and gets a script provider; each call then
 * finds a function of that module by URI and invokes it. The library lives as long as the object,
 * whose destructor removes it.
 */
#include "office_basic.h"

#include <unistd.h>

#include <cstdint>

#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/script/provider/XScript.hpp>
#include <com/sun/star/script/provider/XScriptProviderFactory.hpp>

#include "tessaline/office/uno_client.h"
#include "tessaline/office/uno_strings.h"

namespace tessaline::office {

using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY_THROW;

OfficeBasicModule::OfficeBasicModule(const Reference<css::uno::XComponentContext>& office, std::string_view source) {
  // Unique within the process too (no two live modules share an address), for several readers
  // at once.
  library_ = "TessalineRange_" + std::to_string(getpid()) + "_" +
             std::to_string(reinterpret_cast<std::uintptr_t>(this));
  try {
    const auto factory = office->getServiceManager();
    libraries_.set(factory->createInstanceWithContext("com.sun.star.script.ApplicationScriptLibraryContainer", office),
                   UNO_QUERY_THROW);
    const rtl::OUString name = ToOUString(library_);
    // Process ids and addresses can recur, and createLibrary throws when the name is already
    // taken.
    if (libraries_->hasByName(name)) libraries_->removeLibrary(name);
    Reference<css::container::XNameContainer> library(libraries_->createLibrary(name), UNO_QUERY_THROW);
    // The module name must match the ".Reader." in the URI that Call builds.
    library->insertByName("Reader", Any(ToOUString(source)));
    Reference<css::script::provider::XScriptProviderFactory> providers(
        factory->createInstanceWithContext("com.sun.star.script.provider.MasterScriptProviderFactory", office),
        UNO_QUERY_THROW);
    scripts_.set(providers->createScriptProvider(Any(rtl::OUString())), UNO_QUERY_THROW);
  } catch (const css::uno::Exception& e) {
    // UNO_QUERY_THROW makes a missing service or interface end up here too, so callers see one
    // error type.
    throw OfficeError("the office's Basic is not available: " + ToUtf8(e.Message));
  }
}

OfficeBasicModule::~OfficeBasicModule() {
  try {
    if (libraries_.is()) libraries_->removeLibrary(ToOUString(library_));
  } catch (const css::uno::Exception&) {
    // An office that is gone has no library left either.
  }
}

Any OfficeBasicModule::Call(std::string_view function, const Sequence<Any>& arguments) const {
  const std::string uri = "vnd.sun.star.script:" + library_ + ".Reader." + std::string(function) +
                          "?language=Basic&location=application";
  // UNO exceptions from finding or running the function pass to the caller unchanged, unlike those
  // of the constructor. Only the function's result is returned; values written back to its
  // arguments are dropped.
  const Reference<css::script::provider::XScript> script = scripts_->getScript(ToOUString(uri));
  Sequence<sal_Int16> out_indexes;
  Sequence<Any> out_values;
  return script->invoke(arguments, out_indexes, out_values);
}

}  // namespace tessaline::office
