#pragma once
// What the add-ins' commands hand to the office process: the dialogs and the print-out go to
// the `tintpress` program (Qt never loads into the office), the snippets and tables to the
// office's clipboard.

#include <string>

#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

#include "designers/addin_services.h"
#include "office_clipboard.h"
#include "tintpress_process.h"

namespace tintpress::office {

class OfficeServices : public AddinServices {
 public:
  explicit OfficeServices(const css::uno::Reference<css::uno::XComponentContext>& context) : clipboard_(context) {}
  void ShowSettings() override { StartTintpress({"settings"}); }
  void ShowAbout() override { StartTintpress({"about"}); }
  void PrintCode(const std::string& code, const std::string& project) override {
    StartTintpress({"print", "--prepared", "--project", project, "-"}, code);
  }
  void StringToClipboard(const std::string& text) override { clipboard_.SetText(text); }

 private:
  OfficeClipboard clipboard_;
};

}  // namespace tintpress::office
