/*
 * Parses a command line into one request, then opens the office file and carries out the single
 * action asked for. Options for the conversion are set aside, tried once with the converter's own
 * parser, and later handed to the converter with a module's code as its input. Listings and code
 * go to the output stream, messages to the error stream, and the action's result becomes the exit
 * status. The exports use two views of the project, the raw module records and the component
 * objects, which are matched by position.
 */
#include "office_file/office_file_cli.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "cli/command_line.h"
#include "cli/tessaline_cli.h"
#include "core/document_exports.h"
#include "office_file/export_names.h"
#include "office_file/module_export.h"
#include "office_file/project_html.h"
#include "tessaline/ide/code_module.h"
#include "tessaline/ide/ide_error.h"
#include "tessaline/ide/office_file/office_file_vbe.h"
#include "tessaline/ide/vb_component.h"
#include "tessaline/ide/vb_components.h"
#include "tessaline/ide/vb_project.h"
#include "tessaline/platform/atomic_file.h"

namespace tessaline::workbench::office_file {
namespace {

namespace fs = std::filesystem;
using ide::office_file::OfficeFileVbe;
using ide::office_file::OfficeVbaModule;
using ide::ovba::ModuleKind;

constexpr std::string_view kUsage =
    "Usage: tessaline --host FILE --modules\n"
    "       tessaline --host FILE --code MODULE [-f FORMAT [options] [-o FILE]]\n"
    "       tessaline --host FILE --procedures MODULE\n"
    "       tessaline --host FILE --export-modules DIR [--utf8]\n"
    "       tessaline --host FILE --export-html DIR -f font|css|doc|xhtml [options]\n"
    "Read the VBA project of an office file (.xlsm, .xlam, .xlsb, .docm, .dotm, .pptm, .xls,\n"
    ".doc, or a vbaProject.bin) straight from the file; nothing in it is run or changed.\n"
    "\n"
    "  --modules              list the modules: name and kind (document, module, class, form)\n"
    "  --code MODULE          print the module's code as the VBA editor shows it; with -f,\n"
    "                         coloured as `tessaline -f FORMAT` colours Visual Basic (the\n"
    "                         formatting options of `tessaline --help` apply)\n"
    "  --procedures MODULE    list the module's procedures: line, kind and name\n"
    "  --export-modules DIR   write each module as the VBA editor exports it (.bas, .cls) in\n"
    "                         the project's code page\n"
    "      --utf8             ... in UTF-8 instead\n"
    "  --export-html DIR      write a coloured page per module and index.html, which lists the\n"
    "                         modules and links their procedures to their lines\n"
    "  -h, --help             show this help\n";

int Usage(std::ostream& err, const std::string& message) {
  err << "tessaline: " << message << "\nTry 'tessaline --host FILE --help' for more information.\n";
  return cli::kExitUsage;
}

// The views in `rest` point into the caller's arguments, so those must outlive the request.
// `action` keeps the option's own spelling, which serves both for the dispatch in Run and for the
// messages.
struct Request {
  std::string host;
  std::string action;  // --modules, --code, --procedures, --export-modules, --export-html
  std::string target;  // the module or the folder
  bool utf8 = false;
  bool help = false;
  std::vector<std::string_view> rest;  // for the conversion
};

// An option missing here is not split at "=": "--modules=x" matches nothing in Parse and ends up
// in `rest`.
bool TakesValue(std::string_view name) {
  return name == "--host" || name == "--code" || name == "--procedures" ||
         name == "--export-modules" || name == "--export-html";
}

// The office-file options out of `args`; the rest is left for the conversion.
std::optional<std::string> Parse(const std::vector<std::string_view>& args, Request& r) {
  for (std::size_t k = 0; k < args.size(); ++k) {
    std::string_view name = args[k];
    std::optional<std::string_view> value;
    // Only the options of TakesValue are split, at the first "=": "--host=a=b.xlsm" gives the
    // value "a=b.xlsm", while a conversion option with "=" stays whole for the converter's parser.
    if (const std::size_t equals = name.find('='); name.starts_with("--") &&
                                                   equals != std::string_view::npos &&
                                                   TakesValue(name.substr(0, equals))) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    if (TakesValue(name)) {
      if (!value) {
        if (k + 1 == args.size()) return std::string(name) + " needs a value";
        // The next argument is taken whatever it looks like, so "--code -f" asks for a module
        // named "-f". Moving k on keeps the value from being read as an option itself.
        value = args[++k];
      }
      if (name == "--host") {
        if (!r.host.empty()) return std::string("--host is given twice");
        r.host = *value;
        continue;
      }
      // One action per run; the same one given twice is refused too.
      if (!r.action.empty()) return r.action + " and " + std::string(name) + " do not go together";
      r.action = name;
      r.target = *value;
      if (r.target.empty()) return std::string(name) + " needs a value";
    } else if (name == "--modules") {
      if (!r.action.empty()) return r.action + " and --modules do not go together";
      r.action = name;
    } else if (name == "--utf8") {
      r.utf8 = true;
    } else if (name == "-h" || name == "--help") {
      r.help = true;
    } else {
      r.rest.push_back(args[k]);
    }
  }
  // Help needs neither a file nor an action, so it is settled before those checks; an error met in
  // the loop above still comes first.
  if (r.help) return std::nullopt;
  if (r.action.empty())
    return std::string(
        "--host FILE needs --modules, --code, --procedures, --export-modules or --export-html");
  if (r.utf8 && r.action != "--export-modules")
    return std::string("--utf8 goes with --export-modules");
  if (!r.rest.empty() && r.action != "--code" && r.action != "--export-html") {
    return r.action + " takes no further options (" + std::string(r.rest.front()) + ")";
  }
  // A trial parse, so that a wrong option is a usage error before the office file is opened. Its
  // result is dropped: RunCli gets the same arguments and parses them again.
  if (!r.rest.empty()) {
    const cli::ParseResult parsed = cli::ParseCommandLine(r.rest);
    if (!parsed.error.empty()) return parsed.error;
    if (!parsed.options.input.empty())
      return "the code comes from the module; give no FILE (" + parsed.options.input + ")";
    if (parsed.options.list || parsed.options.version || !parsed.options.indent.empty()) {
      return r.action + " does not go with --list, --version or --indent";
    }
    // ExportHtml collects the converter's output in memory to add anchors and a page around it, so
    // an output file of the converter's own has no place here.
    if (r.action == "--export-html" &&
        (!parsed.options.output.empty() || parsed.options.with_stylesheet)) {
      return "--export-html writes into its folder; give no -o";
    }
  }
  return std::nullopt;
}

std::string_view KindWord(ModuleKind kind) {
  switch (kind) {
    case ModuleKind::Document: return "document";
    case ModuleKind::Standard: return "module";
    case ModuleKind::Class: return "class";
    case ModuleKind::Form: return "form";
  }
  return "module";
}

// The German words for the index page, which is marked as German; KindWord has the English ones
// for the terminal.
std::string_view KindCaption(ModuleKind kind) {
  switch (kind) {
    case ModuleKind::Document: return "Dokument";
    case ModuleKind::Standard: return "Modul";
    case ModuleKind::Class: return "Klassenmodul";
    case ModuleKind::Form: return "Formular";
  }
  return "Modul";
}

// An empty module gives an empty text, without asking for the range 1 to 0. Otherwise the last
// line gets its CR LF here.
std::string AllLines(const ide::CodeModule& code) {
  const int count = code.CountOfLines();
  return count == 0 ? std::string() : code.Lines(1, count) + "\r\n";
}

// The module's procedures: its methods and properties, each with the keywords of its header
// ("Sub", "Function", "Property Get" …).
std::vector<IndexProcedure> Procedures(const ide::CodeModule& code) {
  std::vector<IndexProcedure> procedures;
  for (const ide::Member& m : code.Members()) {
    // Members of other types get no entry and so no anchor either.
    if (m.Type() != ide::MemberType::Method && m.Type() != ide::MemberType::Property) continue;
    std::istringstream header(code.Lines(m.CodeLocation(), 1));
    std::string word, kind;
    // Skips the modifiers up to the first other word: "Private Static Function F()" gives
    // "Function". For a property the word after it belongs to the kind too, so "Public Property
    // Get Total()" gives "Property Get".
    while (header >> word) {
      if (word == "Public" || word == "Private" || word == "Friend" || word == "Static") continue;
      kind = word;
      if (word == "Property" && header >> word) kind += " " + word;
      break;
    }
    procedures.push_back({m.Name(), kind, m.CodeLocation()});
  }
  return procedures;
}

// Run opens the file and must come first, as the other methods use vbe_ without a check. The
// request and both streams are held by reference and must outlive the object.
class OfficeFileRun {
 public:
  OfficeFileRun(const Request& r, std::ostream& out, std::ostream& err)
      : r_(r), out_(out), err_(err) {}

  int Run() {
    try {
      vbe_ = ide::office_file::OpenOfficeFile(r_.host);
    } catch (const ide::IdeError& e) {
      err_ << "tessaline: " << e.what() << "\n";
      return cli::kExitFailure;
    }
    if (r_.action == "--modules") return Modules();
    if (r_.action == "--code") return Code();
    if (r_.action == "--procedures") return ListProcedures();
    if (r_.action == "--export-modules") return ExportModules();
    // Parse lets only five actions through, so what is left here is --export-html. A new action
    // needs its own line above.
    return ExportHtml();
  }

 private:
  // The raw records carry the read error, the kind and the stored text; Components() gives the
  // code as lines and members. ExportHtml relies on record k being component k + 1.
  const std::vector<OfficeVbaModule>& Modules_() const { return vbe_->VbaProject().modules; }
  ide::VBComponents& Components() { return vbe_->ActiveVBProject()->VBComponents(); }

  // Returns the failure status so that a caller can report and return, or report and note the
  // status, in one step.
  int Fail(const std::string& message) {
    err_ << "tessaline: " << message << "\n";
    return cli::kExitFailure;
  }

  int Modules() {
    for (const OfficeVbaModule& m : Modules_()) {
      out_ << m.name << "\t" << KindWord(m.kind) << "\n";
      // A module that could not be read is still listed; its error goes to the other stream, so
      // the tab-separated list stays fit for a script.
      if (!m.error.empty()) err_ << "tessaline: " << r_.host << ": " << m.error << "\n";
    }
    return cli::kExitOk;
  }

  // The code module of the module named `r_.target`; nullptr after a message.
  const ide::CodeModule* Target() {
    ide::VBComponent* component = nullptr;
    // Two separate attempts, since they fail for different reasons: here the name is unknown and
    // the message lists the names there are; below the module exists but its code cannot be had,
    // and the error's own text says why.
    try {
      component = &Components().Item(r_.target);
    } catch (const ide::IdeError&) {
      std::string names;
      for (const OfficeVbaModule& m : Modules_()) names += (names.empty() ? "" : ", ") + m.name;
      Fail(r_.host + ": no module " + r_.target + " (the project has: " + names + ")");
      return nullptr;
    }
    try {
      return &component->CodeModule();
    } catch (const ide::IdeError& e) {
      Fail(e.what());
      return nullptr;
    }
  }

  int Code() {
    const ide::CodeModule* code = Target();
    if (code == nullptr) return cli::kExitFailure;
    if (r_.rest.empty()) {
      out_ << AllLines(*code);
      // The flush brings a write error, such as a full disk, to light while it can still change
      // the exit status.
      return out_.flush() ? cli::kExitOk : Fail("standard output: cannot write");
    }
    return Convert(r_.rest, r_.target, *code, out_);
  }

  // The module's code converted as `tessaline` converts a source on its standard input; a
  // failure is told for the module too, as that message says "standard input".
  int Convert(const std::vector<std::string_view>& args, const std::string& name,
              const ide::CodeModule& code, std::ostream& out) {
    std::istringstream text(AllLines(code));
    const int status = cli::RunCli(args, text, out, err_);
    // Only a failure gets the extra message; a usage status is passed on as it is.
    if (status == cli::kExitFailure) Fail(r_.host + ": module " + name + ": not converted");
    return status;
  }

  int ListProcedures() {
    const ide::CodeModule* code = Target();
    if (code == nullptr) return cli::kExitFailure;
    for (const IndexProcedure& p : Procedures(*code))
      out_ << p.line << "\t" << p.kind << "\t" << p.name << "\n";
    return cli::kExitOk;
  }

  bool MakeFolder() {
    std::error_code ec;
    fs::create_directories(r_.target, ec);
    // The error_code forms report instead of throwing. The second test catches a path that exists
    // but is no folder; ec may then be empty, and the message gives no reason.
    if (ec || !fs::is_directory(r_.target, ec)) {
      Fail(r_.target + ": cannot create the folder" + (ec ? ": " + ec.message() : std::string()));
      return false;
    }
    return true;
  }

  // Reports its own failure, so callers only turn false into a status and add no message.
  bool Write(const fs::path& file, std::string_view bytes) {
    std::string error;
    if (platform::WriteFileAtomically(file, bytes, error)) return true;
    Fail(file.string() + ": cannot write: " + error);
    return false;
  }

  // Takes in every module, also those that are not exported later, so that stems[k] belongs to
  // Modules_()[k] and one module's failure does not change another's file name.
  std::vector<std::string> Stems(const std::set<std::string>& reserved) const {
    std::vector<std::string> names;
    for (const OfficeVbaModule& m : Modules_()) names.push_back(m.name);
    return ExportStems(names, reserved);
  }

  int ExportModules() {
    if (!MakeFolder()) return cli::kExitFailure;
    const std::vector<std::string> stems = Stems({});
    // Once set to failure the status stays so, while the loop goes on: with one form among five
    // readable modules, the other four are still written and the run ends with kExitFailure.
    int status = cli::kExitOk;
    for (std::size_t k = 0; k < Modules_().size(); ++k) {
      const OfficeVbaModule& m = Modules_()[k];
      const std::optional<std::string_view> extension = ExportExtension(m.kind);
      // Comes before the test of the extension, because ExportedModule requires a module that was
      // read without error.
      if (!m.error.empty()) {
        status = Fail(r_.host + ": " + m.error + " (not exported)");
      } else if (!extension) {
        status = Fail(r_.host + ": module " + m.name +
                      ": a form is not exported (its designer is not read)");
      } else if (!Write(fs::path(r_.target) / (stems[k] + std::string(*extension)),
                        ExportedModule(m, r_.utf8))) {
        status = cli::kExitFailure;
      }
    }
    return status;
  }

  int ExportHtml() {
    const cli::Options options = cli::ParseCommandLine(r_.rest).options;
    PageFormat format;
    if (options.format == "font") {
      format = PageFormat::Font;
    } else if (options.format == "css") {
      format = PageFormat::Css;
    } else if (options.format == "doc") {
      format = PageFormat::Doc;
    } else if (options.format == "xhtml") {
      format = PageFormat::Xhtml;
    } else {
      // Refused before MakeFolder, so a missing or wrong format leaves no new folder behind.
      return Usage(err_, "--export-html needs -f font, css, doc or xhtml");
    }
    if (!MakeFolder()) return cli::kExitFailure;
    // Keeps module pages off the names of the folder's own files: a module "Index" becomes
    // "Index_2.html", which cannot overwrite index.html. The reserved names must be in lower case,
    // as ExportStems compares lower-case forms.
    const std::vector<std::string> stems = Stems({"index", "orvane"});
    std::vector<IndexModule> index;
    int status = cli::kExitOk;
    for (std::size_t k = 0; k < Modules_().size(); ++k) {
      const OfficeVbaModule& m = Modules_()[k];
      // Added before anything can fail, so that a module without a page still appears in the index
      // with its problem. The reference holds until the next emplace_back, which comes only in the
      // next round.
      IndexModule& entry = index.emplace_back();
      entry.name = m.name;
      entry.kind = KindCaption(m.kind);
      if (!m.error.empty()) {
        entry.problem = m.error;
        status = Fail(r_.host + ": " + m.error + " (no page)");
        continue;
      }
      // Item counts from 1, the records from 0: record 0 is Item(1).
      const ide::CodeModule& code = Components().Item(static_cast<int>(k) + 1).CodeModule();
      entry.procedures = Procedures(code);
      // The set puts the lines in ascending order and drops duplicates, as WithAnchors needs.
      std::set<int> lines;
      for (const IndexProcedure& p : entry.procedures) lines.insert(p.line);
      std::vector<std::string_view> args = r_.rest;
      // These two formats come out as whole documents with a title of their own; for the fragments
      // ModulePage writes the title.
      if (format == PageFormat::Doc || format == PageFormat::Xhtml) {
        args.insert(args.end(), {"--title", m.name});
      }
      std::ostringstream converted;
      if (Convert(args, m.name, code, converted) != cli::kExitOk) {
        entry.problem = "not converted";
        status = cli::kExitFailure;
        continue;
      }
      const std::string page = stems[k] + ".html";
      // Unlike a module that is not converted, a failed write ends the run at once, before
      // index.html is written.
      if (!Write(fs::path(r_.target) / page, ModulePage(converted.str(), format, m.name, lines))) {
        return cli::kExitFailure;
      }
      // Set only after the page is written, so the module's name is never linked to a missing
      // file.
      entry.page = page;
    }
    if (format == PageFormat::Css || format == PageFormat::Xhtml) {
      if (!Write(fs::path(r_.target) / "orvane.css", StyleSheet())) return cli::kExitFailure;
    }
    // Only the file's name goes into the page, not the folder it lies in.
    const std::string file = fs::path(r_.host).filename().string();
    // Written last, because it needs the page, problem and procedures gathered for every module.
    if (!Write(fs::path(r_.target) / "index.html",
               IndexPage(vbe_->ActiveVBProject()->Name(), file, index))) {
      return cli::kExitFailure;
    }
    return status;
  }

  const Request& r_;
  std::ostream& out_;
  std::ostream& err_;
  std::unique_ptr<OfficeFileVbe> vbe_;
};

}  // namespace

int RunOfficeFileCli(const std::vector<std::string_view>& args, std::ostream& out,
                     std::ostream& err) {
  Request request;
  if (const std::optional<std::string> error = Parse(args, request)) return Usage(err, *error);
  // Help comes before the test for a host, so "--help" alone prints the usage.
  if (request.help) {
    out << kUsage;
    return cli::kExitOk;
  }
  if (request.host.empty()) return Usage(err, "no --host FILE given");
  return OfficeFileRun(request, out, err).Run();
}

}  // namespace tessaline::workbench::office_file
