#include "tessaline/office/calc_range.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <atomic>
#include <charconv>
#include <chrono>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <cstdint>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/chart2/data/XDataProvider.hpp>
#include <com/sun/star/chart2/data/XTextualDataSequence.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XArrayFormulaRange.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangeFormula.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/sheet/XUsedAreaCursor.hpp>
#include <com/sun/star/table/CellHoriJustify.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XMergeableCellRange.hpp>
#include <com/sun/star/util/Date.hpp>
#include <com/sun/star/util/NumberFormat.hpp>
#include <com/sun/star/util/XMergeable.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>

#include "formula_shapes.h"
#include "office_basic.h"
#include "tessaline/office/uno_strings.h"

namespace tessaline::office {

using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using range::Cell;
using range::MemoryRange;

namespace {

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
// The model holds a few hundred bytes a cell.
constexpr std::int64_t kMaxCells = 1 << 20;

double PointsOf(sal_Int32 hundredths_of_mm) { return hundredths_of_mm * 72.0 / 2540.0; }

// Calc's 0xRRGGBB to the model's 0x00BBGGRR.
std::int32_t ModelColor(sal_Int32 rgb) {
  const auto v = static_cast<std::uint32_t>(rgb);
  return static_cast<std::int32_t>(((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF));
}

// Calc's font height is a float: its shortest decimal form, the size the office shows (11.3,
// not the float's 11.300000190734863, which would reach the pages' font sizes).
double FontSize(float height) {
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, height);
  double size = height;
  std::from_chars(buffer, written.ptr, size);
  return size;
}

// ToUtf8 into a string that keeps its buffer; ASCII, most cells' texts, goes over directly.
void AssignUtf8(std::string& out, const rtl::OUString& text) {
  const sal_Unicode* characters = text.getStr();
  const auto length = static_cast<std::size_t>(text.getLength());
  for (std::size_t i = 0; i < length; ++i) {
    if (characters[i] >= 0x80) {
      out = ToUtf8(text);
      return;
    }
  }
  out.resize(length);
  for (std::size_t i = 0; i < length; ++i) out[i] = static_cast<char>(characters[i]);
}

std::string NumberText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Days since 0001-01-01 style conversion (H. Hinnant's civil_from_days).
void CivilFromDays(long z, int& y, unsigned& m, unsigned& d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long yl = static_cast<long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int>(yl + (m <= 2 ? 1 : 0));
}

long DaysFromCivil(int y, unsigned m, unsigned d) {
  y -= m <= 2 ? 1 : 0;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

std::string Two(unsigned v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// A serial date of the document as "2027-01-03", "12:30:00" or both.
std::string DateText(double serial, long null_day, sal_Int16 type) {
  const double day = std::floor(serial);
  long seconds = std::lround((serial - day) * 86400.0);
  long days = static_cast<long>(day) + null_day;
  if (seconds >= 86400) {
    seconds -= 86400;
    ++days;
  }
  std::string date;
  if (type & css::util::NumberFormat::DATE) {
    int y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    date = std::to_string(y) + "-" + Two(m) + "-" + Two(d);
  }
  if ((type & css::util::NumberFormat::TIME) || date.empty()) {
    const std::string time = Two(static_cast<unsigned>(seconds / 3600)) + ":" +
                             Two(static_cast<unsigned>(seconds / 60 % 60)) + ":" + Two(static_cast<unsigned>(seconds % 60));
    date = date.empty() ? time : date + " " + time;
  }
  return date;
}

int Alignment(css::table::CellHoriJustify justify) {
  switch (justify) {
    case css::table::CellHoriJustify_LEFT: return range::kAlignLeft;
    case css::table::CellHoriJustify_CENTER: return range::kAlignCenter;
    case css::table::CellHoriJustify_RIGHT: return range::kAlignRight;
    case css::table::CellHoriJustify_BLOCK: return -4130;   // justify
    case css::table::CellHoriJustify_REPEAT: return 5;      // fill
    default: return range::kAlignGeneral;
  }
}

// A Basic array as it comes back: a sequence of anys, or of one type.
std::vector<Any> Elements(const Any& value) {
  std::vector<Any> out;
  Sequence<Any> anys;
  if (value >>= anys) {
    for (sal_Int32 i = 0; i < anys.getLength(); ++i) out.push_back(anys[i]);
    return out;
  }
  Sequence<sal_Int32> longs;
  if (value >>= longs) {
    for (sal_Int32 i = 0; i < longs.getLength(); ++i) out.emplace_back(longs[i]);
    return out;
  }
  Sequence<rtl::OUString> strings;
  if (value >>= strings) {
    for (sal_Int32 i = 0; i < strings.getLength(); ++i) out.emplace_back(strings[i]);
  }
  return out;
}

Sequence<Any> Arguments(std::initializer_list<Any> values) {
  Sequence<Any> out(static_cast<sal_Int32>(values.size()));
  sal_Int32 i = 0;
  for (const Any& v : values) out[i++] = v;
  return out;
}

std::string QuotedSheet(const std::string& name) {
  std::string out = "$'";
  for (const char c : name) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

struct FormatInfo {
  std::string format;
  sal_Int16 type = 0;
};

// Each stage's time, taken where stages run one after another (Lap) or side by side (Time).
class StageClock {
 public:
  explicit StageClock(CalcReadTimes* times) : times_(times), last_(std::chrono::steady_clock::now()) {}
  // Adds the time since the last lap to the stage.
  void Lap(double CalcReadTimes::*stage) {
    const auto now = std::chrono::steady_clock::now();
    Add(stage, now - last_);
    last_ = now;
  }
  // Runs `step` and adds its time to the stage.
  template <typename Step>
  void Time(double CalcReadTimes::*stage, Step&& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    Add(stage, std::chrono::steady_clock::now() - start);
  }
  void Restart() { last_ = std::chrono::steady_clock::now(); }  // after stages timed on their own

 private:
  void Add(double CalcReadTimes::*stage, std::chrono::steady_clock::duration d) {
    if (times_ == nullptr) return;
    const std::lock_guard<std::mutex> lock(mutex_);
    times_->*stage += std::chrono::duration<double>(d).count();
  }

  CalcReadTimes* times_;
  std::chrono::steady_clock::time_point last_;
  std::mutex mutex_;
};

// Runs the steps on the caller's thread and up to `threads` - 1 more, each step once, in
// order of their start; the first exception a step throws is thrown here once all are done.
void RunSideBySide(std::vector<std::function<void()>> steps, int threads) {
  std::atomic<std::size_t> next{0};
  std::mutex failure_mutex;
  std::exception_ptr failure;
  const auto work = [&] {
    for (std::size_t k = next++; k < steps.size(); k = next++) {
      try {
        steps[k]();
      } catch (...) {
        const std::lock_guard<std::mutex> lock(failure_mutex);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  std::vector<std::thread> helpers;
  const auto wanted = static_cast<std::size_t>(std::max(1, threads)) - 1;
  for (std::size_t k = 0; k < wanted && k + 1 < steps.size(); ++k) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
  if (failure) std::rethrow_exception(failure);
}

// A stage's end that later stages wait for: passed, or the exception that ended the stage,
// rethrown to each waiter.
class Milestone {
 public:
  Milestone() : reached_(done_.get_future().share()) {}
  template <typename Step>
  void Run(Step&& step) {
    try {
      step();
    } catch (...) {
      done_.set_exception(std::current_exception());
      throw;
    }
    done_.set_value();
  }
  void Wait() const { std::shared_future<void>(reached_).get(); }  // a copy for each waiter

 private:
  std::promise<void> done_;
  std::shared_future<void> reached_;
};

class Reader {
 public:
  Reader(const Reference<css::uno::XComponentContext>& office, const Reference<css::lang::XComponent>& document,
         const Reference<css::sheet::XSpreadsheet>& sheet, const CellRangePosition& position,
         const CalcReadOptions& options)
      : office_(office), document_(document), sheet_(sheet), p_(position), threads_(options.threads),
        clock_(options.times) {
    rows_ = p_.last_row - p_.first_row + 1;
    columns_ = p_.last_column - p_.first_column + 1;
    range_ = sheet_->getCellRangeByPosition(p_.first_column, p_.first_row, p_.last_column, p_.last_row);
    Reference<css::container::XNamed> named(sheet_, UNO_QUERY_THROW);
    sheet_name_ = ToUtf8(named->getName());
  }

  // What the stages need of each other, in the order they start: the cells made; the columns
  // and the format sets, then the rows; the values (the office's data array, then the formats,
  // which make numbers dates, then the formulas); the displayed texts (in blocks of columns);
  // the comments. The office answers one call while it works on another's, so each stage asks
  // the office first and waits for the cells (or the formats) only to fill them in; the stages
  // write different fields of the cells, and the office's Basic is asked from one thread at a
  // time. Error texts and merges, which need others' fields, come last.
  std::unique_ptr<MemoryRange> Read() {
    std::vector<std::function<void()>> steps;
    steps.emplace_back([this] { cells_made_.Run([this] { clock_.Time(&CalcReadTimes::cells, [this] { MakeCells(); }); }); });
    steps.emplace_back([this] {
      formats_prepared_.Run([this] {
        clock_.Time(&CalcReadTimes::columns, [this] { AskColumns(); });
        clock_.Time(&CalcReadTimes::formats, [this] { PrepareFormats(); });
      });
      clock_.Time(&CalcReadTimes::rows, [this] { ReadRows(); });
    });
    steps.emplace_back([this] {
      clock_.Time(&CalcReadTimes::values, [this] { ReadValues(); });
      formats_prepared_.Wait();
      clock_.Time(&CalcReadTimes::formats, [this] { ReadFormats(); });
      clock_.Time(&CalcReadTimes::formulas, [this] { ReadFormulaCells(); });
    });
    const int blocks = std::clamp(threads_ - 1, 1, std::max(1, columns_));
    for (int b = 0; b < blocks; ++b) {
      const int first = columns_ * b / blocks, last = columns_ * (b + 1) / blocks - 1;
      steps.emplace_back([this, first, last] { clock_.Time(&CalcReadTimes::texts, [&] { ReadTexts(first, last); }); });
    }
    steps.emplace_back([this] { clock_.Time(&CalcReadTimes::comments, [this] { ReadComments(); }); });
    clock_.Time(&CalcReadTimes::side_by_side, [&] { RunSideBySide(std::move(steps), threads_); });
    clock_.Restart();
    ShowErrorTexts();
    clock_.Lap(&CalcReadTimes::texts);
    ReadMerges();
    clock_.Lap(&CalcReadTimes::merges);
    return std::move(result_);
  }

 private:
  Cell& At(int r, int c) { return result_->At(r + 1, c + 1); }  // 0-based, relative
  std::size_t Index(int r, int c) const {
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c);
  }

  void ReadValues() {
    Reference<css::sheet::XCellRangeData> data(range_, UNO_QUERY_THROW);
    const Sequence<Sequence<Any>> values = data->getDataArray();
    cells_made_.Wait();
    for (int r = 0; r < rows_ && r < values.getLength(); ++r) {
      const Sequence<Any>& row = values[r];
      for (int c = 0; c < columns_ && c < row.getLength(); ++c) {
        Cell& cell = At(r, c);
        const Any& value = row[c];
        double number = 0;
        if (value >>= number) {
          cell.Value.Type = range::CellValue::Kind::Number;
          cell.Value.Number = number;
        } else if (value.getValueTypeClass() == css::uno::TypeClass_STRING) {
          const auto& text = *static_cast<const rtl::OUString*>(value.getValue());
          if (!text.isEmpty()) {
            cell.Value.Type = range::CellValue::Kind::Text;
            AssignUtf8(cell.Value.Text, text);
          }
        } else if (!value.hasValue()) {
          cell.Value.Type = range::CellValue::Kind::Error;
        }
      }
    }
    // Formula cells (array cells among them), and their formulas.
    Reference<css::sheet::XCellRangesQuery> query(range_, UNO_QUERY_THROW);
    const auto formula_cells = query->queryContentCells(css::sheet::CellFlags::FORMULA)->getRangeAddresses();
    ReadFormulaArrays(formula_cells);
  }

  // The API's formulas of the formula cells: of each area of them where they are few and far
  // between (a call costs as much as the formulas of some hundred cells), else of the whole
  // range at once. Braces mark an array formula.
  void ReadFormulaArrays(const Sequence<css::table::CellRangeAddress>& areas) {
    constexpr std::int64_t kCellsPerCall = 700;
    std::int64_t formula_cells = 0;
    for (const auto& a : areas) {
      formula_cells += static_cast<std::int64_t>(a.EndRow - a.StartRow + 1) * (a.EndColumn - a.StartColumn + 1);
    }
    const std::int64_t all = static_cast<std::int64_t>(rows_) * columns_;
    const bool by_area = formula_cells + kCellsPerCall * areas.getLength() < all;
    const auto take = [&](const Sequence<Sequence<rtl::OUString>>& formulas, int top, int left) {
      for (sal_Int32 r = 0; r < formulas.getLength(); ++r) {
        for (sal_Int32 c = 0; c < formulas[r].getLength(); ++c) {
          const int row = top + r, column = left + c;
          if (row < 0 || row >= rows_ || column < 0 || column >= columns_) continue;
          const rtl::OUString& f = formulas[r][c];
          if (f.startsWith("=") || f.startsWith("{=")) AssignUtf8(english_[Index(row, column)], f);
          braced_[Index(row, column)] = f.startsWith("{=") && f.endsWith("}");
        }
      }
    };
    braced_.assign(static_cast<std::size_t>(all), false);
    if (by_area) {
      for (const auto& a : areas) {
        Reference<css::sheet::XCellRangeFormula> formula(
            sheet_->getCellRangeByPosition(a.StartColumn, a.StartRow, a.EndColumn, a.EndRow), UNO_QUERY_THROW);
        take(formula->getFormulaArray(), a.StartRow - p_.first_row, a.StartColumn - p_.first_column);
      }
    } else if (areas.getLength() > 0) {
      Reference<css::sheet::XCellRangeFormula> formula(range_, UNO_QUERY_THROW);
      take(formula->getFormulaArray(), 0, 0);
    }
    for (const auto& a : areas) {
      for (int r = a.StartRow; r <= a.EndRow; ++r) {
        for (int c = a.StartColumn; c <= a.EndColumn; ++c) {
          Cell& cell = At(r - p_.first_row, c - p_.first_column);
          cell.HasFormula = true;
          cell.HasArray = braced_[Index(r - p_.first_row, c - p_.first_column)];
        }
      }
    }
  }

  // The displayed texts of the columns `first` to `last` (relative; hidden cells included), in
  // one call (column by column), or a column at a time should the office answer otherwise.
  void ReadTexts(int first, int last) {
    if (first > last) return;
    Reference<css::lang::XMultiServiceFactory> factory(document_, UNO_QUERY_THROW);
    Reference<css::chart2::data::XDataProvider> provider(
        factory->createInstance("com.sun.star.chart2.data.DataProvider"), UNO_QUERY_THROW);
    const auto texts_of = [&](int from, int to) {
      const std::string representation = QuotedSheet(sheet_name_) + ".$" +
                                         range::ColumnLetters(p_.first_column + from + 1) + "$" +
                                         std::to_string(p_.first_row + 1) + ":$" +
                                         range::ColumnLetters(p_.first_column + to + 1) + "$" +
                                         std::to_string(p_.last_row + 1);
      Reference<css::chart2::data::XTextualDataSequence> sequence(
          provider->createDataSequenceByRangeRepresentation(ToOUString(representation)), UNO_QUERY_THROW);
      Reference<css::beans::XPropertySet> properties(sequence, UNO_QUERY);
      if (properties.is()) properties->setPropertyValue("IncludeHiddenCells", Any(true));
      return sequence->getTextualData();
    };
    const auto take = [&](const Sequence<rtl::OUString>& texts, int from, int to) {
      for (int c = from; c <= to; ++c) {
        const sal_Int32 offset = (c - from) * rows_;
        for (int r = 0; r < rows_ && offset + r < texts.getLength(); ++r) AssignUtf8(At(r, c).Text, texts[offset + r]);
      }
    };
    const Sequence<rtl::OUString> all = texts_of(first, last);
    cells_made_.Wait();
    if (all.getLength() == (last - first + 1) * rows_) {
      take(all, first, last);
      return;
    }
    for (int c = first; c <= last; ++c) take(texts_of(c, c), c, c);
  }

  // An error result shows as its text.
  void ShowErrorTexts() {
    for (int r = 0; r < rows_; ++r) {
      for (int c = 0; c < columns_; ++c) {
        Cell& cell = At(r, c);
        if (cell.Value.Type == range::CellValue::Kind::Error) cell.Value.Text = cell.Text;
      }
    }
  }

  FormatInfo Format(sal_Int32 key) {
    auto it = formats_.find(key);
    if (it != formats_.end()) return it->second;
    FormatInfo info;
    try {
      if (!number_formats_.is()) {
        Reference<css::util::XNumberFormatsSupplier> supplier(document_, UNO_QUERY_THROW);
        number_formats_ = supplier->getNumberFormats();
      }
      Reference<css::beans::XPropertySet> format = number_formats_->getByKey(key);
      rtl::OUString text;
      format->getPropertyValue("FormatString") >>= text;
      info.format = ToUtf8(text);
      format->getPropertyValue("Type") >>= info.type;
    } catch (const css::uno::Exception&) {
      info.format = "General";
    }
    formats_[key] = info;
    return info;
  }

  // The cell properties the model takes, in the order of FormatSet::values.
  static Sequence<rtl::OUString> FormatNames() {
    Sequence<rtl::OUString> names(9);
    names[0] = "CellBackColor"; names[1] = "CharColor"; names[2] = "CharFontName"; names[3] = "CharHeight";
    names[4] = "CharPosture"; names[5] = "CharWeight"; names[6] = "HoriJustify"; names[7] = "IsCellBackgroundTransparent";
    names[8] = "NumberFormat";
    return names;
  }

  struct FormatSet {
    std::vector<css::table::CellRangeAddress> addresses;
    std::vector<Any> values;  // of FormatNames()
  };

  // The range's cells of equal formats, set by set with their range addresses and properties:
  // asked inside the office in one call (each set would cost round trips of its own).
  const std::vector<FormatSet>& FormatSets() {
    if (format_sets_read_) return format_sets_;
    const std::vector<Any> answer = Elements(CallBasic("FormatSets", Arguments({Any(range_), Any(FormatNames())})));
    for (std::size_t k = 0; k + 1 < answer.size(); k += 2) {
      FormatSet set;
      Sequence<css::table::CellRangeAddress> typed;
      Sequence<Any> anys;
      if (answer[k] >>= typed) {
        set.addresses.assign(typed.begin(), typed.end());
      } else if (answer[k] >>= anys) {
        for (const Any& a : anys) {
          css::table::CellRangeAddress address;
          if (a >>= address) set.addresses.push_back(address);
        }
      }
      set.values = Elements(answer[k + 1]);
      set.values.resize(static_cast<std::size_t>(FormatNames().getLength()));
      format_sets_.push_back(std::move(set));
    }
    format_sets_read_ = true;
    return format_sets_;
  }

  // What the formats need of the office, asked before the stages run side by side (they would
  // wait there for the office's other work): the sets, the document's null date and the
  // number formats the sets use.
  void PrepareFormats() {
    null_day_ = DaysFromCivil(1899, 12, 30);
    try {
      Reference<css::beans::XPropertySet> settings(document_, UNO_QUERY_THROW);
      css::util::Date null_date;
      if (settings->getPropertyValue("NullDate") >>= null_date) {
        null_day_ = DaysFromCivil(null_date.Year, null_date.Month, null_date.Day);
      }
    } catch (const css::uno::Exception&) {
    }
    for (const FormatSet& set : FormatSets()) {
      sal_Int32 number_format = 0;
      set.values[8] >>= number_format;
      Format(number_format);
    }
  }

  // The merged areas around cells of the sheet (each itself when it is in none), asked inside
  // the office in one call.
  std::vector<css::table::CellRangeAddress> MergedAreas(const std::vector<std::pair<int, int>>& cells) {
    std::vector<css::table::CellRangeAddress> areas;
    if (cells.empty()) return areas;
    Sequence<sal_Int32> positions(static_cast<sal_Int32>(2 * cells.size()));
    for (std::size_t k = 0; k < cells.size(); ++k) {
      positions[static_cast<sal_Int32>(2 * k)] = cells[k].second;
      positions[static_cast<sal_Int32>(2 * k + 1)] = cells[k].first;
    }
    const std::vector<Any> answer =
        Elements(CallBasic("MergedAreas", Arguments({Any(sheet_), Any(positions)})));
    for (std::size_t k = 0; k < cells.size(); ++k) {
      css::table::CellRangeAddress a;
      a.StartColumn = a.EndColumn = cells[k].second;
      a.StartRow = a.EndRow = cells[k].first;
      if (4 * k + 3 < answer.size()) {
        answer[4 * k] >>= a.StartColumn;
        answer[4 * k + 1] >>= a.StartRow;
        answer[4 * k + 2] >>= a.EndColumn;
        answer[4 * k + 3] >>= a.EndRow;
      }
      areas.push_back(a);
    }
    return areas;
  }

  // A function of the reader's Basic module, its module made on first use; one call at a time.
  Any CallBasic(std::string_view function, const Sequence<Any>& arguments) {
    const std::lock_guard<std::mutex> lock(basic_mutex_);
    if (!basic_) basic_ = std::make_unique<OfficeBasicModule>(office_, RangeReaderBasic());
    return basic_->Call(function, arguments);
  }

  // A property's enum as Calc gives it, or as its number (Basic passes enums on as numbers).
  template <typename Enum>
  static void EnumOf(const Any& value, Enum& out) {
    sal_Int32 number = 0;
    if (!(value >>= out) && (value >>= number)) out = static_cast<Enum>(number);
  }

  void ReadFormats() {
    const long null_day = null_day_;
    for (const FormatSet& set : FormatSets()) {
      const std::vector<Any>& v = set.values;
      sal_Int32 back = -1, color = -1, number_format = 0;
      float height = 10, weight = 100;
      css::awt::FontSlant posture = css::awt::FontSlant_NONE;
      css::table::CellHoriJustify justify = css::table::CellHoriJustify_STANDARD;
      bool transparent = true;
      rtl::OUString font;
      v[0] >>= back; v[1] >>= color; v[2] >>= font; v[3] >>= height; EnumOf(v[4], posture); v[5] >>= weight;
      EnumOf(v[6], justify); v[7] >>= transparent; v[8] >>= number_format;
      const FormatInfo format = Format(number_format);
      const bool is_date = (format.type & (css::util::NumberFormat::DATE | css::util::NumberFormat::TIME)) != 0;
      const std::string font_name = ToUtf8(font);
      const int interior_index = range::NearestColorIndex(ModelColor(back));
      const int font_index = range::NearestColorIndex(ModelColor(color));
      for (const auto& a : set.addresses) {
        for (int r = a.StartRow; r <= a.EndRow; ++r) {
          for (int c = a.StartColumn; c <= a.EndColumn; ++c) {
            Cell& cell = At(r - p_.first_row, c - p_.first_column);
            if (transparent || back == -1) {
              cell.InteriorColor = 0xFFFFFF;
              cell.InteriorColorIndex = range::kColorIndexNone;
            } else {
              cell.InteriorColor = ModelColor(back);
              cell.InteriorColorIndex = interior_index;
            }
            cell.Font.Name = font_name;
            cell.Font.Size = FontSize(height);
            cell.Font.Bold = weight >= 150;
            cell.Font.Italic = posture == css::awt::FontSlant_ITALIC || posture == css::awt::FontSlant_OBLIQUE;
            cell.Font.Color = color == -1 ? 0 : ModelColor(color);
            cell.Font.ColorIndex = color == -1 ? range::kColorIndexAutomatic : font_index;
            cell.HorizontalAlignment = Alignment(justify);
            cell.NumberFormat = format.format;
            if (cell.Value.Type == range::CellValue::Kind::Number) {
              if (is_date) {
                cell.Value.Type = range::CellValue::Kind::Date;
                cell.Value.Text = DateText(cell.Value.Number, null_day, format.type);
              } else {
                cell.Value.Text = NumberText(cell.Value.Number);
              }
            }
          }
        }
      }
    }
  }

  // Width and visibility of a sheet column, read once.
  std::pair<double, bool> Column(int sheet_column) {
    auto it = columns_read_.find(sheet_column);
    if (it != columns_read_.end()) return it->second;
    if (!sheet_columns_.is()) {
      Reference<css::table::XColumnRowRange> columns(sheet_, UNO_QUERY_THROW);
      sheet_columns_.set(columns->getColumns(), UNO_QUERY_THROW);
    }
    Reference<css::beans::XMultiPropertySet> column(sheet_columns_->getByIndex(sheet_column), UNO_QUERY_THROW);
    Sequence<rtl::OUString> names(2);
    names[0] = "IsVisible";
    names[1] = "Width";
    const Sequence<Any> v = column->getPropertyValues(names);
    bool visible = true;
    sal_Int32 width = 0;
    v[0] >>= visible;
    v[1] >>= width;
    return columns_read_[sheet_column] = {PointsOf(width), !visible};
  }

  void MakeCells() {
    result_ = std::make_unique<MemoryRange>(rows_, columns_, p_.first_row + 1, p_.first_column + 1, sheet_name_);
    english_.resize(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_));
  }

  // The range's columns, asked inside the office in one call.
  void AskColumns() {
    Reference<css::table::XColumnRowRange> columns(range_, UNO_QUERY_THROW);
    const std::vector<Any> info = Elements(CallBasic("ColumnInfo", Arguments({Any(columns->getColumns())})));
    for (int c = 0; c < columns_ && static_cast<std::size_t>(2 * c + 1) < info.size(); ++c) {
      sal_Int32 width = 0, visible = 1;
      info[static_cast<std::size_t>(2 * c)] >>= width;
      info[static_cast<std::size_t>(2 * c + 1)] >>= visible;
      columns_read_[p_.first_column + c] = {PointsOf(width), visible == 0};
    }
  }

  void ReadColumns() {
    for (int c = 0; c < columns_; ++c) {
      const auto [width, hidden] = Column(p_.first_column + c);
      for (int r = 0; r < rows_; ++r) {
        Cell& cell = At(r, c);
        cell.Width = hidden ? 0 : width;
        cell.MergeAreaWidth = cell.Width;
        cell.ColumnHidden = hidden;
      }
    }
  }

  // The rows' visibility from the visible cells of a visible column (one call), then the heights
  // of the visible rows inside the office (hidden rows have none in the model); Height and
  // IsVisible of every row there when no column of the range is visible.
  void ReadRows() {
    Reference<css::table::XColumnRowRange> rows(range_, UNO_QUERY_THROW);
    std::vector<sal_Int32> heights(static_cast<std::size_t>(rows_));
    std::vector<bool> visible(static_cast<std::size_t>(rows_));
    int shown_column = -1;
    for (int c = 0; c < columns_ && shown_column < 0; ++c) {
      if (!Column(p_.first_column + c).second) shown_column = p_.first_column + c;
    }
    if (shown_column >= 0) {
      Reference<css::sheet::XCellRangesQuery> query(
          sheet_->getCellRangeByPosition(shown_column, p_.first_row, shown_column, p_.last_row), UNO_QUERY_THROW);
      const auto shown = query->queryVisibleCells()->getRangeAddresses();
      Sequence<sal_Int32> runs(2 * shown.getLength());
      for (sal_Int32 k = 0; k < shown.getLength(); ++k) {
        const int first = std::max<int>(shown[k].StartRow, p_.first_row) - p_.first_row;
        const int last = std::min<int>(shown[k].EndRow, p_.last_row) - p_.first_row;
        runs[2 * k] = first;
        runs[2 * k + 1] = last;
        for (int r = first; r <= last; ++r) visible[static_cast<std::size_t>(r)] = true;
      }
      const std::vector<Any> answer = Elements(CallBasic("RowHeights", Arguments({Any(rows->getRows()), Any(runs)})));
      for (std::size_t r = 0; r < heights.size() && r < answer.size(); ++r) answer[r] >>= heights[r];
    } else {
      const std::vector<Any> info = Elements(CallBasic("RowInfo", Arguments({Any(rows->getRows())})));
      for (std::size_t r = 0; r < heights.size(); ++r) {
        sal_Int32 shown = 1;
        if (2 * r + 1 < info.size()) {
          info[2 * r] >>= heights[r];
          info[2 * r + 1] >>= shown;
        }
        visible[r] = shown != 0;
      }
    }
    cells_made_.Wait();
    ReadColumns();
    for (int r = 0; r < rows_; ++r) {
      const bool hidden = !visible[static_cast<std::size_t>(r)];
      const double height = hidden ? 0 : PointsOf(heights[static_cast<std::size_t>(r)]);
      for (int c = 0; c < columns_; ++c) {
        Cell& cell = At(r, c);
        cell.RowHidden = hidden;
        cell.RowHeight = height;
        cell.Height = height;
      }
    }
  }

  void ReadFormulaCells() {
    // Array areas first: each array is read once, at its first cell.
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < rows_; ++r) {
      for (int c = 0; c < columns_; ++c) {
        Cell& cell = At(r, c);
        if (!cell.HasFormula) continue;
        if (cell.HasArray && cell.ArrayFirstRow == 0) ReadArrayArea(r, c);
        const bool anchor_outside = cell.HasArray && (cell.ArrayFirstRow - 1 < p_.first_row ||
                                                      cell.ArrayFirstColumn - 1 < p_.first_column);
        if (cell.HasArray && !anchor_outside &&
            (cell.ArrayFirstRow != cell.Row || cell.ArrayFirstColumn != cell.Column)) {
          continue;  // takes its anchor's formulas below
        }
        cells.emplace_back(r, c);
      }
    }
    if (cells.empty()) return;
    ReadFormulas(cells);
    for (int r = 0; r < rows_; ++r) {
      for (int c = 0; c < columns_; ++c) {
        Cell& cell = At(r, c);
        if (!cell.HasArray || (cell.ArrayFirstRow == cell.Row && cell.ArrayFirstColumn == cell.Column)) continue;
        const int ar = cell.ArrayFirstRow - 1 - p_.first_row, ac = cell.ArrayFirstColumn - 1 - p_.first_column;
        if (ar < 0 || ac < 0) continue;
        const Cell& anchor = At(ar, ac);
        cell.Formula = anchor.Formula;
        cell.FormulaLocal = anchor.FormulaLocal;
        cell.FormulaR1C1 = anchor.FormulaR1C1;
      }
    }
  }

  // Calls a Basic function over cells given as (row, column) pairs, relative to the range or,
  // for an array anchored outside it, to the sheet; each cell's answers in order.
  std::vector<std::vector<rtl::OUString>> AskCells(const char* function,
                                                   bool with_document, const std::vector<std::pair<int, int>>& cells,
                                                   std::size_t answers) {
    std::vector<std::vector<rtl::OUString>> result(cells.size(), std::vector<rtl::OUString>(answers));
    for (const bool outside : {false, true}) {
      std::vector<sal_Int32> list;
      std::vector<std::size_t> which;
      for (std::size_t k = 0; k < cells.size(); ++k) {
        const Cell& cell = At(cells[k].first, cells[k].second);
        const bool is_outside = cell.HasArray && (cell.ArrayFirstRow - 1 < p_.first_row ||
                                                  cell.ArrayFirstColumn - 1 < p_.first_column);
        if (is_outside != outside) continue;
        list.push_back(is_outside ? cell.ArrayFirstColumn - 1 : cells[k].second);
        list.push_back(is_outside ? cell.ArrayFirstRow - 1 : cells[k].first);
        which.push_back(k);
      }
      if (which.empty()) continue;
      Sequence<sal_Int32> sequence(static_cast<sal_Int32>(list.size()));
      std::copy(list.begin(), list.end(), sequence.getArray());
      const Reference<css::table::XCellRange> base =
          outside ? Reference<css::table::XCellRange>(sheet_, UNO_QUERY_THROW) : range_;
      const std::vector<Any> texts = Elements(CallBasic(
          function, with_document ? Arguments({Any(Reference<css::uno::XInterface>(document_)), Any(base), Any(sequence)})
                                  : Arguments({Any(base), Any(sequence)})));
      for (std::size_t k = 0; k < which.size(); ++k) {
        for (std::size_t a = 0; a < answers && answers * k + a < texts.size(); ++a) {
          texts[answers * k + a] >>= result[which[k]][a];
        }
      }
    }
    return result;
  }

  // The local formula of every cell; the English A1 and R1C1 forms once per shape of formula,
  // the A1 forms of the shape's other cells written from its R1C1 form (where that form reads
  // back as the office's own A1 at the asked cell; otherwise every cell of the shape is asked).
  // Where a cell's formula is written: an array's formula at the array's first cell.
  static std::pair<int, int> Origin(const Cell& cell) {
    return cell.HasArray ? std::pair{cell.ArrayFirstRow, cell.ArrayFirstColumn} : std::pair{cell.Row, cell.Column};
  }

  // Formulas filled down or across share a shape (the same R1C1 form). The office is asked
  // the local formula of a shape's first and last cells and writes the other notations of its
  // first; the rest are the first's moved along, where that gives the office's own answer at
  // the last cell (and at the first, for the A1 form); otherwise each cell of the shape is asked.
  void ReadFormulas(const std::vector<std::pair<int, int>>& cells) {
    std::map<std::string, std::vector<std::size_t>> shapes;
    for (std::size_t k = 0; k < cells.size(); ++k) {
      const auto [row, column] = Origin(At(cells[k].first, cells[k].second));
      shapes[FormulaShape(english_[Index(cells[k].first, cells[k].second)], row, column)].push_back(k);
    }
    std::vector<std::pair<int, int>> ends;  // first and last of each shape
    std::vector<std::pair<int, int>> firsts;
    for (const auto& [shape, members] : shapes) {
      ends.push_back(cells[members.front()]);
      ends.push_back(cells[members.back()]);
      firsts.push_back(cells[members.front()]);
    }
    const auto locals = AskCells("LocalFormulas", false, ends, 1);
    const auto notations = AskCells("FormulaNotations", true, firsts, 2);
    const auto unbraced = [](rtl::OUString local) {
      if (local.startsWith("{") && local.endsWith("}")) local = local.copy(1, local.getLength() - 2);
      return ToUtf8(local);
    };
    std::vector<std::pair<int, int>> unsure_local, unsure_notations;
    std::size_t s = 0;
    for (const auto& [shape, members] : shapes) {
      const std::string first_local = unbraced(locals[2 * s][0]);
      const std::string last_local = unbraced(locals[2 * s + 1][0]);
      const std::string a1 = ToUtf8(notations[s][0]);
      const std::string r1c1 = ToUtf8(notations[s][1]);
      ++s;
      const auto [first_row, first_column] = Origin(At(cells[members.front()].first, cells[members.front()].second));
      const auto [last_row, last_column] = Origin(At(cells[members.back()].first, cells[members.back()].second));
      const auto last_shifted = ShiftReferences(first_local, last_row - first_row, last_column - first_column);
      const bool locals_follow = last_shifted && *last_shifted == last_local;
      const auto check = R1C1ToA1(r1c1, first_row, first_column);
      const bool a1_follows = check && *check == a1;
      for (const std::size_t k : members) {
        Cell& cell = At(cells[k].first, cells[k].second);
        const auto [row, column] = Origin(cell);
        cell.FormulaR1C1 = "=" + r1c1;
        const auto local = locals_follow ? ShiftReferences(first_local, row - first_row, column - first_column)
                                         : std::optional<std::string>();
        if (local) {
          cell.FormulaLocal = *local;
        } else {
          unsure_local.push_back(cells[k]);
        }
        const auto formula = a1_follows ? R1C1ToA1(r1c1, row, column) : std::optional<std::string>();
        if (formula) {
          cell.Formula = "=" + *formula;
        } else {
          unsure_notations.push_back(cells[k]);
        }
      }
    }
    if (!unsure_local.empty()) {
      const auto exact = AskCells("LocalFormulas", false, unsure_local, 1);
      for (std::size_t k = 0; k < unsure_local.size(); ++k) {
        At(unsure_local[k].first, unsure_local[k].second).FormulaLocal = unbraced(exact[k][0]);
      }
    }
    if (!unsure_notations.empty()) {
      const auto exact = AskCells("FormulaNotations", true, unsure_notations, 2);
      for (std::size_t k = 0; k < unsure_notations.size(); ++k) {
        Cell& cell = At(unsure_notations[k].first, unsure_notations[k].second);
        cell.Formula = "=" + ToUtf8(exact[k][0]);
        cell.FormulaR1C1 = "=" + ToUtf8(exact[k][1]);
      }
    }
  }

  void ReadArrayArea(int r, int c) {
    Reference<css::sheet::XSheetCellRange> cell(range_->getCellRangeByPosition(c, r, c, r), UNO_QUERY_THROW);
    Reference<css::sheet::XSheetCellCursor> cursor = sheet_->createCursorByRange(cell);
    cursor->collapseToCurrentArray();
    Reference<css::sheet::XCellRangeAddressable> addressable(cursor, UNO_QUERY_THROW);
    const auto a = addressable->getRangeAddress();
    for (int ar = std::max<int>(a.StartRow, p_.first_row); ar <= std::min<int>(a.EndRow, p_.last_row); ++ar) {
      for (int ac = std::max<int>(a.StartColumn, p_.first_column); ac <= std::min<int>(a.EndColumn, p_.last_column); ++ac) {
        Cell& covered = At(ar - p_.first_row, ac - p_.first_column);
        covered.HasArray = true;
        covered.HasFormula = true;
        covered.ArrayFirstRow = a.StartRow + 1;
        covered.ArrayFirstColumn = a.StartColumn + 1;
        covered.ArrayLastRow = a.EndRow + 1;
        covered.ArrayLastColumn = a.EndColumn + 1;
      }
    }
  }

  void MarkMerged(const css::table::CellRangeAddress& a) {
    double width = 0;
    for (int c = a.StartColumn; c <= a.EndColumn; ++c) {
      const auto [w, hidden] = Column(c);
      width += hidden ? 0 : w;
    }
    for (int r = std::max<int>(a.StartRow, p_.first_row); r <= std::min<int>(a.EndRow, p_.last_row); ++r) {
      for (int c = std::max<int>(a.StartColumn, p_.first_column); c <= std::min<int>(a.EndColumn, p_.last_column); ++c) {
        Cell& cell = At(r - p_.first_row, c - p_.first_column);
        cell.MergeCells = true;
        cell.MergeAreaColumns = a.EndColumn - a.StartColumn + 1;
        cell.MergeAreaWidth = width;
      }
    }
  }

  // A merged area's anchor and its covered cells each have a cell format of their own, so the
  // format ranges find them: an area is asked once per set of equal formats, and cells left
  // over (covered by an anchor outside the range) one by one.
  void ReadMerges() {
    // An area that reaches into the range starts in it or above or left of it.
    Reference<css::util::XMergeable> mergeable(sheet_->getCellRangeByPosition(0, 0, p_.last_column, p_.last_row),
                                               UNO_QUERY_THROW);
    if (!mergeable->getIsMerged()) return;
    const std::vector<FormatSet>& sets = FormatSets();
    std::vector<std::pair<int, int>> firsts;  // sheet row, column of each set's first cell
    for (const FormatSet& set : sets) {
      if (!set.addresses.empty()) firsts.emplace_back(set.addresses[0].StartRow, set.addresses[0].StartColumn);
    }
    const auto first_areas = MergedAreas(firsts);
    std::vector<css::table::CellRangeAddress> covered_sets;
    std::size_t s = 0;
    for (const FormatSet& set : sets) {
      if (set.addresses.empty()) continue;
      const auto& first = first_areas[s++];
      const bool merged = first.EndRow > first.StartRow || first.EndColumn > first.StartColumn;
      if (!merged) continue;
      const bool anchor = first.StartRow == set.addresses[0].StartRow && first.StartColumn == set.addresses[0].StartColumn;
      const int height = first.EndRow - first.StartRow, width = first.EndColumn - first.StartColumn;
      for (const auto& a : set.addresses) {
        if (!anchor) {
          covered_sets.push_back(a);
          continue;
        }
        for (int r = a.StartRow; r <= a.EndRow; ++r) {
          for (int c = a.StartColumn; c <= a.EndColumn; ++c) {
            css::table::CellRangeAddress area = first;
            area.StartRow = r;
            area.StartColumn = c;
            area.EndRow = r + height;
            area.EndColumn = c + width;
            MarkMerged(area);
          }
        }
      }
    }
    // Covered cells whose anchor lies outside the range: each asked for its area.
    std::vector<std::pair<int, int>> left;
    for (const auto& a : covered_sets) {
      for (int r = a.StartRow; r <= a.EndRow; ++r) {
        for (int c = a.StartColumn; c <= a.EndColumn; ++c) {
          if (!At(r - p_.first_row, c - p_.first_column).MergeCells) left.emplace_back(r, c);
        }
      }
    }
    const auto left_areas = MergedAreas(left);
    for (std::size_t k = 0; k < left.size(); ++k) {
      if (At(left[k].first - p_.first_row, left[k].second - p_.first_column).MergeCells) continue;
      MarkMerged(left_areas[k]);
    }
  }

  // The comments of the range's cells, with their shapes' sizes, asked inside the office in one
  // call (each would cost a few round trips).
  void ReadComments() {
    const std::vector<Any> answer = Elements(CallBasic(
        "Comments", Arguments({Any(sheet_), Any(sal_Int32(p_.first_column)), Any(sal_Int32(p_.first_row)),
                               Any(sal_Int32(p_.last_column)), Any(sal_Int32(p_.last_row))})));
    sal_Int32 count = 0;
    if (!answer.empty()) answer[0] >>= count;
    cells_made_.Wait();
    for (std::size_t k = 0; k < static_cast<std::size_t>(std::max<sal_Int32>(count, 0)) && 5 * k + 5 < answer.size();
         ++k) {
      sal_Int32 column = -1, row = -1, width = 0, height = 0;
      rtl::OUString text;
      answer[5 * k + 1] >>= column;
      answer[5 * k + 2] >>= row;
      answer[5 * k + 3] >>= text;
      answer[5 * k + 4] >>= width;
      answer[5 * k + 5] >>= height;
      if (row < p_.first_row || row > p_.last_row || column < p_.first_column || column > p_.last_column) continue;
      range::CellComment comment;
      comment.Text = ToUtf8(text);
      comment.Width = PointsOf(width);
      comment.Height = PointsOf(height);
      At(row - p_.first_row, column - p_.first_column).Comment = comment;
    }
  }


  Reference<css::uno::XComponentContext> office_;
  Reference<css::lang::XComponent> document_;
  Reference<css::sheet::XSpreadsheet> sheet_;
  CellRangePosition p_;
  int threads_ = 1;
  StageClock clock_;
  int rows_ = 0, columns_ = 0;
  Reference<css::table::XCellRange> range_;
  std::string sheet_name_;
  std::unique_ptr<MemoryRange> result_;
  Reference<css::util::XNumberFormats> number_formats_;
  std::map<sal_Int32, FormatInfo> formats_;
  Reference<css::container::XIndexAccess> sheet_columns_;
  std::map<int, std::pair<double, bool>> columns_read_;
  std::mutex basic_mutex_;
  std::unique_ptr<OfficeBasicModule> basic_;
  Milestone cells_made_, formats_prepared_;
  std::vector<FormatSet> format_sets_;
  bool format_sets_read_ = false;
  long null_day_ = 0;  // the day of the document's serial 0, as DaysFromCivil counts
  std::vector<std::string> english_;  // the API's formula of each formula cell
  std::vector<bool> braced_;          // whether it is in braces (an array formula)
};

std::optional<int> ParseCell(std::string_view text, int& column) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '$') ++i;
  column = 0;
  std::size_t letters = 0;
  while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) {
    column = column * 26 + (std::toupper(static_cast<unsigned char>(text[i])) - 'A' + 1);
    ++i;
    if (++letters > 3) return std::nullopt;
  }
  if (letters == 0) return std::nullopt;
  if (i < text.size() && text[i] == '$') ++i;
  int row = 0;
  std::size_t digits = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    row = row * 10 + (text[i] - '0');
    ++i;
    if (++digits > 7) return std::nullopt;
  }
  if (digits == 0 || i != text.size() || row < 1 || row > kMaxRows || column > kMaxColumns) return std::nullopt;
  return row;
}

std::int64_t CellCount(const CellRangePosition& p) {
  return static_cast<std::int64_t>(p.last_row - p.first_row + 1) * (p.last_column - p.first_column + 1);
}

std::unique_ptr<MemoryRange> ReadSheetRange(const Reference<css::uno::XComponentContext>& office,
                                            const Reference<css::lang::XComponent>& document,
                                            const Reference<css::sheet::XSpreadsheet>& sheet,
                                            CellRangePosition position, const CalcReadOptions& options) {
  try {
    if (CellCount(position) > kMaxCells) {
      // Whole columns or rows: what lies beyond the sheet's used area is empty.
      Reference<css::sheet::XSheetCellCursor> cursor = sheet->createCursor();
      Reference<css::sheet::XUsedAreaCursor> used(cursor, UNO_QUERY_THROW);
      used->gotoEndOfUsedArea(false);
      const auto end = Reference<css::sheet::XCellRangeAddressable>(cursor, UNO_QUERY_THROW)->getRangeAddress();
      position.last_row = std::max(position.first_row, std::min<int>(position.last_row, end.EndRow));
      position.last_column = std::max(position.first_column, std::min<int>(position.last_column, end.EndColumn));
    }
    if (CellCount(position) > kMaxCells) {
      throw OfficeError("the range holds " + std::to_string(CellCount(position)) + " used cells; at most " +
                        std::to_string(kMaxCells) + " are converted");
    }
    return Reader(office, document, sheet, position, options).Read();
  } catch (const css::uno::Exception& e) {
    throw OfficeError("the range could not be read: " + ToUtf8(e.Message));
  }
}

}  // namespace

std::optional<CellRangePosition> ParseRangeAddress(std::string_view address) {
  const auto colon = address.find(':');
  const std::string_view first = address.substr(0, colon);
  const std::string_view last = colon == std::string_view::npos ? first : address.substr(colon + 1);
  CellRangePosition p;
  int c1 = 0, c2 = 0;
  const auto r1 = ParseCell(first, c1);
  const auto r2 = ParseCell(last, c2);
  if (!r1 || !r2) return std::nullopt;
  p.first_row = std::min(*r1, *r2) - 1;
  p.last_row = std::max(*r1, *r2) - 1;
  p.first_column = std::min(c1, c2) - 1;
  p.last_column = std::max(c1, c2) - 1;
  return p;
}

std::unique_ptr<MemoryRange> ReadCalcRange(const Reference<css::uno::XComponentContext>& office,
                                           const Reference<css::lang::XComponent>& document, std::string_view sheet,
                                           std::string_view address, const CalcReadOptions& options) {
  const auto position = ParseRangeAddress(address);
  if (!position) throw OfficeError("not a range address: " + std::string(address));
  try {
    Reference<css::sheet::XSpreadsheetDocument> calc(document, UNO_QUERY);
    if (!calc.is()) throw OfficeError("the document is no spreadsheet");
    Reference<css::container::XNameAccess> sheets(calc->getSheets(), UNO_QUERY_THROW);
    Reference<css::sheet::XSpreadsheet> chosen;
    if (!sheet.empty()) {
      if (!sheets->hasByName(ToOUString(sheet))) throw OfficeError("the document has no sheet " + std::string(sheet));
      chosen.set(sheets->getByName(ToOUString(sheet)), UNO_QUERY_THROW);
    } else {
      Reference<css::frame::XModel> model(document, UNO_QUERY);
      Reference<css::sheet::XSpreadsheetView> view(model.is() ? model->getCurrentController() : nullptr, UNO_QUERY);
      if (view.is()) chosen = view->getActiveSheet();
      if (!chosen.is()) {
        Reference<css::container::XIndexAccess> indexed(sheets, UNO_QUERY_THROW);
        chosen.set(indexed->getByIndex(0), UNO_QUERY_THROW);
      }
    }
    return ReadSheetRange(office, document, chosen, *position, options);
  } catch (const css::uno::Exception& e) {
    throw OfficeError("the range could not be read: " + ToUtf8(e.Message));
  }
}

std::unique_ptr<MemoryRange> ReadSelection(const Reference<css::uno::XComponentContext>& office,
                                           const Reference<css::lang::XComponent>& document,
                                           const CalcReadOptions& options) {
  try {
    Reference<css::frame::XModel> model(document, UNO_QUERY);
    Reference<css::sheet::XSpreadsheetDocument> calc(model, UNO_QUERY);
    if (!calc.is()) throw OfficeError("the document is no spreadsheet");
    Reference<css::sheet::XCellRangeAddressable> selection(model->getCurrentSelection(), UNO_QUERY);
    if (!selection.is()) throw OfficeError("the selection is no cell range");
    const auto a = selection->getRangeAddress();
    Reference<css::container::XIndexAccess> sheets(calc->getSheets(), UNO_QUERY_THROW);
    Reference<css::sheet::XSpreadsheet> sheet(sheets->getByIndex(a.Sheet), UNO_QUERY_THROW);
    CellRangePosition p{a.StartRow, a.StartColumn, a.EndRow, a.EndColumn};
    return ReadSheetRange(office, document, sheet, p, options);
  } catch (const css::uno::Exception& e) {
    throw OfficeError("the selection could not be read: " + ToUtf8(e.Message));
  }
}

std::unique_ptr<MemoryRange> ReadCurrentSelection(const Reference<css::uno::XComponentContext>& office,
                                                  const CalcReadOptions& options) {
  Reference<css::lang::XComponent> current;
  try {
    current = css::frame::Desktop::create(office)->getCurrentComponent();
  } catch (const css::uno::Exception& e) {
    throw OfficeError("the office's current document is not reachable: " + ToUtf8(e.Message));
  }
  if (!current.is()) throw OfficeError("the office has no current document");
  return ReadSelection(office, current, options);
}

}  // namespace tessaline::office
