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
    "Colour program source and print it as RTF or HTML.\n"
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
  const workbench::Schema* schema = nullptr;
  if (!o.schema.empty()) {
    schema = workbench::SchemaByName(o.schema);
    if (!schema) return Usage(err, "unknown schema '" + o.schema + "'");
  } else if (kind.action == workbench::FileKind::Action::Highlight) {
    schema = workbench::SchemaByNumber(kind.schema);
  } else if (kind.action == workbench::FileKind::Action::PlainText) {
    schema = &workbench::PlainTextSchema();
  } else {
    schema = workbench::SchemaByNumber(workbench::kVisualBasicSchema);
  }
  if (!workbench::IsAvailable(*schema)) {
    return Usage(err, "schema '" + std::string(schema->name) + "' is not available yet");
  }

  const std::string input_name = from_stdin ? std::string("standard input") : o.input;
  std::string bytes;
  if (from_stdin) {
    if (!ReadAll(in, bytes)) {
      err << "tessaline: " << input_name << ": cannot read\n";
      return kExitFailure;
    }
  } else {
    std::error_code ec;
    if (std::filesystem::is_directory(o.input, ec)) {
      err << "tessaline: " << input_name << ": is a folder\n";
      return kExitFailure;
    }
    std::ifstream file(o.input, std::ios::binary);
    if (!file || !ReadAll(file, bytes)) {
      err << "tessaline: " << input_name << ": cannot read: " << std::strerror(errno) << "\n";
      return kExitFailure;
    }
  }

  CSyntaxparser engine;
  if (o.max_tokens) engine.SetMaxTokens(*o.max_tokens);
  engine.SetTextHighlighting(o.text_highlighting);
  engine.SetSQLHighlighting(o.sql_highlighting);
  RichTextDocument editor, scratch;
  editor.SetText(DecodeInputText(bytes));
  if (!kind.header_marker.empty()) {
    if (auto code = workbench::StripModuleHeader(editor.Text(), kind.header_marker)) {
      editor.SetText(*code);
    }
  }

  std::string result;
  try {
    if (format->format == Format::Rtf) {
      workbench::HighlightOptions options;
      options.text_highlighting = o.text_highlighting;
      options.sql_highlighting = o.sql_highlighting;
      if (schema == &workbench::PlainTextSchema()) {
        editor.ColorRange(0, editor.Length(), 0);  // plain text is shown black, as loaded
      } else {
        workbench::RunHighlightCommand(engine, editor, scratch, *schema, options);
      }
      result = editor.Rtf();
    } else {
      workbench::RunExportHighlight(engine, editor, scratch, *schema, 4);
      if (format->format == Format::Font) {
        engine.SourceToHTML(editor);
      } else {
        engine.SourceToCSS(editor);
      }
      result = EncodeUtf8(editor.Text());
    }
  } catch (const EngineError& e) {
    err << "tessaline: " << input_name << ": highlighting failed: " << e.what() << "\n";
    return kExitFailure;
  }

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

}  // namespace tessaline::cli
