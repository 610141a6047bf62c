#pragma once
// The components of a project, in the project's order.

#include <string_view>

namespace tessaline::ide {

class VBComponent;

class VBComponents {
 public:
  virtual ~VBComponents() = default;
  virtual int Count() const = 0;
  // By 1-based index; throws IdeError (kSubscriptOutOfRange) outside 1..Count().
  virtual VBComponent& Item(int index) = 0;
  // By name, ignoring the case of ASCII letters as the environment's collections do; throws
  // IdeError (kSubscriptOutOfRange) for a name that no component has.
  virtual VBComponent& Item(std::string_view name) = 0;
};

}  // namespace tessaline::ide
