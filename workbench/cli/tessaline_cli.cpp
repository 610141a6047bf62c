#include "cli/tessaline_cli.h"


#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <sstream>

#include "cli/command_line.h"
#include "cli/destination.h"
#include "cli/formats.h"
#include "cli/output_is_input.h"
#include "core/document_exports.h"
#include "core/file_kind.h"
#include "core/highlight_command.h"
#include "core/schema.h"
#include "core/source_file.h"
#include "core/workbench_settings.h"
#include "tessaline/platform/atomic_file.h"
#include "tessaline/platform/settings_store.h"
#include "tessaline/platform/read_whole.h"
#include "tessaline/cbeautyfier.h"
#include "tessaline/csyntaxparser.h"
#include "tessaline/engine_error.h"
#include "tessaline/text_encoding.h"

#ifndef TESSALINE_VERSION
// Must be a string literal, since RunCli joins it to its neighbours at compile time.
#define TESSALINE_VERSION "0.0"
#endif

namespace tessaline::cli {
namespace {

constexpr std::string_view kUsage =
    "Usage: tessaline [FILE]\n"
    "       tessaline -f FORMAT [-l SCHEMA] [-o FILE] [options] [FILE | -]\n"
    "       tessaline --indent MODE [--tab-width N] [-o FILE] [FILE | -]\n"
    "       tessaline --hosts [--office CONNECTION]\n"
    "       tessaline --host excel|word|vb6 --modules | --code MODULE [-f FORMAT ...] |\n"
    "                 --procedures MODULE  [--office CONNECTION]\n"
    "       tessaline --backup excel|word|vb6 [--to FOLDER] [--append] [--office CONNECTION]\n"
    "       tessaline --vb6 components | code NAME|INDEX | members NAME|INDEX |\n"
    "                       member-code NAME|INDEX MEMBER\n"
    "       tessaline --host OFFICE-FILE --modules | --code MODULE | ...  (its own --help)\n"
    "Without options, or with one FILE alone, tessaline opens the workbench window (with\n"
    "FILE loaded and highlighted; a window already running takes the file instead).\n"
    "With -f it colours program source and prints it as RTF or HTML; with --indent it only\n"
    "re-indents it. With --hosts and --host it reads the Visual Basic code of running\n"
    "applications (the office's spreadsheet and text documents, a Visual Basic 6 session);\n"
    "with --backup it copies every module of one of them into a code database (SQLite)\n"
    "and prints the database's path;\n"
    "with --vb6 it reads a running Visual Basic 6 session (tessaline --vb6 --help).\n"
    "\n"
    "  -f, --format FORMAT    rtf | font | css | html | brisel | spotlight | doc | xhtml\n"
    "  -l, --schema SCHEMA    vb | vbnet | delphi | csharp | c | perl | tsql | tsqlce | java | php\n"
    "                         (default: chosen from FILE's extension, plain-text files such\n"
    "                         as .txt stay uncoloured; standard input or an extension that\n"
    "                         chooses nothing: vb)\n"
    "  -o, --output FILE      write there instead of standard output (replaced atomically;\n"
    "                         -o - is standard output)\n"
    "      --indent MODE      print the text re-indented, nothing else; MODE is the layout:\n"
    "                         1 or vb (Visual Basic), 2 or vbnet (VB.Net), 4, c or csharp\n"
    "                         (brace languages), 5 (the brace layout too, the same as 4).\n"
    "                         The input's line ends and its final line end are kept\n"
    "      --text-highlighting  colour string literals too\n"
    "      --sql-highlighting   colour SQL words in Visual Basic too\n"
    "      --max-tokens N     allow N tokens per highlight (default 50001)\n"
    "      --beautify         re-indent Visual Basic, VB.Net, C# and C/C++ before colouring\n"
    "      --tab-width N      blanks per tab and per indentation level (default 4)\n"
    "      --title TEXT       title of the doc and xhtml documents\n"
    "      --font NAME        editor font named in the HTML (default Courier New)\n"
    "      --size POINTS      editor font size (default 10)\n"
    "      --border, --no-border  frame the forum snippets with a table, or not\n"
    "      --with-stylesheet  put orvane.css beside the -o file of -f xhtml (on standard\n"
    "                         output the xhtml page carries the style sheet inline)\n"
    "      --defaults         ignore the user's workbench settings\n"
    "      --hosts            list the running applications that hold Visual Basic code\n"
    "      --host HOST        excel (the office's spreadsheet), word (its text document) or\n"
    "                         vb6 (the Visual Basic 6 session of bridgeway)\n"
    "      --modules          list the modules of the host's active project\n"
    "      --code MODULE      print the module's code (LF line ends), or with -f colour it\n"
    "                         as Visual Basic\n"
    "      --procedures MODULE  one line per procedure: type (1 function, 2 sub,\n"
    "                         0 property), start line, end line, title (tab-separated)\n"
    "      --office CONNECTION  the running office's UNO connection for this run (default:\n"
    "                         the setting Options/OfficeConnection, pipe,name=tessaline)\n"
    "      --backup HOST      back the host's modules up into \"Backup NAME.mdb\", NAME the\n"
    "                         project's file (vb6) or the document without its extension,\n"
    "                         in $XDG_DATA_HOME/Tessaline (texts stored scrambled)\n"
    "      --to FOLDER        write the database there instead\n"
    "      --append           append to CBackup.mdb there instead (the spreadsheet's modules\n"
    "                         only: the other hosts write nothing)\n"
    "      --list             list the schemas and formats\n"
    "  -h, --help             show this help\n"
    "  -V, --version          show the version\n"
    "      --                 what follows is FILE, even when it begins with -\n"
    "\n"
    "The user's workbench settings (colours, font, size, switches, options) apply unless\n"
    "--defaults is given; options override them.\n"
    "With no FILE, or when FILE is -, standard input is read. Input is UTF-8 when valid,\n"
    "UTF-16 after its byte-order mark, otherwise Windows-1252; input holding NUL bytes is\n"
    "refused as binary. An empty input gives an empty output. A failed run leaves an\n"
    "existing -o FILE as it was.\n"
    "Exit status: 0 success, 1 input unreadable, highlight failed, output not written or\n"
    "the host, its project or the module not there,\n"
    "2 usage error.\n";

int Usage(std::ostream& err, const std::string& message) {
  err << "tessaline: " << message << "\nTry 'tessaline --help' for more information.\n";
  return kExitUsage;
}

void List(std::ostream& out) {
  out << "Schemas:\n";
  for (const workbench::Schema& s : workbench::Schemas()) {
    // Pads the name to a column of eight: "vb" gets six blanks, and a name of seven or more
    // characters still gets one, where a plain subtraction could wrap below zero.
    out << "  " << s.name << std::string(8 - std::min<std::size_t>(7, s.name.size()), ' ')
        << s.caption << (workbench::IsAvailable(s) ? "" : " (not available yet)") << "\n";
  }
  out << "Formats:\n";
  for (const FormatInfo& f : Formats()) {
    out << "  " << f.name << std::string(11 - std::min<std::size_t>(10, f.name.size()), ' ')
        << f.description << (f.available ? "" : " (not available yet)") << "\n";
  }
}

// The process's own standard input is read straight from its descriptor (which also sets the
// heap up for a large input that comes through a pipe); any other stream through its buffer.
// 0, or the errno of the failure (EFBIG: more than `limit` bytes).
int ReadAll(std::istream& in, std::string& bytes, std::uintmax_t limit) {
  if (&in == &std::cin) return platform::ReadWhole(STDIN_FILENO, bytes, std::nullopt, limit);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  bytes = std::move(buffer).str();
  if (in.bad()) return EIO;
  return bytes.size() > limit ? EFBIG : 0;
}


// Reads FILE or standard input whole and decodes it, its tabs expanded to `tab_width` blanks
// (`Tabs::Expand`) or with room to expand them in place; false (with a message naming the file) when it cannot be read or holds
// no source text.
bool ReadInput(const Options& o, std::size_t tab_width, std::uintmax_t max_bytes, workbench::Tabs tabs,
               std::istream& in, std::ostream& err, workbench::SourceText& source,
               workbench::TextWidth width = workbench::TextWidth::Wide, WorkerPool* workers = nullptr) {
  std::string name;
  if (o.input.empty() || o.input == "-") {
    name = "standard input";
    std::string bytes;
    if (const int error = ReadAll(in, bytes, max_bytes); error != 0) {
      err << "tessaline: standard input: "
          << (error == EFBIG ? workbench::TooLargeProblem(0, max_bytes) : "cannot read") << "\n";
      return false;
    }
    source = workbench::DecodeSourceBytes(std::move(bytes), tab_width, tabs, width, workers);
  } else {
    name = o.input;
    source = workbench::ReadSourceFile(o.input, tab_width, tabs, width, max_bytes, workers);
  }
  if (!source.problem.empty()) {
    err << "tessaline: " << name << ": " << source.problem << "\n";
    return false;
  }
  return true;
}

// Puts the read text into a document, whose line ends all become CR LF pairs (those the
// reading made pairs are not looked at again).
void SetSourceText(RichTextDocument& document, workbench::SourceText&& source) {
  if (source.is_narrow) {
    document.SetPairedNarrowText(std::move(source.narrow));
  } else if (source.line_ends_paired) {
    document.SetPairedText(std::move(source.text));
  } else {
    document.SetText(std::move(source.text));
  }
}

// What a run uses: the user's workbench settings (or their defaults), then the options.
struct Resolved {
  Color keyword, comment, string, sql, normal;
  bool text_highlighting, sql_highlighting, beautify, border;
  std::size_t tab_width;
  std::uintmax_t max_file_bytes;
  std::string font, title;
  int size;
};

// A settings file that cannot be used is named in a warning, and the defaults apply.
Resolved Resolve(const Options& o, UserSettingsOpener open_user_settings, std::ostream& err) {
  std::unique_ptr<platform::SettingsStore> store;
  const std::filesystem::path file = platform::IniSettingsFile(std::string(workbench::kApplicationName));
  if (o.defaults) {
    store = std::make_unique<platform::MemorySettings>();
  } else if (const std::string problem = platform::SettingsFileProblem(file); !problem.empty()) {
    err << "tessaline: warning: the settings file '" << file.string() << "' " << problem
        << "; the defaults are used\n";
    store = std::make_unique<platform::MemorySettings>();
  } else {
    store = open_user_settings();
  }
  namespace key = workbench::settings;
  const workbench::WorkbenchSettings settings(*store);
  Resolved r;
  r.keyword = settings.ColorValue(key::kWords);
  r.comment = settings.ColorValue(key::kComments);
  r.string = settings.ColorValue(key::kStrings);
  r.sql = settings.ColorValue(key::kSQL);
  r.normal = settings.ColorValue(key::kNormal);
  r.text_highlighting = o.text_highlighting || settings.Bool(key::kTexthigh);
  r.sql_highlighting = o.sql_highlighting || settings.Bool(key::kSQLhigh);
  r.beautify = o.beautify || settings.Bool(key::kBeautyfier);
  r.border = o.border.value_or(settings.Bool(key::kBorder));
  const long tab_len = settings.Integer(key::kTabLen);
  r.tab_width = o.tab_width.value_or(tab_len >= 1 && tab_len <= 100 ? static_cast<std::size_t>(tab_len) : 4);
  r.font = o.font.value_or(settings.String(key::kFont));
  const long size = settings.Integer(key::kSize);
  r.size = o.size ? static_cast<int>(*o.size) : (size >= 1 && size <= 400 ? static_cast<int>(size) : 10);
  r.title = o.title.value_or(settings.String(key::kTitel));
  r.max_file_bytes = settings.MaxFileBytes();
  return r;
}

// CR LF pairs made the input's own line ends again.
std::string WithLineEnds(std::string text, workbench::LineEnd line_end) {
  if (line_end == workbench::LineEnd::CrLf || line_end == workbench::LineEnd::None) return text;
  const char end = line_end == workbench::LineEnd::Lf ? '\n' : '\r';
  std::size_t kept = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      text[kept++] = end;
      ++i;
    } else {
      text[kept++] = text[i];
    }
  }
  text.resize(kept);
  return text;
}

// Gives the mode number for the beautifier; "c" and "csharp" share 4, and a name outside the list,
// "3" included, gives nullopt.
std::optional<int> IndentModeByName(std::string_view name) {
  if (name == "1" || name == "vb") return 1;
  if (name == "2" || name == "vbnet") return 2;
  if (name == "4" || name == "csharp" || name == "c") return 4;
  if (name == "5") return 5;
  return std::nullopt;
}

// tessaline --indent MODE: the indented text alone.
int RunIndent(const Options& o, UserSettingsOpener open_user_settings, std::istream& in,
              std::ostream& out, std::ostream& err) {
  const std::optional<int> mode = IndentModeByName(o.indent);
  if (!mode) {
    return Usage(err, "unknown indent mode '" + o.indent + "' (1 or vb, 2 or vbnet, 4 or csharp or c, 5)");
  }
  const Resolved resolved = Resolve(o, open_user_settings, err);
  const std::size_t tab_width = resolved.tab_width;
  workbench::SourceText source;
  if (!ReadInput(o, tab_width, resolved.max_file_bytes, workbench::Tabs::Expand, in, err, source,
                 workbench::TextWidth::NarrowWhenItFits)) {
    return kExitFailure;
  }
  CBeautyfier beautyfier;
  beautyfier.SetIndentMode(*mode);
  beautyfier.SetIndentWidth(static_cast<int>(tab_width));
  const workbench::LineEnd line_end = source.line_end;
  const bool ends_with_line_end = source.ends_with_line_end;
  // The indenter ends every line with CR LF; a file indented in place keeps its own line
  // ends, and its last line keeps its line end or its lack of one. Its output goes out piece
  // by piece (each ends with a line's CR LF), the last held back until it is known to be last.
  Destination destination(o.output, out, err);
  std::string last;  // the latest piece as UTF-8, its line ends CR LF still
  const auto put = [&](std::string utf8) {
    if (!last.empty()) destination.Write(WithLineEnds(std::move(last), line_end));
    last = std::move(utf8);
  };
  if (source.is_narrow) {
    // Read with its tabs expanded and its line ends made pairs: as a document would hold it.
    std::string_view lines = source.narrow;
    if (ends_with_line_end && lines.ends_with("\r\n")) lines.remove_suffix(2);
    beautyfier.Beautyfy(lines, [&](std::string_view piece) {
      std::string utf8;
      utf8.reserve(piece.size() + piece.size() / 8);
      AppendUtf8FromLatin1(utf8, piece);
      put(std::move(utf8));
    });
  } else {
    RichTextDocument text;  // every line end becomes CR LF
    SetSourceText(text, std::move(source));
    text.ExpandTabs(tab_width);  // as the workbench does before it indents
    std::u32string_view lines = text.Text();
    if (ends_with_line_end && lines.ends_with(U"\r\n")) lines.remove_suffix(2);
    beautyfier.Beautyfy(lines, [&](std::u32string_view piece) { put(EncodeUtf8(piece)); });
  }
  if (!ends_with_line_end && last.ends_with("\r\n")) last.resize(last.size() - 2);
  destination.Write(WithLineEnds(std::move(last), line_end));
  return destination.Finish();
}

// Picks by precedence: the -l name, then what the file's extension calls for, then Visual Basic.
// So "-l c" colours even a .txt file. An unknown name gives null, which RunCli reports.
const workbench::Schema* ChooseSchema(const Options& o, const workbench::FileKind& kind) {
  using Action = workbench::FileKind::Action;
  if (!o.schema.empty()) return workbench::SchemaByName(o.schema);
  if (kind.action == Action::Highlight) return workbench::SchemaByNumber(kind.schema);
  if (kind.action == Action::PlainText) return &workbench::PlainTextSchema();
  return workbench::SchemaByNumber(workbench::kVisualBasicSchema);
}

// Colours the text as the workbench does and writes the bytes of the chosen format (the FONT
// and CSS conversions while they are made). Throws EngineError before anything is written.
// `tabs_expanded`: the editor's text holds no tab (they were expanded as it was read).
void Convert(const Resolved& r, const Options& o, Format format, const workbench::Schema& schema,
             RichTextDocument& editor, bool tabs_expanded, Destination& destination, WorkerPool* workers) {
  CSyntaxparser engine;
  engine.SetWorkerPool(workers);
  if (o.max_tokens) engine.SetMaxTokens(*o.max_tokens);
  engine.SetColorKeyword(r.keyword);
  engine.SetColorComment(r.comment);
  engine.SetColorString(r.string);
  engine.SetColorSQL(r.sql);
  engine.SetColorNormal(r.normal);
  engine.SetTextHighlighting(r.text_highlighting);
  engine.SetSQLHighlighting(r.sql_highlighting);
  CBeautyfier beautyfier;
  beautyfier.SetIndentWidth(static_cast<int>(r.tab_width));
  CBeautyfier* indenter = r.beautify ? &beautyfier : nullptr;
  RichTextDocument scratch;
  workbench::ExportOptions options;
  options.font_name = r.font;
  options.font_size = r.size;
  options.border = r.border;
  options.indent_width = r.tab_width;
  options.beautyfier = indenter;
  // A page on standard output has no folder to find a style sheet in: it carries its own.
  options.inline_style_sheet = o.output.empty();
  using workbench::Charset;
  switch (format) {
    case Format::Rtf:
      if (&schema == &workbench::PlainTextSchema()) {
        editor.ColorRange(0, editor.Length(), 0);  // plain text is shown black, as loaded
      } else {
        workbench::HighlightOptions highlight;
        highlight.indent_width = r.tab_width;
        highlight.text_highlighting = r.text_highlighting;
        highlight.sql_highlighting = r.sql_highlighting;
        highlight.beautyfier = indenter;
        engine.SetCopiesToSecondDocument(false);  // the scratch document is never read here
        workbench::RunHighlightCommand(engine, editor, scratch, schema, highlight);
      }
      editor.WriteRtf([&destination](std::string_view piece) { destination.Write(piece); });
      return;
    default:
      break;
  }
  // The FONT and CSS conversions and the templates around them: written while they are made.
  engine.SetCopiesToSecondDocument(false);  // the scratch document is never read here
  if (tabs_expanded) {
    workbench::RunExportHighlightOfExpandedText(engine, editor, scratch, schema, indenter);
  } else {
    workbench::RunExportHighlight(engine, editor, scratch, schema, r.tab_width, indenter);
  }
  const bool css = format == Format::Css || format == Format::Xhtml;
  const workbench::HtmlWriter convert = [&](const workbench::ByteSink& sink) {
    if (css) {
      engine.StreamCss(std::move(editor), sink);
    } else {
      engine.StreamHtml(std::move(editor), sink);
    }
  };
  const workbench::ByteSink write = [&destination](std::string_view piece) { destination.Write(piece); };
  switch (format) {
    case Format::Html:
      workbench::WriteFontFragment(options, convert, write);
      return;
    case Format::Brisel:
    case Format::Spotlight:
      workbench::WriteForumSnippet(
          schema, options, format == Format::Brisel ? workbench::Forum::Brisel : workbench::Forum::Spotlight,
          convert, write);
      return;
    case Format::Doc:
    case Format::Xhtml: {
      workbench::DocumentEncoder encoder(format == Format::Doc ? Charset::Windows1252 : Charset::Latin1, write);
      if (format == Format::Doc) {
        workbench::WriteHtmlDocument(options, U32(r.title), convert, encoder.AsSink());
      } else {
        workbench::WriteXhtmlDocument(options, U32(r.title), convert, encoder.AsSink());
      }
      encoder.Finish();
      return;
    }
    default:
      convert(write);
      return;
  }
}

// Puts the style sheet beside an XHTML document unless one is there already.
int WriteStyleSheetBeside(const std::string& document, std::ostream& err) {
  // "out/a.html" gives "out/orvane.css"; a bare "a.html" has an empty parent path and gives
  // "orvane.css" in the current folder.
  const std::filesystem::path sheet =
      std::filesystem::path(document).parent_path() / "orvane.css";
  std::error_code ec;
  // An existing sheet keeps whatever changes it holds. If the check itself fails, exists returns
  // false instead of throwing, and the write below is tried and reports its own error.
  if (std::filesystem::exists(sheet, ec)) return kExitOk;
  std::string error;
  if (!platform::WriteFileAtomically(sheet, workbench::StyleSheet(), error)) {
    err << "tessaline: " << sheet.string() << ": cannot write: " << error << "\n";
    return kExitFailure;
  }
  return kExitOk;
}

// An XHTML file links the style sheet beside it; without one the page has neither colours nor
// indentation.
void WarnOfMissingStyleSheet(const std::string& document, std::ostream& err) {
  const std::filesystem::path sheet =
      std::filesystem::path(document).parent_path() / "orvane.css";
  std::error_code ec;
  if (std::filesystem::exists(sheet, ec)) return;
  err << "tessaline: warning: " << document << " links orvane.css, which is not beside it;"
      << " give --with-stylesheet to put it there\n";
}

}  // namespace

// True for no argument at all or a single one that does not start with a dash: "a.bas" qualifies,
// while "-" alone or "a.bas" followed by "-f" and "rtf" does not.
bool IsWindowRun(const std::vector<std::string_view>& args) {
  return args.empty() || (args.size() == 1 && !args[0].starts_with('-'));
}

bool ReadsUserSettingsFile(const Options& o) {
  if (o.defaults || o.help || o.version || o.list) return false;
  // One that cannot be used is reported, and the defaults apply, without the window program.
  const std::filesystem::path file = platform::IniSettingsFile(std::string(workbench::kApplicationName));
  std::error_code ec;
  return std::filesystem::exists(file, ec) && platform::SettingsFileProblem(file).empty();
}

namespace {

int Run(const Options& o, std::istream& in, std::ostream& out, std::ostream& err,
        UserSettingsOpener open_user_settings, WorkerPool* workers) {
  if (o.help) {
    out << kUsage;
    return kExitOk;
  }
  if (o.version) {
    out << "tessaline " TESSALINE_VERSION "\n";
    return kExitOk;
  }
  if (o.list) {
    List(out);
    return kExitOk;
  }
  if (IsHostRun(o)) return Usage(err, "the code hosts are read by tessaline-window, which this build lacks");
  if (OutputIsInput(o, &in == &std::cin)) {
    return Usage(err, "the output file '" + o.output +
                          "' is the input file: it would be replaced by its own output");
  }
  if (!o.indent.empty()) {
    if (!o.format.empty()) return Usage(err, "--indent prints the indented text alone; give no -f");
    return RunIndent(o, open_user_settings, in, out, err);
  }
  if (o.format.empty()) {
    return Usage(err, "no format given (-f)");
  }
  const FormatInfo* format = FormatByName(o.format);
  if (!format) return Usage(err, "unknown format '" + o.format + "'");
  if (!format->available) return Usage(err, "format '" + o.format + "' is not available yet");
  if (o.with_stylesheet && (format->format != Format::Xhtml || o.output.empty())) {
    return Usage(err, "--with-stylesheet goes with -f xhtml and -o FILE");
  }
  const Resolved resolved = Resolve(o, open_user_settings, err);
  if ((format->format == Format::Doc || format->format == Format::Xhtml) && resolved.title.empty()) {
    return Usage(err, "an empty title makes no document (--title)");
  }

  const bool from_stdin = o.input.empty() || o.input == "-";
  const workbench::FileKind kind =
      from_stdin ? workbench::FileKind{}
                 : workbench::FileKindOf(o.input, workbench::FileEntry::HighlightFile);
  const workbench::Schema* schema = ChooseSchema(o, kind);
  if (!schema) return Usage(err, "unknown schema '" + o.schema + "'");
  if (!workbench::IsAvailable(*schema)) {
    return Usage(err, "schema '" + std::string(schema->name) + "' is not available yet");
  }

  // Every conversion but plain text into RTF expands the tabs before anything else reads the
  // text, so they are expanded while it is read. A module header is looked for in the text
  // with its tabs: each becomes `tab_width` blanks, which changes what the header's marker
  // matches only when that is one blank.
  const bool plain_rtf = format->format == Format::Rtf && schema == &workbench::PlainTextSchema();
  const bool tabs_before_header = !kind.header_marker.empty() && resolved.tab_width == 1;
  const workbench::Tabs tabs = plain_rtf || tabs_before_header ? workbench::Tabs::Keep : workbench::Tabs::Expand;
  // The indenter, the highlighters, the RTF writer and the FONT and CSS conversions (and the
  // templates around them) read a narrow text as it is.
  const workbench::TextWidth width = workbench::TextWidth::NarrowWhenItFits;
  workbench::SourceText source;
  if (!ReadInput(o, resolved.tab_width, resolved.max_file_bytes, tabs, in, err, source, width, workers)) {
    return kExitFailure;
  }
  const bool tabs_expanded = source.tabs_expanded;
  RichTextDocument editor;
  SetSourceText(editor, std::move(source));  // line ends made CR LF before the header is looked for
  if (!kind.header_marker.empty()) workbench::StripModuleHeader(editor, kind.header_marker);
  Destination destination(o.output, out, err);
  try {
    Convert(resolved, o, format->format, *schema, editor, tabs_expanded, destination, workers);
  } catch (const EngineError& e) {
    err << "tessaline: " << (from_stdin ? std::string("standard input") : o.input)
        << ": highlighting failed: " << e.what();
    if (const auto* limit = dynamic_cast<const TokenLimitError*>(&e)) {
      err << "; raise the limit with --max-tokens N (N above " << limit->Limit() << ")";
    }
    err << "\n";
    return kExitFailure;
  }
  if (const int status = destination.Finish(); status != kExitOk) return status;
  if (format->format == Format::Xhtml && !o.output.empty() && !o.with_stylesheet) {
    WarnOfMissingStyleSheet(o.output, err);
  }
  return o.with_stylesheet ? WriteStyleSheetBeside(o.output, err) : kExitOk;
}

}  // namespace

int RunCli(const std::vector<std::string_view>& args, std::istream& in, std::ostream& out,
           std::ostream& err, UserSettingsOpener open_user_settings, WorkerPool* workers) {
  const ParseResult parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) return Usage(err, parsed.error);
  return RunCli(parsed.options, in, out, err, open_user_settings, workers);
}

int RunCli(const Options& o, std::istream& in, std::ostream& out, std::ostream& err,
           UserSettingsOpener open_user_settings, WorkerPool* workers) {
  try {
    return Run(o, in, out, err, open_user_settings, workers);
  } catch (const std::bad_alloc&) {
    // Everything the run held is back (an -o file's temporary file removed with it).
    const std::string& input = o.input;
    const bool from_stdin = input.empty() || input == "-";
    std::error_code ec;
    const std::uintmax_t size = from_stdin ? 0 : std::filesystem::file_size(input, ec);
    err << "tessaline: " << (from_stdin ? std::string("standard input") : input) << ": "
        << workbench::NoMemoryProblem(ec ? 0 : size) << "\n";
    return kExitFailure;
  }
}

}  // namespace tessaline::cli
