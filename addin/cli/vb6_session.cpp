/*
 * Runs the add-in against an IDE session held in memory, so that its menus can be listed and its
 * commands executed from a shell. The project, the menus, the code pane and the selection are set
 * up before the add-in connects. A click then finds a control by caption and executes it, and the
 * add-in's requests for dialogs, printing or the clipboard arrive at SessionServices. The add-in
 * reports trouble through LastError, while the session code throws; both end as messages on the
 * error stream.
 */
#include "cli/vb6_session.h"

#include <QApplication>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/user_settings.h"
#include "core/quorlix_settings.h"
#include "designers/vb6_dsr.h"
#include "tessaline/ide/command_bars.h"
#include "tessaline/ide/ide_error.h"
#include "tessaline/ide/vb6_project.h"
#include "tessaline/ide/vb_components.h"
#include "tessaline/ide/vb_project.h"
#include "tintpress/ctintpress.h"

namespace tintpress::cli {
namespace {

using tessaline::ide::CommandBar;
using tessaline::ide::CommandBarControl;
using tessaline::ide::ControlType;

// A non-empty `error` marks a bad command line, and the other fields may then be half filled.
// After a good parse without `help`, exactly one of `menus` and `click` is set.
struct Options {
  std::string project;
  std::string module;
  std::optional<tessaline::ide::Selection> selection;
  bool menus = false;
  std::optional<std::string> click;
  bool to_stdout = false;
  bool with_kor = false;
  bool no_fenster = false;
  bool disconnect = false;
  bool help = false;
  std::string error;
};

std::optional<int> ParsePositive(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one number: "12x" stops before its end, "0" is below 1, and an empty or
  // overflowing text sets `ec`. from_chars also takes no leading blank or plus sign.
  if (ec != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

// "L1,C1,L2,C2", each a positive number.
std::optional<tessaline::ide::Selection> ParseSelection(std::string_view text) {
  int numbers[4];
  for (int i = 0; i < 4; ++i) {
    // The first three numbers run to a comma and the fourth to the end. "3,1,5,8" gives 3, 1, 5
    // and 8; "3,1,5" fails for want of a third comma; "3,1,5,8,2" leaves "8,2" for the last
    // number, which ParsePositive refuses.
    const std::size_t comma = i < 3 ? text.find(',') : text.size();
    if (comma == std::string_view::npos) return std::nullopt;
    const std::optional<int> number = ParsePositive(text.substr(0, comma));
    if (!number) return std::nullopt;
    numbers[i] = *number;
    // The last piece has no comma behind it, and removing one character more than the view holds
    // would be undefined.
    text.remove_prefix(i < 3 ? comma + 1 : comma);
  }
  return tessaline::ide::Selection{numbers[0], numbers[1], numbers[2], numbers[3]};
}

// Stops at the first error. --help merely sets a flag and the loop goes on, so an unknown argument
// beside it is still an error, but the required options are no longer asked for.
Options Parse(const Arguments& args) {
  Options a;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        a.error = std::string(arg) + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--help" || arg == "-h") {
      a.help = true;
    } else if (arg == "--project") {
      if (!value(a.project)) return a;
    } else if (arg == "--module") {
      if (!value(a.module)) return a;
    } else if (arg == "--selection") {
      if (!value(text)) return a;
      a.selection = ParseSelection(text);
      if (!a.selection) {
        a.error = "--selection wants L1,C1,L2,C2 (lines and columns from 1), not " + text;
        return a;
      }
    } else if (arg == "--menus") {
      a.menus = true;
    } else if (arg == "--click") {
      if (!value(text)) return a;
      a.click = text;
    } else if (arg == "--stdout") {
      a.to_stdout = true;
    } else if (arg == "--with-kor") {
      a.with_kor = true;
    } else if (arg == "--no-fenster") {
      a.no_fenster = true;
    } else if (arg == "--disconnect") {
      a.disconnect = true;
    } else {
      a.error = "unknown argument " + std::string(arg);
      return a;
    }
  }
  if (a.help) return a;
  if (a.project.empty() || a.module.empty()) {
    a.error = "vb6 needs --project FILE.vbp and --module NAME";
  } else if (a.menus == a.click.has_value()) {
    // The two sides are equal when both options are given or when neither is, so this refuses both
    // cases with one test.
    a.error = "vb6 needs either --menus or --click CAPTION";
  }
  return a;
}

// Qt's application object wants a program name to be given.
struct QtArguments {
  // Nine letters and the closing zero fill the array. The characters are writable because argv is
  // a list of `char*`, and the list ends in a null pointer as main's does.
  char name[10] = "tintpress";
  char* argv[2] = {name, nullptr};
  int argc = 1;
};

// What the session does for the add-in: the dialogs and the print-out in this process (a Qt
// application is made when the first of them needs one), the clipboard through the library or,
// with --stdout, standard output.
class SessionServices : public AddinServices {
 public:
  SessionServices(const UserSettings& settings, bool to_stdout, std::ostream& out)
      : settings_(settings), to_stdout_(to_stdout), out_(out) {}

  void ShowSettings() override {
    // Comes before Application because QApplication ends the process when it cannot reach a
    // display, whereas this throws and becomes an ordinary message.
    NeedDisplay("the settings dialog");
    Application();
    ShowSettingsDialog(*settings_.quorlix);
  }
  void ShowAbout() override {
    NeedDisplay("the about box");
    Application();
    ShowAboutDialog();
  }
  void PrintCode(const std::string& code, const std::string& project) override {
    // Printing can do without a screen, so Qt's offscreen platform is chosen when there is none.
    // This must precede Application, since QApplication reads the variable while it is
    // constructed. A platform the user has set is left alone.
    if (!HaveDisplay() && std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application();
    const PrintResult result = Library().PrintCode(code, project);
    // Three outcomes: a printer's name with the page count, no pages at all, or pages that did not
    // go to a printer, where `where` alone is printed so that a script can take the line as it is.
    if (result.on_printer) {
      out_ << "printed on " << result.where << " (" << result.pages << (result.pages == 1 ? " page)\n" : " pages)\n");
    } else if (result.pages == 0) {
      out_ << "nothing to print\n";
    } else {
      out_ << result.where << "\n";
    }
  }
  void StringToClipboard(const std::string& text) override {
    // Returns before Library is called, so --stdout does not create the library object for a
    // snippet. The text goes out without an added line end.
    if (to_stdout_) {
      out_ << text;
      out_.flush();
      return;
    }
    Library().StringToClipboard(text);
  }

 private:
  void NeedDisplay(const char* what) const {
    // A set QT_QPA_PLATFORM counts as a display, as the user has then chosen how Qt is to draw.
    if (!HaveDisplay() && std::getenv("QT_QPA_PLATFORM") == nullptr) {
      throw std::runtime_error(std::string("no display for ") + what + " (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    }
  }
  void Application() {
    // Qt allows one application object in a process, so an existing one is used and not owned
    // here.
    if (!application_ && QCoreApplication::instance() == nullptr) {
      application_ = std::make_unique<QApplication>(qt_.argc, qt_.argv);
    }
  }
  CTintpress& Library() {
    // Made at first use and kept for later calls. Host hands over plain pointers to the settings
    // stores, so the UserSettings object must outlive this one.
    if (!library_) library_ = std::make_unique<CTintpress>(settings_.Host());
    return *library_;
  }

  const UserSettings& settings_;
  bool to_stdout_;
  std::ostream& out_;
  // QApplication keeps references to argc and argv for its whole life. Members are destroyed in
  // reverse order, so the library goes first, then the application, and these arguments last.
  QtArguments qt_;
  std::unique_ptr<QApplication> application_;
  std::unique_ptr<CTintpress> library_;
};

// "HTML für &Brisel-Forum" becomes "HTML für Brisel-Forum". Going byte by byte is fine for UTF-8,
// where the byte of "&" does not occur inside a longer character.
std::string WithoutAmpersands(std::string_view caption) {
  std::string plain;
  for (const char c : caption) {
    if (c != '&') plain += c;
  }
  return plain;
}

void PrintMenus(tessaline::ide::CommandBars& bars, std::ostream& out) {
  for (const auto& bar : {bars.Item(1), bars.Item(tessaline::ide::kCodeWindowBar)}) {
    // Gives each bar a line in the same four columns as its controls, at depth 0, with "-" for the
    // group.
    out << "0\t" << bar->Name() << "\t-\tbar\n" << tessaline::ide::MenuTree(*bar);
  }
}

// Another add-in of the maker, loaded before this one, with its own item in "&KOR".
void AddOtherMakerAddin(tessaline::ide::CommandBars& bars) {
  const auto menu_bar = bars.Item(1);
  const auto window = menu_bar->FindControl(kVb6WindowMenu);
  // Takes the place of the window menu when there is one; without it, as after --no-fenster, the
  // position passed is 0.
  const auto kor = menu_bar->Add(ControlType::Popup, window ? window->Index() : 0, true);
  kor->SetCaption(std::string(kMakerPopupCaption));
  kor->SetTooltipText(std::string(kMakerPopupTooltip));
  kor->CommandBar()->Add(ControlType::Popup, 0, true)->SetCaption("&Bridgeway");
}

}  // namespace

void PrintVb6Usage(std::ostream& out) {
  out << "  tintpress vb6 --project FILE.vbp --module NAME [--selection L1,C1,L2,C2]\n"
         "               (--menus | --click CAPTION) [--stdout] [--with-kor] [--no-fenster] [--disconnect]\n"
         "      loads the VB6 IDE's add-in into a session of the project with NAME in the code\n"
         "      window (the selection from line L1, column C1 to L2, C2; none: the caret only).\n"
         "      --menus prints the menu bar and the code window's menu after connection, one\n"
         "      line a control: depth, caption, \"group\" or \"-\", type. --click runs the item of\n"
         "      that caption (\"HTML für &Brisel-Forum\"; the \"&\" may be left out); its snippet goes\n"
         "      to the clipboard, or with --stdout to standard output. --with-kor starts with\n"
         "      another add-in's \"&KOR\" menu, --no-fenster without the \"Fenster\" menu;\n"
         "      --disconnect unloads the add-in afterwards and prints the menus again.\n";
}

int RunVb6Command(const Arguments& args, std::ostream& out, std::ostream& err) {
  const Options a = Parse(args);
  if (!a.error.empty()) {
    err << "tintpress: " << a.error << " (see tintpress vb6 --help)\n";
    return kExitUsage;
  }
  if (a.help) {
    PrintVb6Usage(out);
    return kExitOk;
  }
  if (a.click && !a.to_stdout && !HaveDisplay()) {
    // Known before anything is loaded only for the clipboard commands; the dialogs say it
    // themselves.
    const std::string plain = WithoutAmpersands(*a.click);
    // The words are looked for in the caption without "&", since a mnemonic inside a word, as in
    // "H&TML", would hide it from the search.
    if (plain.find("Zwischenablage") != std::string::npos || plain.find("HTML") != std::string::npos) {
      err << "tintpress: no display for the clipboard (neither DISPLAY nor WAYLAND_DISPLAY is set); "
             "use --stdout to print the snippet\n";
      return kExitFailure;
    }
  }
  try {
    std::unique_ptr<tessaline::ide::MemoryVbe> vbe = tessaline::ide::OpenVb6Project(a.project);
    // The caption passed here names the menu to leave out; an empty view leaves out none. The bars
    // must be set before the next line dereferences them.
    vbe->SetCommandBars(tessaline::ide::MakeVb6CommandBars(a.no_fenster ? kVb6WindowMenu : std::string_view()));
    tessaline::ide::CommandBars& bars = *vbe->CommandBars();
    // Has to happen before the add-in connects, so that it meets a menu that is already there.
    if (a.with_kor) AddOtherMakerAddin(bars);
    tessaline::ide::VBComponent& component = vbe->ActiveVBProject()->VBComponents().Item(a.module);
    tessaline::ide::MemoryCodePane& pane = vbe->ShowCodePane(component);
    if (a.selection) {
      const int lines = pane.CodeModule().CountOfLines();
      if (a.selection->start_line > std::max(lines, 1) || a.selection->end_line > std::max(lines, 1) ||
          a.selection->end_line < a.selection->start_line) {
        err << "tintpress: the selection does not lie in " << a.module << " (" << lines << " lines)\n";
        return kExitUsage;
      }
      pane.SetSelection(*a.selection);
    }

    // Each of these objects is built on the ones before it, and the designer also works on `vbe`.
    // Declared in this order, they are destroyed from the designer backwards, so none outlives
    // what it refers to.
    UserSettings settings;
    const QuorlixSettings quorlix(*settings.quorlix, *settings.workbench);
    SessionServices services(settings, a.to_stdout, out);
    VB6DSR designer(quorlix, services);
    designer.AddinInstance_Initialize();
    designer.AddinInstance_OnConnection(*vbe);
    // A failed connection is reported but does not end the run, so --menus can still show the bars
    // as they stand.
    if (!designer.LastError().empty()) err << "tintpress: the add-in installed no menu: " << designer.LastError() << "\n";

    int status = kExitOk;
    if (a.menus) {
      PrintMenus(bars, out);
    } else {
      std::shared_ptr<CommandBarControl> control;
      // The exact caption is tried in both bars before the loose one, so an exact match in the
      // code window's menu wins over a loose match in the menu bar. Once a control is found, the
      // remaining rounds do nothing.
      for (const bool loose : {false, true}) {
        for (const auto& bar : {bars.Item(1), bars.Item(tessaline::ide::kCodeWindowBar)}) {
          if (control) continue;
          control = tessaline::ide::FindInTree(*bar, [&](std::string_view caption) {
            return loose ? WithoutAmpersands(caption) == WithoutAmpersands(*a.click) : caption == *a.click;
          });
        }
      }
      if (!control) {
        err << "tintpress: no menu item \"" << *a.click << "\" (see --menus)\n";
        return kExitFailure;
      }
      if (control->Type() == ControlType::Popup) {
        err << "tintpress: \"" << *a.click << "\" is a menu, not a command\n";
        return kExitFailure;
      }
      control->Execute();
      if (!designer.LastError().empty()) {
        err << "tintpress: " << control->Caption() << ": " << designer.LastError() << "\n";
        // The status is kept instead of returned, so --disconnect still takes effect after a
        // failed command.
        status = kExitFailure;
      }
    }
    if (a.disconnect) {
      // `vbe` still owns the bars, so they can be printed after the add-in has gone, showing what
      // it left behind.
      designer.AddinInstance_OnDisconnection();
      PrintMenus(bars, out);
    }
    return status;
  } catch (const tessaline::ide::IdeError& e) {
    // Both handlers fall through to the failure code at the end; this one differs in taking its
    // text from Message.
    err << "tintpress: " << e.Message() << "\n";
  } catch (const std::exception& e) {
    err << "tintpress: " << e.what() << "\n";
  }
  return kExitFailure;
}

}  // namespace tintpress::cli
