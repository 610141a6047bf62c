#pragma once
// Calc as the spreadsheet program of XLZORVADSR, over UNO: a document's view gives the
// selection (read in bulk), the active sheet and the workbook's file; the "Cell" bar lives in
// memory, where the office extension renders it into Calc's cell context menu. The same class
// runs inside the office (the extension) and in a client with a headless office of its own
// (`tintpress cell-command`). Qt-free.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

#include "designers/spreadsheet_application.h"

namespace tintpress {

// The version the adapter offers for the add-in's version rule: it has what the spreadsheet
// program offers from version 10 on, the range's spreadsheet-XML value among it (our writer).
inline constexpr std::string_view kCalcFeatureVersion = "10.0";

using InputBoxFunction =
    std::function<std::optional<std::string>(std::string_view prompt, std::string_view title, std::string_view default_answer)>;

class CalcApplication : public SpreadsheetApplication {
 public:
  // `document` is a Calc document with a view (a hidden one will do); `ask` answers the input
  // box. Throws tessaline::office::OfficeError for a document that is no spreadsheet.
  CalcApplication(css::uno::Reference<css::uno::XComponentContext> office, css::uno::Reference<css::frame::XModel> document,
                  InputBoxFunction ask);

  // Another document of the same office: the one whose view the user works in now. Throws
  // OfficeError for a document that is no spreadsheet.
  void SetDocument(css::uno::Reference<css::frame::XModel> document);

  tessaline::ide::CommandBars* CommandBars() override { return bars_.get(); }
  std::string Version() const override { return std::string(kCalcFeatureVersion); }
  std::unique_ptr<tessaline::range::Range> Selection() override;
  std::string ActiveSheetName() override;
  std::string ActiveWorkbookPath() override;
  std::string ActiveWorkbookName() override;
  std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                      std::string_view default_answer) override {
    return ask_(prompt, title, default_answer);
  }

 private:
  css::uno::Reference<css::uno::XComponentContext> office_;
  css::uno::Reference<css::frame::XModel> document_;
  InputBoxFunction ask_;
  std::unique_ptr<tessaline::ide::CommandBars> bars_;
};

// Selects `address` ("B2:D5") on the sheet `sheet` (empty: the active one) of the document's
// view and makes that sheet active. Throws OfficeError for an unknown sheet or a bad address.
void SelectRange(const css::uno::Reference<css::frame::XModel>& document, std::string_view sheet, std::string_view address);

}  // namespace tintpress
