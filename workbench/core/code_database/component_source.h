#pragma once
// What a code database reads of an IDE access object (the VBA editor's CVBAConnection, the
// connector's CVBConnection, a code host): the number of components of the active project,
// and the name and code of component i (from 1). Errors are whatever the object raises.

#include <concepts>
#include <cstdint>
#include <string>

namespace tessaline::workbench::code_database {

class ComponentSource {
 public:
  virtual ~ComponentSource() = default;
  virtual int GetComponents() = 0;
  virtual std::string GetComponentName(std::int32_t item) = 0;
  virtual std::string GetComponentCode(std::int32_t item) = 0;
};

// Any object with those three members (GetComponentCode may take a variant made from an
// index), used through a reference that must outlive the adapter.
template <class Access>
class ComponentSourceOf final : public ComponentSource {
 public:
  explicit ComponentSourceOf(Access& access) : access_(access) {}
  int GetComponents() override { return access_.GetComponents(); }
  std::string GetComponentName(std::int32_t item) override { return access_.GetComponentName(item); }
  std::string GetComponentCode(std::int32_t item) override { return access_.GetComponentCode(item); }

 private:
  Access& access_;
};

template <class Access>
concept ComponentAccess = !std::derived_from<Access, ComponentSource> && requires(Access& a, std::int32_t i) {
  { a.GetComponents() } -> std::convertible_to<int>;
  { a.GetComponentName(i) } -> std::convertible_to<std::string>;
  { a.GetComponentCode(i) } -> std::convertible_to<std::string>;
};

}  // namespace tessaline::workbench::code_database
