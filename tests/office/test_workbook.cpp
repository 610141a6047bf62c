/*
 * Fills a Calc document with a small sheet that has one case of each kind the tests look for, and
 * stores documents as xlsx. Everything goes through UNO: a reference is queried for the interface
 * that a step needs, and a missing interface throws at once. Contents come first, then merging,
 * the array formula, visibility, formats and comments. Calls with positions take the column before
 * the row and count from 0.
 */
#include "test_workbook.h"

#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/sheet/XArrayFormulaRange.hpp>
#include <com/sun/star/sheet/XSheetAnnotations.hpp>
#include <com/sun/star/sheet/XSheetAnnotationsSupplier.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/table/CellAddress.hpp>
#include <com/sun/star/table/CellHoriJustify.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/util/NumberFormat.hpp>
#include <com/sun/star/util/XMergeable.hpp>
#include <com/sun/star/util/XNumberFormatTypes.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>
#include <com/sun/star/uno/Sequence.hxx>

#include "tessaline/office/documents.h"
#include "tessaline/office/uno_strings.h"

namespace tessaline::office::testing {

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

namespace {

// Sets one property by name. The name must be plain ASCII, and the value should have the type that
// the property expects, which is why callers write sal_Int32(...) or 150.0f and leave nothing to
// the literal's own type.
void Set(const Reference<css::uno::XInterface>& object, const char* name, const Any& value) {
  Reference<css::beans::XPropertySet> properties(object, UNO_QUERY_THROW);
  properties->setPropertyValue(rtl::OUString::createFromAscii(name), value);
}

}  // namespace

// A1 1 (comment)   B1 2           C1 =A1+B1            D1 =(A1+B1)*2       E (hidden column)
// A2 3             B2 4           C2 =IF(SUM(A1:A3)>5;1;0)  D2 <b>&"x"
// A3 4             B3:C3 merged "merged"               D3 "  lead"
// row 4 hidden: A4 "hidden row"
// A5 2027-01-03    B5 12:30       C5 "bunt" yellow fill, red bold italic DejaVu Sans 12 (comment)
// D5 "r" right, 11.3 pt   A6 "c" centre  B6 5 left   D6 the text "{=A1}" (no formula)
// A7:B8 {=A1:B2*2}
void FillTestWorkbook(const Reference<css::lang::XComponent>& document) {
  Reference<css::sheet::XSpreadsheetDocument> calc(document, UNO_QUERY_THROW);
  Reference<css::container::XIndexAccess> sheets(calc->getSheets(), UNO_QUERY_THROW);
  Reference<css::sheet::XSpreadsheet> sheet(sheets->getByIndex(0), UNO_QUERY_THROW);
  Reference<css::container::XNamed>(sheet, UNO_QUERY_THROW)->setName("Daten");
  // Column first, then row, both from 0: cell(2, 4) is C5.
  const auto cell = [&](int column, int row) { return sheet->getCellByPosition(column, row); };

  cell(0, 0)->setValue(1);
  cell(1, 0)->setValue(2);
  cell(2, 0)->setFormula("=A1+B1");
  cell(3, 0)->setFormula("=(A1+B1)*2");
  cell(4, 0)->setFormula("hidden column");
  cell(0, 1)->setValue(3);
  cell(1, 1)->setValue(4);
  // This call takes English function names and semicolons between arguments, whatever the office's
  // language. With 1, 3 and 4 in column A the sum is 8, so the cell shows 1.
  cell(2, 1)->setFormula("=IF(SUM(A1:A3)>5;1;0)");
  // Without a leading equals sign the string is entered as text.
  cell(3, 1)->setFormula("<b>&\"x\"");
  cell(0, 2)->setValue(4);
  cell(1, 2)->setFormula("merged");
  cell(3, 2)->setFormula("  lead");
  cell(0, 3)->setFormula("hidden row");
  // A date is a count of days from 1899-12-30, and a time is a fraction of a day: 12.5 / 24 =
  // 0.5208333. Both stay bare numbers until they get their formats below.
  cell(0, 4)->setValue(46390);  // 2027-01-03
  cell(1, 4)->setValue(0.5208333333333334);  // 12:30
  cell(2, 4)->setFormula("bunt");
  cell(3, 4)->setFormula("r");
  cell(0, 5)->setFormula("c");
  cell(1, 5)->setValue(5);
  // setString stores the characters as they are, where setFormula would interpret its input.
  Reference<css::text::XText>(cell(3, 5), UNO_QUERY_THROW)->setString("{=A1}");

  Reference<css::util::XMergeable>(sheet->getCellRangeByName("B3:C3"), UNO_QUERY_THROW)->merge(true);
  // One formula for the whole range. With 1, 2, 3 and 4 in A1:B2 it gives 2 and 4 in row 7, 6 and
  // 8 in row 8.
  Reference<css::sheet::XArrayFormulaRange>(sheet->getCellRangeByName("A7:B8"), UNO_QUERY_THROW)
      ->setArrayFormula("=A1:B2*2");

  Reference<css::table::XColumnRowRange> columns_rows(sheet, UNO_QUERY_THROW);
  // Indexes count from 0: row 3 is row 4 of the sheet, column 4 is E and column 1 is B.
  Set(columns_rows->getRows()->getByIndex(3).get<Reference<css::uno::XInterface>>(), "IsVisible", Any(false));
  Set(columns_rows->getColumns()->getByIndex(4).get<Reference<css::uno::XInterface>>(), "IsVisible", Any(false));
  // Widths are in hundredths of a millimetre, so column B is 30 mm wide.
  Set(columns_rows->getColumns()->getByIndex(1).get<Reference<css::uno::XInterface>>(), "Width", Any(sal_Int32(3000)));

  Reference<css::util::XNumberFormatsSupplier> formats(document, UNO_QUERY_THROW);
  Reference<css::util::XNumberFormatTypes> types(formats->getNumberFormats(), UNO_QUERY_THROW);
  const css::lang::Locale locale;
  // The formats belong to the document, so the key has to come from its own supplier.
  Set(cell(0, 4), "NumberFormat", Any(types->getStandardFormat(css::util::NumberFormat::DATE, locale)));
  Set(cell(1, 4), "NumberFormat", Any(types->getStandardFormat(css::util::NumberFormat::TIME, locale)));

  const auto colourful = cell(2, 4);
  // Colours are 0xRRGGBB: yellow behind, red for the text.
  Set(colourful, "CellBackColor", Any(sal_Int32(0xFFFF00)));
  Set(colourful, "CharColor", Any(sal_Int32(0xFF0000)));
  // Weight is a percentage of normal, and 150 is bold.
  Set(colourful, "CharWeight", Any(150.0f));
  Set(colourful, "CharPosture", Any(css::awt::FontSlant_ITALIC));
  Set(colourful, "CharFontName", Any(rtl::OUString("DejaVu Sans")));
  Set(colourful, "CharHeight", Any(12.0f));
  Set(cell(3, 4), "HoriJustify", Any(css::table::CellHoriJustify_RIGHT));
  Set(cell(3, 4), "CharHeight", Any(11.3f));
  Set(cell(0, 5), "HoriJustify", Any(css::table::CellHoriJustify_CENTER));
  Set(cell(1, 5), "HoriJustify", Any(css::table::CellHoriJustify_LEFT));

  Reference<css::sheet::XSheetAnnotationsSupplier> notes(sheet, UNO_QUERY_THROW);
  // The address is sheet, column, row, so (0, 2, 4) is C5. The first text holds & and angle
  // brackets, which need escaping in HTML or XML.
  notes->getAnnotations()->insertNew(css::table::CellAddress(0, 0, 0), "Erster & <Kommentar>");
  notes->getAnnotations()->insertNew(css::table::CellAddress(0, 2, 4), "zweiter");
}

// Stores a copy as xlsx; the open document keeps its own location and format.
void SaveAsXlsx(const Reference<css::lang::XComponent>& document, const std::filesystem::path& file) {
  Reference<css::frame::XStorable> storable(document, UNO_QUERY_THROW);
  css::uno::Sequence<css::beans::PropertyValue> arguments(1);
  arguments[0].Name = "FilterName";
  // The filter name decides the format, not the file's extension.
  arguments[0].Value <<= rtl::OUString("Calc Office Open XML");
  // UNO takes file URLs, not system paths.
  storable->storeToURL(ToOUString(FileUrl(file)), arguments);
}

}  // namespace tessaline::office::testing
