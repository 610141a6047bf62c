// Any bytes as the XML of a code source: the three readers either fill records or throw
// CodeSourceError, never anything else; the collections and the provider menu take whatever
// they read; and the providers read write back into a "servers.xml" that reads the same again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/code_sources/records.h"
#include "core/code_sources/servers_file.h"
#include "core/code_sources/xml_readers.h"

namespace cs = tessaline::workbench::code_sources;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  try {
    const std::vector<cs::xmlProvider> providers = cs::ReadProviders(xml);
    (void)cs::CollectProviders(providers);
    (void)cs::ProviderMenu(providers, cs::MakerRoot());
    const std::string saved = cs::WriteServersXml(providers);
    if (cs::ReadProviders(saved) != providers) std::abort();
  } catch (const cs::CodeSourceError&) {
  }
  try {
    (void)cs::CollectSources(cs::ReadSources(xml));
  } catch (const cs::CodeSourceError&) {
  }
  try {
    (void)cs::CollectItems(cs::ReadItems(xml));
  } catch (const cs::CodeSourceError&) {
  }
  return 0;
}
