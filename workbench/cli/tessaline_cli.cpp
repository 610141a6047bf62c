#include "cli/tessaline_cli.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "cli/command_line.h"
#include "cli/formats.h"
#include "core/file_kind.h"
#include "core/highlight_command.h"
#include "core/schema.h"
#include "tessaline/cbeautyfier.h"
#include "tessaline/csyntaxparser.h"
#include "tessaline/engine_error.h"
#include "tessaline/text_encoding.h"

#ifndef TESSALINE_VERSION
#define TESSALINE_VERSION "0.0"
#endif

namespace tessaline::cli {
namespace {

constexpr std::string_view kUsage =
    "Usage: tessaline -f FORMAT [-l SCHEMA] [-o FILE] [options] [FILE | -]\n"
    "       tessaline --indent MODE [--tab-width N] [-o FILE] [FILE | -]\n"
    "Colour program source and print it as RTF or HTML, or only re-indent it\n"
    "(--indent MODE: 1 or vb, 2 or vbnet, 4 or csharp or c, 5).\n"
    "\n"
    "  -f, --format FORMAT    rtf | font | css | html | brisel | spotlight | doc | xhtml\n"
    "  -l, --schema SCHEMA    vb | vbnet | delphi | csharp | c | perl | tsql | tsqlce | java | php\n"
    "                         (default: chosen from FILE's extension, plain-text files such\n"
    "                         as .txt stay uncoloured; standard input or an extension that\n"
    "                         chooses nothing: vb)\n"
    "  -o, --output FILE      write there instead of standard output\n"
    "      --text-highlighting  colour string literals too\n"
    "      --sql-highlighting   colour SQL words in Visual Basic too\n"
    "      --max-tokens N     allow N tokens per highlight (default 50001)\n"
    "      --beautify         re-indent Visual Basic, VB.Net, C# and C/C++ before colouring\n"
    "      --tab-width N      blanks per tab and per indentation level (default 4)\n"
    "      --list             list the schemas and formats\n"
    "  -h, --help             show this help\n"
    "  -V, --version          show the version\n"
    "\n"
    "With no FILE, or when FILE is -, standard input is read. Input is UTF-8 when valid,\n"
    "otherwise Windows-1252. Exit status: 0 success, 1 input unreadable or highlight failed,\n"
    "2 usage error.\n";

int Usage(std::ostream& err, const std::string& message) {
  err << "tessaline: " << message << "\nTry 'tessaline --help' for more information.\n";
  return kExitUsage;
}

void List(std::ostream& out) {
  out << "Schemas:\n";
  for (const workbench::Schema& s : workbench::Schemas()) {
    out << "  " << s.name << std::string(8 - std::min<std::size_t>(7, s.name.size()), ' ')
        << s.caption << (workbench::IsAvailable(s) ? "" : " (not available yet)") << "\n";
  }
  out << "Formats:\n";
  for (const FormatInfo& f : Formats()) {
    out << "  " << f.name << std::string(11 - std::min<std::size_t>(10, f.name.size()), ' ')
        << f.description << (f.available ? "" : " (not available yet)") << "\n";
  }
}

bool ReadAll(std::istream& in, std::string& bytes) {
  std::ostringstream buffer;
  buffer << in.rdbuf();
  bytes = std::move(buffer).str();
  return !in.bad();
}

// Replaces `path` only once everything is written: a temporary file beside it, then rename.
bool WriteAtomically(const std::string& path, std::string_view data, std::string& error) {
  std::filesystem::path target(path);
  std::string temp = (target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path()) /
                     ("." + target.filename().string() + ".XXXXXX");
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      ::close(fd);
      std::remove(temp.c_str());
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0 || std::rename(temp.c_str(), path.c_str()) != 0) {
    error = std::strerror(errno);
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

// Reads FILE or standard input whole; false (with a message) when it cannot.
bool ReadInput(const Options& o, std::istream& in, std::ostream& err, std::string& bytes) {
  if (o.input.empty() || o.input == "-") {
    if (ReadAll(in, bytes)) return true;
    err << "tessaline: standard input: cannot read\n";
    return false;
  }
  std::error_code ec;
  if (std::filesystem::is_directory(o.input, ec)) {
    err << "tessaline: " << o.input << ": is a folder\n";
    return false;
  }
  std::ifstream file(o.input, std::ios::binary);
  if (!file || !ReadAll(file, bytes)) {
    err << "tessaline: " << o.input << ": cannot read: " << std::strerror(errno) << "\n";
    return false;
  }
  return true;
}

// Standard output, or the -o file replaced only now that everything succeeded.
int Emit(const Options& o, std::string_view result, std::ostream& out, std::ostream& err) {
  if (o.output.empty()) {
    out << result;
    out.flush();
    if (!out) {
      err << "tessaline: cannot write to standard output\n";
      return kExitFailure;
    }
    return kExitOk;
  }
  std::string error;
  if (!WriteAtomically(o.output, result, error)) {
    err << "tessaline: " << o.output << ": cannot write: " << error << "\n";
    return kExitFailure;
  }
  return kExitOk;
}

std::optional<int> IndentModeByName(std::string_view name) {
  if (name == "1" || name == "vb") return 1;
  if (name == "2" || name == "vbnet") return 2;
  if (name == "4" || name == "csharp" || name == "c") return 4;
  if (name == "5") return 5;
  return std::nullopt;
}

// tessaline --indent MODE: the indented text alone.
int RunIndent(const Options& o, std::istream& in, std::ostream& out, std::ostream& err) {
  const std::optional<int> mode = IndentModeByName(o.indent);
  if (!mode) {
    return Usage(err, "unknown indent mode '" + o.indent + "' (1 or vb, 2 or vbnet, 4 or csharp or c, 5)");
  }
  std::string bytes;
  if (!ReadInput(o, in, err, bytes)) return kExitFailure;
  CBeautyfier beautyfier;
  beautyfier.SetIndentMode(*mode);
  beautyfier.SetIndentWidth(static_cast<int>(o.tab_width));
  RichTextDocument text;  // reading normalises every line end to CR LF
  text.SetText(DecodeInputText(bytes));
  text.ExpandTabs(o.tab_width);  // as the workbench does before it indents
  return Emit(o, EncodeUtf8(beautyfier.Beautyfy(text.Text())), out, err);
}

const workbench::Schema* ChooseSchema(const Options& o, const workbench::FileKind& kind) {
  using Action = workbench::FileKind::Action;
  if (!o.schema.empty()) return workbench::SchemaByName(o.schema);
  if (kind.action == Action::Highlight) return workbench::SchemaByNumber(kind.schema);
  if (kind.action == Action::PlainText) return &workbench::PlainTextSchema();
  return workbench::SchemaByNumber(workbench::kVisualBasicSchema);
}

// Colours the text as the workbench does and returns the chosen format's text.
std::string Convert(const Options& o, Format format, const workbench::Schema& schema,
                    RichTextDocument& editor) {
  CSyntaxparser engine;
  if (o.max_tokens) engine.SetMaxTokens(*o.max_tokens);
  engine.SetTextHighlighting(o.text_highlighting);
  engine.SetSQLHighlighting(o.sql_highlighting);
  CBeautyfier beautyfier;
  beautyfier.SetIndentWidth(static_cast<int>(o.tab_width));
  CBeautyfier* indenter = o.beautify ? &beautyfier : nullptr;
  RichTextDocument scratch;
  if (format == Format::Rtf) {
    if (&schema == &workbench::PlainTextSchema()) {
      editor.ColorRange(0, editor.Length(), 0);  // plain text is shown black, as loaded
    } else {
      workbench::HighlightOptions options;
      options.indent_width = o.tab_width;
      options.text_highlighting = o.text_highlighting;
      options.sql_highlighting = o.sql_highlighting;
      options.beautyfier = indenter;
      workbench::RunHighlightCommand(engine, editor, scratch, schema, options);
    }
    return editor.Rtf();
  }
  workbench::RunExportHighlight(engine, editor, scratch, schema, o.tab_width, indenter);
  if (format == Format::Font) {
    engine.SourceToHTML(editor);
  } else {
    engine.SourceToCSS(editor);
  }
  return EncodeUtf8(editor.Text());
}

}  // namespace

int RunCli(const std::vector<std::string_view>& args, std::istream& in, std::ostream& out,
           std::ostream& err) {
  const ParseResult parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) return Usage(err, parsed.error);
  const Options& o = parsed.options;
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
  if (!o.indent.empty()) {
    if (!o.format.empty()) return Usage(err, "--indent prints the indented text alone; give no -f");
    return RunIndent(o, in, out, err);
  }
  if (o.format.empty()) {
    return Usage(err, "no format given (-f); the workbench window is not available yet");
  }
  const FormatInfo* format = FormatByName(o.format);
  if (!format) return Usage(err, "unknown format '" + o.format + "'");
  if (!format->available) return Usage(err, "format '" + o.format + "' is not available yet");

  const bool from_stdin = o.input.empty() || o.input == "-";
  const workbench::FileKind kind =
      from_stdin ? workbench::FileKind{}
                 : workbench::FileKindOf(o.input, workbench::FileEntry::HighlightFile);
  const workbench::Schema* schema = ChooseSchema(o, kind);
  if (!schema) return Usage(err, "unknown schema '" + o.schema + "'");
  if (!workbench::IsAvailable(*schema)) {
    return Usage(err, "schema '" + std::string(schema->name) + "' is not available yet");
  }

  std::string bytes;
  if (!ReadInput(o, in, err, bytes)) return kExitFailure;
  RichTextDocument editor;
  editor.SetText(DecodeInputText(bytes));
  if (!kind.header_marker.empty()) {
    if (auto code = workbench::StripModuleHeader(editor.Text(), kind.header_marker)) {
      editor.SetText(*code);
    }
  }
  std::string result;
  try {
    result = Convert(o, format->format, *schema, editor);
  } catch (const EngineError& e) {
    err << "tessaline: " << (from_stdin ? std::string("standard input") : o.input)
        << ": highlighting failed: " << e.what() << "\n";
    return kExitFailure;
  }
  return Emit(o, result, out, err);
}

}  // namespace tessaline::cli
