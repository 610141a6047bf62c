// The range converter on a 10,000 × 20 sheet of mixed texts, numbers, dates, formulas, colours
// and a few merges and comments: timed from the office's loaded document to the written HTML
// (bulk read, RangeToHTML with the formula lists, the file), each stage on its own.
//   range_bench [--make FILE.xlsx] [--read FILE.xlsx] [--runs N] [--rows R] [--threads T] [--with-load]
// --make builds the workbook and saves it; --read times our conversion of it (an office of our
// own, the document loaded once, then N timed runs of its first R rows) and prints one line per
// measure (medians): the read's stages (read.*), read, convert, write and total; --threads the
// reader's threads (2, as tintpress uses; 1: one stage after another); --with-load
// also N runs that load the file in the same office first ("loaded", what the office's own
// export of a file includes).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangeFormula.hpp>
#include <com/sun/star/sheet/XSheetAnnotations.hpp>
#include <com/sun/star/sheet/XSheetAnnotationsSupplier.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/table/CellAddress.hpp>
#include <com/sun/star/util/NumberFormat.hpp>
#include <com/sun/star/util/XMergeable.hpp>
#include <com/sun/star/util/XNumberFormatTypes.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>

#include "tessaline/office/calc_range.h"
#include "tessaline/office/documents.h"
#include "tessaline/office/headless_office.h"
#include "tessaline/office/uno_strings.h"
#include "tessaline/range/crange_converter.h"

namespace {

namespace css = ::com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY_THROW;
using namespace tessaline;

constexpr int kRows = 10000;
constexpr int kColumns = 20;

void Set(const Reference<css::uno::XInterface>& object, const char* name, const Any& value) {
  Reference<css::beans::XPropertySet>(object, UNO_QUERY_THROW)->setPropertyValue(rtl::OUString::createFromAscii(name), value);
}

void MakeBook(const office::HeadlessOffice& office, const std::filesystem::path& file) {
  const auto document = office::NewHiddenDocument(office.Desktop(), "scalc");
  Reference<css::sheet::XSpreadsheetDocument> calc(document, UNO_QUERY_THROW);
  Reference<css::container::XIndexAccess> sheets(calc->getSheets(), UNO_QUERY_THROW);
  Reference<css::sheet::XSpreadsheet> sheet(sheets->getByIndex(0), UNO_QUERY_THROW);
  // Columns: A text, B number, C date, D and E formulas, the rest texts and numbers by turns.
  Sequence<Sequence<rtl::OUString>> formulas(kRows);
  for (int r = 0; r < kRows; ++r) {
    Sequence<rtl::OUString> row(kColumns);
    const std::string n = std::to_string(r + 1);
    row[0] = office::ToOUString("Zeile " + n);
    row[1] = office::ToOUString(std::to_string((r * 37) % 10007) + "." + std::to_string(r % 100));
    row[2] = office::ToOUString(std::to_string(45000 + r % 3000));
    row[3] = office::ToOUString("=B" + n + "*2");
    row[4] = office::ToOUString("=IF(B" + n + ">5000;\"groß\";\"klein\")");
    for (int c = 5; c < kColumns; ++c) {
      row[c] = c % 2 ? office::ToOUString("Text " + std::to_string(r * c % 997) + " & <x>")
                     : office::ToOUString(std::to_string(r * c % 100003));
    }
    formulas[r] = row;
  }
  const auto all = sheet->getCellRangeByPosition(0, 0, kColumns - 1, kRows - 1);
  Reference<css::sheet::XCellRangeFormula>(all, UNO_QUERY_THROW)->setFormulaArray(formulas);

  Reference<css::util::XNumberFormatsSupplier> formats(document, UNO_QUERY_THROW);
  Reference<css::util::XNumberFormatTypes> types(formats->getNumberFormats(), UNO_QUERY_THROW);
  Set(sheet->getCellRangeByPosition(2, 0, 2, kRows - 1), "NumberFormat",
      Any(types->getStandardFormat(css::util::NumberFormat::DATE, css::lang::Locale())));
  for (int block = 0; block < 20; ++block) {
    const auto part = sheet->getCellRangeByPosition(5, block * 500, 9, block * 500 + 99);
    Set(part, "CellBackColor", Any(sal_Int32(0xFFE0A0 + block)));
    Set(part, "CharColor", Any(sal_Int32(0x0000C0)));
    Set(part, "CharWeight", Any(150.0f));
  }
  for (int m = 0; m < 10; ++m) {
    Reference<css::util::XMergeable>(sheet->getCellRangeByPosition(10, m * 1000 + 5, 11, m * 1000 + 5), UNO_QUERY_THROW)
        ->merge(true);
  }
  Reference<css::sheet::XSheetAnnotationsSupplier> notes(sheet, UNO_QUERY_THROW);
  for (int k = 0; k < 10; ++k) {
    notes->getAnnotations()->insertNew(css::table::CellAddress(0, 12, static_cast<sal_Int32>(k * 997)),
                                       office::ToOUString("Kommentar " + std::to_string(k)));
  }
  Reference<css::frame::XStorable> storable(document, UNO_QUERY_THROW);
  Sequence<css::beans::PropertyValue> arguments(1);
  arguments[0].Name = "FilterName";
  arguments[0].Value <<= rtl::OUString("Calc Office Open XML");
  storable->storeToURL(office::ToOUString(office::FileUrl(file)), arguments);
  office::CloseDocument(document);
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// One conversion: the range read from the loaded document, RangeToHTML with the formula lists,
// the file written; each stage's seconds.
struct Run {
  office::CalcReadTimes stages;
  double read = 0, convert = 0, write = 0, total = 0;
  std::size_t bytes = 0;
};

Run Convert(const office::HeadlessOffice& office, const Reference<css::lang::XComponent>& document,
            const std::string& address, const std::filesystem::path& output, int threads) {
  Run run;
  const auto t0 = std::chrono::steady_clock::now();
  const auto cells = office::ReadCalcRange(office.Context(), document, "", address, {threads, &run.stages});
  const auto t1 = std::chrono::steady_clock::now();
  range::CRangeConverter converter;
  converter.SetDisplayFormulas(true);
  const std::string html = converter.RangeToHTML(*cells);
  const auto t2 = std::chrono::steady_clock::now();
  converter.WriteRangeToPath(html, range::kFileHtml, output);
  const auto t3 = std::chrono::steady_clock::now();
  run.read = Seconds(t1 - t0);
  run.convert = Seconds(t2 - t1);
  run.write = Seconds(t3 - t2);
  run.total = Seconds(t3 - t0);
  run.bytes = html.size();
  return run;
}

// Prints the median of each figure over the runs.
void Report(const std::vector<Run>& runs, const std::vector<double>& loaded) {
  const auto median = [&](auto figure) {
    std::vector<double> v;
    for (const Run& r : runs) v.push_back(figure(r));
    return Median(v);
  };
  const std::pair<const char*, double office::CalcReadTimes::*> stages[] = {
      {"cells", &office::CalcReadTimes::cells},       {"values", &office::CalcReadTimes::values},
      {"texts", &office::CalcReadTimes::texts},       {"formats", &office::CalcReadTimes::formats},
      {"columns", &office::CalcReadTimes::columns},   {"rows", &office::CalcReadTimes::rows},
      {"formulas", &office::CalcReadTimes::formulas}, {"merges", &office::CalcReadTimes::merges},
      {"comments", &office::CalcReadTimes::comments}, {"side_by_side", &office::CalcReadTimes::side_by_side}};
  for (const auto& [name, stage] : stages) {
    std::printf("read.%s %.3f\n", name, median([&](const Run& r) { return r.stages.*stage; }));
  }
  std::printf("read %.3f\nconvert %.3f\nwrite %.3f\ntotal %.3f\n", median([](const Run& r) { return r.read; }),
              median([](const Run& r) { return r.convert; }), median([](const Run& r) { return r.write; }),
              median([](const Run& r) { return r.total; }));
  if (!loaded.empty()) std::printf("loaded %.3f\n", Median(loaded));
  std::printf("bytes %zu\n", runs.back().bytes);
}

// `runs` conversions of the document loaded once; with `with_load`, as many more that each load
// the file first (in the same office, closing it after), as the office's own export does.
void TimeBook(const office::HeadlessOffice& office, const std::filesystem::path& file, int runs, int rows,
              bool with_load, int threads) {
  const std::string address = "A1:" + range::ColumnLetters(kColumns) + std::to_string(rows);
  const auto output = std::filesystem::temp_directory_path() / ("range-bench-" + std::to_string(getpid()) + ".htm");
  std::vector<Run> done;
  const auto document = office::LoadHiddenDocument(office.Desktop(), file);
  for (int i = 0; i < runs; ++i) done.push_back(Convert(office, document, address, output, threads));
  office::CloseDocument(document);
  std::vector<double> loaded;
  for (int i = 0; with_load && i < runs; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    const auto again = office::LoadHiddenDocument(office.Desktop(), file);
    Convert(office, again, address, output, threads);
    loaded.push_back(Seconds(std::chrono::steady_clock::now() - t0));
    office::CloseDocument(again);
  }
  std::filesystem::remove(output);
  Report(done, loaded);
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path make, read;
  int runs = 5;
  int rows = kRows;
  bool with_load = false;
  int threads = 2;
  for (int i = 1; i < argc; ++i) {
    const bool has_value = i + 1 < argc;
    if (std::strcmp(argv[i], "--with-load") == 0) {
      with_load = true;
    } else if (has_value && std::strcmp(argv[i], "--make") == 0) {
      make = argv[++i];
    } else if (has_value && std::strcmp(argv[i], "--read") == 0) {
      read = argv[++i];
    } else if (has_value && std::strcmp(argv[i], "--runs") == 0) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (has_value && std::strcmp(argv[i], "--threads") == 0) {
      threads = std::max(1, std::atoi(argv[++i]));
    } else if (has_value && std::strcmp(argv[i], "--rows") == 0) {
      rows = std::clamp(std::atoi(argv[++i]), 1, kRows);
    }
  }
  if (make.empty() && read.empty()) {
    std::cerr << "Usage: range_bench [--make FILE.xlsx] [--read FILE.xlsx] [--runs N] [--rows R] [--threads T] [--with-load]\n";
    return 2;
  }
  try {
    office::UnoClient client;
    office::HeadlessOffice office(client);
    if (!make.empty()) MakeBook(office, make);
    if (!read.empty()) TimeBook(office, read, runs, rows, with_load, threads);
  } catch (const std::exception& e) {
    std::cerr << "range_bench: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
