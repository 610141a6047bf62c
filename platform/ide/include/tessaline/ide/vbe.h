#pragma once
// The extensibility root of a development environment: what an add-in is handed when it is
// connected, and all that a client reads code through. The objects it hands out live as long
// as it does. Not thread-safe: one thread uses an environment at a time.

#include <string>

namespace tessaline::ide {

class CodePane;
class CommandBars;
class VBProject;

class VBE {
 public:
  virtual ~VBE() = default;
  virtual std::string Name() const = 0;
  // Nothing (nullptr) when no project is open.
  virtual VBProject* ActiveVBProject() = 0;
  // Nothing when no code window is open.
  virtual CodePane* ActiveCodePane() = 0;
  // Nothing when the environment offers no menus to add to.
  virtual ide::CommandBars* CommandBars() { return nullptr; }
};

}  // namespace tessaline::ide
