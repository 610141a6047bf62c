#pragma once
// A project open in the environment.

#include <string>

namespace tessaline::ide {

class VBComponents;

class VBProject {
 public:
  virtual ~VBProject() = default;
  virtual std::string Name() const = 0;
  // The full path of the project's file; empty for a project never saved.
  virtual std::string FileName() const = 0;
  virtual ide::VBComponents& VBComponents() = 0;
};

}  // namespace tessaline::ide
