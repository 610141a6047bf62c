/*
 * Turns a range of spreadsheet cells into text of a chosen kind and prints it or writes it to a
 * file. The arguments become one Options record, and the presence of its connection decides
 * between a running office and a file. For a file, the path and the address are checked before an
 * office is started. The cells are then read completely, the converter is configured from options
 * and settings, and the conversion works on the cells after the office objects are gone.
 * Exceptions from any of these later steps end as one message on the error stream.
 */
#include "cli/range_command.h"


#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>

#include "tessaline/office/calc_range.h"
#include "tessaline/office/documents.h"
#include "tessaline/office/headless_office.h"
#include "cli/office_interrupt.h"
#include "cli/user_settings.h"
#include "core/quorlix_settings.h"
#include "tessaline/platform/setting_values.h"
#include "tessaline/range/crange_converter.h"

namespace tintpress::cli {

const char* const kRangeUsage =
    "Usage: tintpress range FILE RANGE --to KIND [options] [-o FILE]\n"
    "       tintpress range --office [CONNECTION] --to KIND [options] [-o FILE]\n"
    "\n"
    "Converts a range of a spreadsheet file (.xlsx, .xls, .ods, .csv; read by a headless office\n"
    "started for it), or the current selection of the office listening at CONNECTION (default\n"
    "pipe,name=tessaline), to KIND: html, cssi, css, csv, text or xml. Prints the text, or writes\n"
    "it with its document wrapper to -o FILE.\n"
    "\n"
    "  --sheet NAME       the sheet of RANGE (default: the active sheet)\n"
    "  --with-formulas    lists of the formulas and array formulas after the table\n"
    "  --comments         comments as boxes that show on hover\n"
    "  --tracking         cells light up on hover\n"
    "  --headers          column letters and row numbers\n"
    "  --no-grid          no table border\n"
    "  --name             the sheet's name as the table's title\n"
    "  --no-input         cells as text rather than input fields\n"
    "  --reflection       the form that posts the range to the reflector page\n"
    "  --delimiter D      the field delimiter of csv (default ;) and text (default a tab;\n"
    "                     \\t or tab stand for one)\n"
    "  -o FILE            write FILE (atomically) instead of printing\n"
    "\n"
    "Settings ($XDG_CONFIG_HOME/Quorlix.ini, section Settings): ScriptAddress, the address of the\n"
    "pages' script dyn_table.js; InlineScript=1 writes the script into the page instead.\n";

namespace {

constexpr std::string_view kDefaultOfficeConnection = "pipe,name=tessaline";

namespace range = tessaline::range;
namespace office = tessaline::office;

// Parse accepts two shapes: FILE and RANGE in `positional` with no `connection`, or a `connection`
// with `positional` empty. ReadRange and RunRangeCommand index `positional` on the strength of
// that rule.
struct Options {
  std::vector<std::string> positional;
  std::string kind;
  std::string sheet;
  std::optional<std::string> connection;
  // Unset means the kind's own default, which differs between csv and text, so the choice is left
  // to Convert.
  std::optional<std::string> delimiter;
  std::string output;
  bool formulas = false, comments = false, tracking = false, headers = false, no_grid = false, name = false,
       no_input = false, reflection = false;
};

// The parsed command line, or a message for a bad one.
std::optional<Options> Parse(const std::vector<std::string>& arguments, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    // Takes the next argument whatever it looks like and moves `i` past it. "--to --name"
    // therefore makes the kind "--name", which the check after the loop refuses. `a` still refers
    // to the option itself after the step, since it is bound to the element and not to the index.
    const auto value = [&](std::string& into) {
      if (i + 1 >= arguments.size()) {
        error = a + " needs a value";
        return false;
      }
      into = arguments[++i];
      return true;
    };
    std::string text;
    if (a == "--to") {
      if (!value(o.kind)) return std::nullopt;
    } else if (a == "--sheet") {
      if (!value(o.sheet)) return std::nullopt;
    } else if (a == "--office") {
      // Without a connection: the office's own pipe, where the extension makes it listen.
      const bool given = i + 1 < arguments.size() && !arguments[i + 1].starts_with("-");
      // A following word without a leading dash is taken as the connection. "--office book.ods A1"
      // gives the connection "book.ods" and leaves "A1" as a positional, which is then refused
      // because --office allows none.
      o.connection = given ? arguments[++i] : std::string(kDefaultOfficeConnection);
    } else if (a == "--delimiter") {
      if (!value(text)) return std::nullopt;
      // The first comparison is with two characters, a backslash and a "t", as a shell passes them
      // on. Any other text is kept whole, and an empty one stays an empty delimiter instead of
      // falling back to the default.
      o.delimiter = text == "\\t" || text == "tab" ? "\t" : text;
    } else if (a == "-o" || a == "--output") {
      if (!value(o.output)) return std::nullopt;
    } else if (a == "--with-formulas") { o.formulas = true;
    } else if (a == "--comments") { o.comments = true;
    } else if (a == "--tracking") { o.tracking = true;
    } else if (a == "--headers") { o.headers = true;
    } else if (a == "--no-grid") { o.no_grid = true;
    } else if (a == "--name") { o.name = true;
    } else if (a == "--no-input") { o.no_input = true;
    } else if (a == "--reflection") { o.reflection = true;
    } else if (a.size() > 1 && a[0] == '-') {
      error = "unknown option " + a;
      return std::nullopt;
    } else {
      // A lone "-" also lands here, because the option test above asks for more than one
      // character.
      o.positional.push_back(a);
    }
  }
  // Convert and KindNumber both end in a fallthrough, so this list is what keeps an unknown kind
  // from being treated as xml or html. A new kind has to be added in all three places.
  static const std::vector<std::string> kKinds = {"html", "cssi", "css", "csv", "text", "xml"};
  if (o.kind.empty()) {
    error = "--to KIND is missing";
  } else if (std::find(kKinds.begin(), kKinds.end(), o.kind) == kKinds.end()) {
    error = "unknown kind " + o.kind + " (html, cssi, css, csv, text or xml)";
  } else if (o.connection && !o.positional.empty()) {
    error = "--office takes the office's selection: no FILE or RANGE with it";
  } else if (!o.connection && o.positional.size() != 2) {
    error = "FILE and RANGE are needed";
  }
  // `error` doubles as the failure flag, so the caller must pass it in empty; text left in it
  // would make a good command line fail.
  if (!error.empty()) return std::nullopt;
  return o;
}

// Needed just for writing to a file. "html" has no test of its own and is the final return.
std::int16_t KindNumber(const std::string& kind) {
  if (kind == "csv") return range::kFileCsv;
  if (kind == "text") return range::kFileText;
  if (kind == "cssi") return range::kFileCssiDocument;
  if (kind == "css") return range::kFileCssDocument;
  if (kind == "xml") return range::kFileXml;
  return range::kFileHtml;
}

// A setting's text, or its key's default.
std::string Setting(const tessaline::platform::SettingsStore& store, const tessaline::platform::SettingKey& key) {
  // The default stands in when Read returns nothing; a text that is returned, even an empty one,
  // is kept.
  return store.Read(key.section, key.key).value_or(std::string(key.default_value));
}

// The library's Boolean reading: "True"/"False" in any case, or a number that is not zero.
bool SettingOn(const tessaline::platform::SettingsStore& store, const tessaline::platform::SettingKey& key) {
  const std::string value = Setting(store, key);
  // `text` is a view, so the setting's value is held in a named local until the last test is done.
  const std::string_view text = tessaline::platform::TrimSettingBlanks(value);
  if (tessaline::platform::EqualsIgnoringAsciiCase(text, "True")) return true;
  const auto number = tessaline::platform::ParseSettingNumber(text);
  // "False" needs no test: text that is neither "True" nor a number counts as off. So "1" and "-1"
  // are on, "0" and an empty value are off.
  return number && *number != 0;
}

// The --no-... options are stored as given and turned round here, because the converter's switches
// are positive.
void Configure(range::CRangeConverter& converter, const Options& o, const tessaline::platform::SettingsStore& settings,
               const range::Range& cells) {
  converter.SetDisplayFormulas(o.formulas);
  converter.SetDisplayComments(o.comments);
  converter.SetEnableCellTracking(o.tracking);
  converter.SetDisplayHeader(o.headers);
  converter.SetDisplayGrid(!o.no_grid);
  converter.SetDisplayTablename(o.name);
  converter.SetEnableInput(!o.no_input);
  converter.SetReflection(o.reflection);
  // Set whether or not --name was given; that option decides the display alone.
  converter.SetTableName(cells.WorksheetName());
  // An empty address is not passed on, so the converter keeps the one it starts with.
  if (const std::string address = Setting(settings, settings::kScriptAddress); !address.empty()) {
    converter.SetScriptAddress(address);
  }
  converter.SetInlineScript(SettingOn(settings, settings::kInlineScript));
}

// The delimiter is used by csv and text; with the other kinds it is accepted and has no effect.
std::string Convert(range::CRangeConverter& converter, const Options& o, const range::Range& cells) {
  if (o.kind == "html") return converter.RangeToHTML(cells);
  if (o.kind == "cssi") return converter.RangeToCSSi(cells);
  if (o.kind == "css") return converter.RangeToCSS(cells);
  if (o.kind == "csv") return converter.RangeToCSV(cells, o.delimiter.value_or(";"));
  if (o.kind == "text") return converter.RangeToText(cells, o.delimiter.value_or("\t"));
  return converter.RangeToXML(cells);
}

// In an office of its own the reader has two calls under way at once: the office answers one
// while it works on the other (a third gains nothing measurable). A user's running office, with
// the user's documents in it, is asked one call at a time, as the office is used most.
constexpr office::CalcReadOptions kOwnOfficeReads{2, nullptr};

// The client and the office are locals and end with this function, so the returned range must hold
// its cells itself.
std::unique_ptr<range::MemoryRange> ReadRange(const Options& o) {
  office::UnoClient client;
  if (o.connection) {
    return office::ReadCurrentSelection(client.Connect(*o.connection, std::chrono::seconds(2)));
  }
  // The order of these declarations matters in reverse: the guard goes first and restores the
  // signal handlers while the office object still exists, then the office goes, and the client it
  // was made with goes last.
  office::HeadlessOffice headless(client);
  const InterruptGuard guard(headless);
  const auto document = office::LoadHiddenDocument(headless.Desktop(), o.positional[0]);
  auto cells = office::ReadCalcRange(headless.Context(), document, o.sheet, o.positional[1], kOwnOfficeReads);
  office::CloseDocument(document);
  return cells;
}

}  // namespace

// Help is looked for before parsing, so it wins over any mistake elsewhere on the line, even where
// "-h" stands as an option's value.
int RunRangeCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  for (const auto& a : arguments) {
    if (a == "--help" || a == "-h") {
      out << kRangeUsage;
      return 0;
    }
  }
  std::string error;
  const auto options = Parse(arguments, error);
  if (!options) {
    err << "tintpress range: " << error << "\n\n" << kRangeUsage;
    return 2;
  }
  const Options& o = *options;
  if (!o.connection) {
    std::error_code ignored;
    // The error_code overload keeps a failing lookup from throwing; it is reported like a missing
    // file, and so is a directory.
    if (!std::filesystem::is_regular_file(o.positional[0], ignored)) {
      err << "tintpress range: no such file: " << o.positional[0] << "\n";
      return 1;
    }
    // The parsed address is dropped. This is an early test, and ReadCalcRange gets the original
    // text.
    if (!office::ParseRangeAddress(o.positional[1])) {
      err << "tintpress range: not a range address: " << o.positional[1] << " (for example A1:D20)\n";
      return 1;
    }
  }
  try {
    const auto cells = ReadRange(o);
    range::CRangeConverter converter;
    const UserSettings user;
    Configure(converter, o, *user.quorlix, *cells);
    const std::string text = Convert(converter, o, *cells);
    if (o.output.empty()) {
      out << text;
      // Adds a line end for the terminal when the text lacks one; empty text prints nothing at
      // all. The file branch passes the text on as converted.
      if (!text.empty() && text.back() != '\n') out << '\n';
    } else {
      converter.WriteRangeToPath(text, KindNumber(o.kind), o.output);
    }
    return 0;
  } catch (const std::exception& e) {
    err << "tintpress range: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace tintpress::cli
