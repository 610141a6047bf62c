#pragma once
// The environment's menu bars and context menus. This is the point where the command-bar
// model (find a bar by index or caption, add temporary popups and buttons, their click events)
// attaches; the code-reading clients need none of it.

namespace tessaline::ide {

class CommandBars {
 public:
  virtual ~CommandBars() = default;
};

}  // namespace tessaline::ide
