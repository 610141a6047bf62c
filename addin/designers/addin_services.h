#pragma once
// What the host of an IDE add-in does for its commands that leave the add-in: the dialogs, the
// print-out and the clipboard. The VB6 session does them in its own process; inside the office
// the extension hands them to the `tintpress` program or to the office's clipboard.

#include <string>

namespace tintpress {

class AddinServices {
 public:
  virtual ~AddinServices() = default;
  // Each throws on failure (std::exception); the designer traps it.
  virtual void ShowSettings() = 0;
  virtual void ShowAbout() = 0;
  // `code` is prepared already (re-indented when "Beautyfy" is set); `project` heads the pages
  // when "HeaderState" is "1".
  virtual void PrintCode(const std::string& code, const std::string& project) = 0;
  virtual void StringToClipboard(const std::string& text) = 0;
};

}  // namespace tintpress
