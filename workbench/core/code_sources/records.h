#pragma once
// The records of the XML code sources (providers, their source lists, the code items) and the
// keyed collection the windows keep them in. Every text is UTF-8.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline::workbench::code_sources {

// Failures of the code sources: unreadable documents, files that cannot be loaded or saved.
class CodeSourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The message the windows show for a "servers.xml" or local item file that cannot be loaded.
inline constexpr std::string_view kSourcesNotFound = "XML-Datenquellen nicht gefunden";

// One entry of "servers.xml".
struct xmlProvider {
  std::string Name;
  std::string Favorite;  // "1" or "0"
  std::string Description;
  std::string Path;  // the provider's address

  bool operator==(const xmlProvider&) const = default;
};

// One source offered by a provider.
struct xmlSource {
  std::string Address;
  std::string Author;
  std::string Link;
  std::string Description;
  std::string Category;
  std::string CodeType;
  std::string FriendlyName;

  bool operator==(const xmlSource&) const = default;
};

// One code item of a source or a local file.
struct xmlCode {
  std::string Author;
  std::string Code;
  std::string Language;    // the value of the CODE element's first attribute
  std::string Executable;  // the value of its second attribute; "1" when it may be run
  std::string CodeType;
  std::string Description;
  std::string Name;

  bool operator==(const xmlCode&) const = default;
};

// True when the two keys are equal apart from the case of ASCII letters (the keys of the
// collections are compared that way).
bool SameKey(std::string_view a, std::string_view b);

// An ordered collection keyed by name: a second entry under a key already present is not
// taken, but its name is still listed (the list boxes show every name offered).
template <class T>
class KeyedList {
 public:
  // Adds the entry unless its key is present; returns whether it was added. The name goes
  // into Names() either way.
  bool Insert(const std::string& key, T value) {
    names_.push_back(key);
    if (Find(key)) return false;
    keys_.push_back(key);
    items_.push_back(std::move(value));
    return true;
  }
  const T* Find(std::string_view key) const {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      if (SameKey(keys_[i], key)) return &items_[i];
    }
    return nullptr;
  }
  T* Find(std::string_view key) {
    return const_cast<T*>(static_cast<const KeyedList&>(*this).Find(key));
  }
  bool Remove(std::string_view key) {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      if (SameKey(keys_[i], key)) {
        keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(i));
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    }
    return false;
  }
  void Clear() {
    names_.clear();
    keys_.clear();
    items_.clear();
  }
  // Every name offered, in order, duplicates included.
  const std::vector<std::string>& Names() const { return names_; }
  // The entries taken, in order.
  const std::vector<T>& Items() const { return items_; }
  std::size_t size() const { return items_.size(); }

 private:
  std::vector<std::string> names_;
  std::vector<std::string> keys_;
  std::vector<T> items_;
};

// The collections as the windows fill them: sources keyed by FriendlyName, items and
// providers by Name.
KeyedList<xmlSource> CollectSources(const std::vector<xmlSource>& sources);
KeyedList<xmlCode> CollectItems(const std::vector<xmlCode>& items);
KeyedList<xmlProvider> CollectProviders(const std::vector<xmlProvider>& providers);

}  // namespace tessaline::workbench::code_sources
