#pragma once
// One component of a project (a module, class, form, user control or designer).

#include <string>

namespace tessaline::ide {

class CodeModule;

class VBComponent {
 public:
  virtual ~VBComponent() = default;
  virtual std::string Name() const = 0;
  // Throws IdeError when the component's code cannot be read (its file is missing, say).
  virtual ide::CodeModule& CodeModule() = 0;
};

}  // namespace tessaline::ide
