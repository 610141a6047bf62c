/*
 * Turns parsed record vectors into keyed lists, where the first record under a key wins and later
 * ones leave only their name. Keys are matched by the ASCII-only comparison here.
 */
#include "core/code_sources/records.h"

namespace tessaline::workbench::code_sources {

bool SameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Bytes outside A to Z stay as they are, so "Demo" matches "DEMO" but "Ä" does not match "ä".
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

KeyedList<xmlSource> CollectSources(const std::vector<xmlSource>& sources) {
  KeyedList<xmlSource> list;
  for (const xmlSource& source : sources) list.Insert(source.FriendlyName, source);
  return list;
}

KeyedList<xmlCode> CollectItems(const std::vector<xmlCode>& items) {
  KeyedList<xmlCode> list;
  for (const xmlCode& item : items) list.Insert(item.Name, item);
  return list;
}

KeyedList<xmlProvider> CollectProviders(const std::vector<xmlProvider>& providers) {
  KeyedList<xmlProvider> list;
  for (const xmlProvider& provider : providers) list.Insert(provider.Name, provider);
  return list;
}

}  // namespace tessaline::workbench::code_sources
