#include "calc/calc_application.h"

#include <filesystem>

#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>
#include <osl/file.hxx>

#include "tessaline/office/calc_range.h"
#include "tessaline/office/uno_client.h"
#include "tessaline/office/uno_strings.h"

namespace tintpress {

using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using tessaline::office::OfficeError;
using tessaline::office::ToOUString;
using tessaline::office::ToUtf8;

namespace {

Reference<css::sheet::XSpreadsheetView> ViewOf(const Reference<css::frame::XModel>& document) {
  Reference<css::sheet::XSpreadsheetView> view(document->getCurrentController(), UNO_QUERY);
  if (!view.is()) throw OfficeError("the spreadsheet has no view");
  return view;
}

// The workbook's file, nothing for one never saved (or not saved as a local file).
std::optional<std::filesystem::path> FileOf(const Reference<css::frame::XModel>& document) {
  const rtl::OUString url = document->getURL();
  if (url.isEmpty()) return std::nullopt;
  rtl::OUString path;
  if (osl::FileBase::getSystemPathFromFileURL(url, path) != osl::FileBase::E_None) return std::nullopt;
  return std::filesystem::path(ToUtf8(path));
}

}  // namespace

CalcApplication::CalcApplication(Reference<css::uno::XComponentContext> office, Reference<css::frame::XModel> document,
                                 InputBoxFunction ask)
    : office_(std::move(office)), ask_(std::move(ask)), bars_(std::make_unique<tessaline::ide::CommandBars>()) {
  SetDocument(std::move(document));
  bars_->Add(std::string(kCellBar));
}

void CalcApplication::SetDocument(Reference<css::frame::XModel> document) {
  if (!Reference<css::sheet::XSpreadsheetDocument>(document, UNO_QUERY).is()) {
    throw OfficeError("the document is no spreadsheet");
  }
  document_ = std::move(document);
}

std::unique_ptr<tessaline::range::Range> CalcApplication::Selection() {
  return tessaline::office::ReadSelection(office_, Reference<css::lang::XComponent>(document_, UNO_QUERY_THROW));
}

std::string CalcApplication::ActiveSheetName() {
  try {
    return ToUtf8(Reference<css::container::XNamed>(ViewOf(document_)->getActiveSheet(), UNO_QUERY_THROW)->getName());
  } catch (const css::uno::Exception& e) {
    throw OfficeError("the active sheet could not be read: " + ToUtf8(e.Message));
  }
}

std::string CalcApplication::ActiveWorkbookPath() {
  const auto file = FileOf(document_);
  return file ? file->parent_path().string() : std::string();
}

std::string CalcApplication::ActiveWorkbookName() {
  if (const auto file = FileOf(document_)) return file->filename().string();
  Reference<css::frame::XTitle> title(document_, UNO_QUERY);
  return title.is() ? ToUtf8(title->getTitle()) : std::string("Unbenannt 1");
}

void SelectRange(const Reference<css::frame::XModel>& document, std::string_view sheet_name, std::string_view address) {
  try {
    const auto view = ViewOf(document);
    Reference<css::sheet::XSpreadsheet> sheet = view->getActiveSheet();
    if (!sheet_name.empty()) {
      Reference<css::sheet::XSpreadsheetDocument> calc(document, UNO_QUERY_THROW);
      const rtl::OUString name = ToOUString(sheet_name);
      if (!calc->getSheets()->hasByName(name)) throw OfficeError("no sheet " + std::string(sheet_name));
      sheet.set(calc->getSheets()->getByName(name), UNO_QUERY_THROW);
      view->setActiveSheet(sheet);
    }
    if (!tessaline::office::ParseRangeAddress(address)) throw OfficeError("not a range address: " + std::string(address));
    const Reference<css::table::XCellRange> range = sheet->getCellRangeByName(ToOUString(address));
    Reference<css::view::XSelectionSupplier>(view, UNO_QUERY_THROW)->select(css::uno::Any(range));
  } catch (const css::uno::Exception& e) {
    throw OfficeError("the range could not be selected: " + ToUtf8(e.Message));
  }
}

}  // namespace tintpress
