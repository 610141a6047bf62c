// The tintpress program as a shell user runs it: its snippets on standard output, its
// errors, a print-out into a PDF file, and the clipboard under a real X server (Xvfb), read
// back with xclip after the program has ended.
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "../core/snippet_goldens.h"

namespace {

namespace fs = std::filesystem;

struct Result {
  // Stays -1 when the shell was ended by a signal and there is no exit code to report.
  int exit_code = -1;
  std::string out, err;
};

// A file that cannot be opened gives an empty string. Reading the stream to its end also works for
// the files in /proc, which report a size of 0.
std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream all;
  all << file.rdbuf();
  return all.str();
}

// The shell looks the tool up in the PATH. Tests that need an optional tool ask here first and
// skip without it.
bool Have(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name make the folder unique, so tests running in parallel do
    // not share settings or output files.
    dir_ = fs::temp_directory_path() / ("tintpress-test-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "config");
    fs::create_directories(dir_ / "runtime");
    // XDG_RUNTIME_DIR has to belong to the user alone, with access 0700.
    fs::permissions(dir_ / "runtime", fs::perms::owner_all);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs `tintpress ARGS` through the shell with the user's folders in the test's folder;
  // `environment` is for env(1): "-u NAME" drops a variable, then assignments.
  Result Run(const std::string& args, const std::string& input = "", const std::string& environment = "") {
    // These names are reused by every call, so each Run overwrites the output of the one before.
    // The Result holds copies of the text and stays valid.
    const fs::path in = dir_ / "in", out = dir_ / "out", err = dir_ / "err";
    // Standard input is a file even when the input is empty, so a program that reads it meets the
    // end of file at once and cannot hang on a terminal.
    std::ofstream(in, std::ios::binary) << input;
    // The environment part comes first because env takes its options only before the assignments.
    // The arguments are not quoted here, so a caller puts quotes around captions with blanks or
    // "&".
    const std::string command = "env " + environment + " XDG_CONFIG_HOME=" + (dir_ / "config").string() +
                                " XDG_DATA_HOME=" + (dir_ / "data").string() + " XDG_RUNTIME_DIR=" +
                                (dir_ / "runtime").string() + " " + TINTPRESS_PROGRAM + " " + args + " < " + in.string() + " > " +
                                out.string() + " 2> " + err.string();
    // system() returns a wait status, not the exit code itself, so it is taken apart below.
    const int status = std::system(command.c_str());
    return Result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
  }
  void WriteSettings(const std::string& ini) { std::ofstream(dir_ / "config" / "Quorlix.ini") << ini; }

  fs::path dir_;
};

TEST_F(ProgramTest, SnippetsOnStandardOutput) {
  const Result spotlight = Run("spotlight --stdout", "Dim x As String\n");
  EXPECT_EQ(spotlight.exit_code, 0) << spotlight.err;
  // Without a file name the module is read from standard input. The first \r\n ends the code line,
  // although the input had a bare line feed, and the second closes the table's text.
  EXPECT_EQ(spotlight.out, tintpress::test::PlainTable("<FONT COLOR=#0000FF>Dim</FONT>&nbsp;x&nbsp;"
                                                       "<FONT COLOR=#0000FF>As String</FONT>\r\n\r\n"));
  const fs::path module = dir_ / "Module1.bas";
  // The Attribute line must vanish: the output is compared with the golden of kModule alone.
  std::ofstream(module, std::ios::binary) << "Attribute VB_Name = \"Module1\"\r\n" << tintpress::test::kModule;
  const Result html = Run("html --stdout " + module.string());
  EXPECT_EQ(html.exit_code, 0) << html.err;
  EXPECT_EQ(html.out, tintpress::test::Joined(tintpress::test::kFontLines, "<BR>\r\n"));
  // A form file: its description and attributes go, its code stays.
  const fs::path form = dir_ / "Form1.frm";
  std::ofstream(form, std::ios::binary) << "VERSION 5.00\r\nBegin VB.Form Form1\r\n   Caption = \"Form1\"\r\nEnd\r\n"
                                           "Attribute VB_Name = \"Form1\"\r\nAttribute VB_Exposed = False\r\nDim x\r\n";
  EXPECT_EQ(Run("css --stdout " + form.string()).out, "<span id=\"key\">Dim</span> x<br />\r\n");
  // A single "-" names standard input explicitly.
  EXPECT_EQ(Run("css --stdout -", tintpress::test::kModule).out,
            tintpress::test::Joined(tintpress::test::kCssLines, "<br />\r\n"));

  WriteSettings("[Settings]\nBorder=1\nMSDNLink=True\n");
  // The same settings serve both calls: --vba gives the title VBA-Code, and without it the forums
  // command below says VB-Code.
  const Result vba = Run("brisel --vba --stdout", "Dim x\n");
  EXPECT_NE(vba.out.find("<b>VBA-Code:</b>"), std::string::npos) << vba.out;
  // The link carries the keyword at the end of its query, here Dim.
  EXPECT_NE(vba.out.find("q=visual+basic+Dim\""), std::string::npos) << vba.out;
  EXPECT_NE(Run("forums --stdout", "Dim x\n").out.find("<b>VB-Code:</b>"), std::string::npos);
}

// Exit code 2 stands for a command line that makes no sense, 1 for a sensible command that could
// not be carried out.
TEST_F(ProgramTest, ErrorsAndUsage) {
  // Without --stdout the snippet goes to the clipboard, which needs a display. The message has to
  // name the way out as well as the cause.
  const Result no_display = Run("html", "Dim x\n", "-u DISPLAY -u WAYLAND_DISPLAY");
  EXPECT_EQ(no_display.exit_code, 1);
  EXPECT_NE(no_display.err.find("no display"), std::string::npos) << no_display.err;
  EXPECT_NE(no_display.err.find("--stdout"), std::string::npos) << no_display.err;
  const Result missing = Run("html --stdout " + (dir_ / "none.bas").string());
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_NE(missing.err.find("none.bas"), std::string::npos);
  // In turn: an unknown option, two files where one is allowed, an unknown command, and no command
  // at all.
  EXPECT_EQ(Run("html --stdout --bold").exit_code, 2);
  EXPECT_EQ(Run("html --stdout a b").exit_code, 2);
  EXPECT_EQ(Run("convert").exit_code, 2);
  EXPECT_EQ(Run("").exit_code, 2);
  const Result help = Run("--help");
  EXPECT_EQ(help.exit_code, 0);
  for (const char* word : {"html|css|brisel|spotlight|forums", "print", "settings", "--stdout", "--vba", "--project"}) {
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
  }
  // QT_QPA_PLATFORM is dropped too, as an inherited value such as offscreen would let Qt start
  // without a display.
  EXPECT_EQ(Run("settings", "", "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM").exit_code, 1);
}

TEST_F(ProgramTest, PrintWithoutPrinterWritesAPdfAndSaysWhere) {
  if (!Have("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  // Ausgabe names the folder for the PDF file, and the path check below expects it there with a
  // name that starts with Ausdruck-.
  WriteSettings("[Options]\nAusgabe=" + (dir_ / "Ausgabe").string() + "\n[Settings]\nHeaderState=1\n");
  // Without a display the print-out is made offscreen. The test machine may have a printer.
  const Result print = Run("print --project Projekt1 -", "Dim x As Long\n",
                           "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM");
  ASSERT_EQ(print.exit_code, 0) << print.err;
  // With a default printer the output names the printer and there is no file to look into, so the
  // rest cannot be checked.
  if (print.out.starts_with("printed on ")) GTEST_SKIP() << "this system has a default printer";
  // The first line of the output is the path of the PDF file.
  const std::string path = print.out.substr(0, print.out.find('\n'));
  EXPECT_TRUE(path.starts_with((dir_ / "Ausgabe" / "Ausdruck-").string())) << path;
  const std::string text = [&] {
    const fs::path text_file = dir_ / "page.txt";
    std::system(("pdftotext " + path + " " + text_file.string()).c_str());
    return ReadFile(text_file);
  }();
  // The three words come from three places: the project name given on the command line, the code
  // itself, and the page number.
  for (const char* word : {"Projekt1", "Dim x As Long", "Seite 1"}) EXPECT_NE(text.find(word), std::string::npos) << text;
}

// A VB6 project on disk with Module1 holding the goldens' module.
class Vb6SessionTest : public ProgramTest {
 protected:
  void SetUp() override {
    // The base class must run first, since it sets dir_ and empties the folder the project is
    // written to.
    ProgramTest::SetUp();
    vbp_ = dir_ / "MyApp.vbp";
    // The project refers to the module by a relative file name, so both files lie in the same
    // folder.
    std::ofstream(vbp_, std::ios::binary) << "Type=Exe\r\nModule=Module1; Module1.bas\r\nName=\"MyApp\"\r\n";
    std::ofstream(dir_ / "Module1.bas", std::ios::binary) << "Attribute VB_Name = \"Module1\"\r\n"
                                                          << tintpress::test::kModule;
  }
  // Standard input stays empty here: the code comes from the project's module.
  Result Session(const std::string& args, const std::string& environment = "") {
    return Run("vb6 --project " + vbp_.string() + " --module Module1 " + args, "", environment);
  }
  fs::path vbp_;
};

TEST_F(Vb6SessionTest, ClickPrintsTheCommandsSnippet) {
  using namespace tintpress::test;
  // The caption is in single quotes because the shell would take a bare "&" as the end of a
  // command.
  const Result brisel = Session("--click 'HTML für &Brisel-Forum' --stdout");
  EXPECT_EQ(brisel.exit_code, 0) << brisel.err;
  EXPECT_EQ(brisel.out, PlainTable(Joined(kFontLines, "\r\n") + "\r\n"));
  // A selection inside one line takes that whole line; the access key may be left out.
  const Result line = Session("--selection 3,5,3,9 --click 'Als HTML in Zwischenablage' --stdout");
  EXPECT_EQ(line.exit_code, 0) << line.err;
  EXPECT_EQ(line.out, kFontLines[2] + "<BR>\r\n");
  // The settings are the user's.
  WriteSettings("[Settings]\nBorder=1\n");
  // Written between two sessions, the new setting shows in the second one, as each session is a
  // fresh process.
  EXPECT_EQ(Session("--click 'HTML für &Spotlight-Forum' --stdout").out,
            BorderTable("VB-Code:", Joined(kFontLines, "\r\n") + "\r\n"));
}

TEST_F(Vb6SessionTest, PrintTakesTheProjectsNameForTheHeader) {
  if (!Have("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  WriteSettings("[Options]\nAusgabe=" + (dir_ / "Ausgabe").string() + "\n[Settings]\nHeaderState=1\n");
  const Result print = Session("--selection 3,2,3,4 --click 'Farbig &Drucken'", "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM");
  ASSERT_EQ(print.exit_code, 0) << print.err;
  if (print.out.starts_with("printed on ")) GTEST_SKIP() << "this system has a default printer";
  const std::string path = print.out.substr(0, print.out.find('\n'));
  const fs::path text_file = dir_ / "page.txt";
  std::system(("pdftotext " + path + " " + text_file.string()).c_str());
  const std::string text = ReadFile(text_file);
  // MyApp is the Name entry of the project file, not something given on the command line.
  for (const char* word : {"MyApp", "If s = \"ja\" Then Exit Sub", "Seite 1"}) {
    EXPECT_NE(text.find(word), std::string::npos) << text;
  }
  EXPECT_EQ(text.find("Option Explicit"), std::string::npos) << text;
}

TEST_F(Vb6SessionTest, MenusBeforeAndAfterDisconnection) {
  // With --disconnect the menus are printed a second time after the add-in has unloaded, so one
  // output holds both states.
  const Result fresh = Session("--menus --disconnect");
  ASSERT_EQ(fresh.exit_code, 0) << fresh.err;
  // The menu bar's line has depth 0 and starts the second listing at its last occurrence. What
  // stands before it is the connected state, the rest the unloaded one.
  const std::string connected = fresh.out.substr(0, fresh.out.rfind("0\tMenüleiste"));
  const std::string unloaded = fresh.out.substr(connected.size());
  // A line holds the depth, the caption, "group" or "-", and the kind of control, separated by
  // tabs. The add-in's own menu therefore sits at depth 2 under &KOR, which comes right before
  // Fenster.
  EXPECT_NE(connected.find("1\t&Add-Ins\t-\tpopup\n1\t&KOR\t-\tpopup\n2\t&Tessaline\t-\tpopup\n"
                           "3\t&Einstellungen\t-\tbutton\n3\t&Über ...\t-\tbutton\n1\tFenster\t-\tpopup\n"),
            std::string::npos) << connected;
  EXPECT_NE(connected.find("1\t&Tessaline\tgroup\tpopup\n2\tFarbig &Drucken\t-\tbutton\n"), std::string::npos);
  EXPECT_EQ(unloaded.find("Tessaline"), std::string::npos) << unloaded;
  EXPECT_EQ(unloaded.find("&KOR"), std::string::npos) << unloaded;
  // Another add-in's "&KOR" stays when this one unloads.
  const Result kor = Session("--menus --with-kor --disconnect");
  // Cut at the last menu bar in the same way. &KOR is still there, and its one remaining entry
  // belongs to the other add-in.
  const std::string kor_unloaded = kor.out.substr(kor.out.rfind("0\tMenüleiste"));
  EXPECT_NE(kor_unloaded.find("1\t&KOR\t-\tpopup\n2\t&Bridgeway\t-\tpopup\n1\tFenster"), std::string::npos)
      << kor_unloaded;
  // No "Fenster" and no "&KOR": no menu at all.
  const Result no_window = Session("--menus --no-fenster");
  // A missing menu is reported on the error output, but the session still counts as a success.
  EXPECT_EQ(no_window.exit_code, 0);
  EXPECT_EQ(no_window.out.find("Tessaline"), std::string::npos) << no_window.out;
  EXPECT_NE(no_window.err.find("no menu"), std::string::npos) << no_window.err;
}

TEST_F(Vb6SessionTest, Errors) {
  // A session needs exactly one thing to do: none is refused, and so are --menus and --click
  // together.
  EXPECT_EQ(Session("").exit_code, 2);
  EXPECT_EQ(Session("--menus --click x").exit_code, 2);
  // A selection takes four numbers, and three are a usage error. 9,1,9,2 has the right form and is
  // refused with the same code.
  EXPECT_EQ(Session("--menus --selection 1,2,3").exit_code, 2);
  EXPECT_EQ(Session("--menus --selection 9,1,9,2").exit_code, 2);
  const Result unknown = Session("--click 'Gibt es nicht' --stdout");
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_NE(unknown.err.find("Gibt es nicht"), std::string::npos);
  // This caption exists, but it belongs to a popup and not to a button, so there is nothing to
  // click.
  EXPECT_EQ(Session("--click '&Tessaline' --stdout").exit_code, 1);
  // Goes through Run, because Session always names Module1.
  const Result module = Run("vb6 --project " + vbp_.string() + " --module Nirgends --menus");
  EXPECT_EQ(module.exit_code, 1);
  EXPECT_NE(module.err.find("Nirgends"), std::string::npos);
  EXPECT_EQ(Run("vb6 --project " + (dir_ / "none.vbp").string() + " --module Module1 --menus").exit_code, 1);
  // The caption is valid, but without --stdout the click needs the clipboard and so a display.
  EXPECT_EQ(Session("--click 'Als &HTML in Zwischenablage'", "-u DISPLAY -u WAYLAND_DISPLAY").exit_code, 1);
  const Result about = Session("--click '&Über ...'", "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM");
  EXPECT_EQ(about.exit_code, 1);
  EXPECT_NE(about.err.find("no display"), std::string::npos) << about.err;
}

// A real X server of its own (display :96), started and ended by the test.
class XServer {
 public:
  // Whether the server takes connections on its socket.
  static bool Listening() {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "/tmp/.X11-unix/X96");
    // A successful connect shows that a server is accepting clients. The socket file alone would
    // not, since it can outlive its server.
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
  }

  // Returns true once the server takes connections, and false when the child ends early or about
  // 10 seconds (200 times 50 ms) pass.
  bool Start() {
    pid_ = ::fork();
    if (pid_ == 0) {
      // The child's messages are dropped, so they do not mix with the test's output.
      std::freopen("/dev/null", "w", stdout);
      std::freopen("/dev/null", "w", stderr);
      ::execlp("Xvfb", "Xvfb", ":96", "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    for (int i = 0; i < 200; ++i) {
      if (Listening()) return true;
      int status = 0;
      // WNOHANG only looks whether the child has ended, so a server that gave up at once is
      // noticed without waiting out the full time.
      if (::waitpid(pid_, &status, WNOHANG) == pid_) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // Waits after the signal so that no zombie is left and the server is gone when the test returns,
  // also when an assertion ends it early.
  ~XServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }

 private:
  pid_t pid_ = -1;
};

// The processes serving the clipboard of display :96 for this test's program.
std::vector<pid_t> ClipboardOwners() {
  std::vector<pid_t> owners;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    // Process folders in /proc have purely numeric names, and the rest is skipped.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string cmdline = ReadFile(entry.path() / "cmdline");
    // The kernel ends each argument with a zero byte. It is added as a character because a string
    // literal would stop at it. The comparison is exact, so a normal run such as "html" does not
    // count.
    if (cmdline != std::string(TINTPRESS_PROGRAM) + '\0' + "--own-clipboard" + '\0') continue;
    const std::string environ = ReadFile(entry.path() / "environ");
    // The zero byte after the value keeps a display such as :960 from matching.
    if (environ.find(std::string("DISPLAY=:96") + '\0') != std::string::npos) owners.push_back(std::stoi(name));
  }
  return owners;
}

TEST_F(ProgramTest, TheClipboardOutlivesTheProgram) {
  if (!Have("Xvfb") || !Have("xclip")) GTEST_SKIP() << "Xvfb and xclip are not installed";
  XServer server;
  // The server object is on the stack, so its destructor ends Xvfb on each way out of the test.
  ASSERT_TRUE(server.Start()) << "Xvfb :96 did not start (is display :96 taken?)";
  const fs::path module = dir_ / "Module1.bas";
  std::ofstream(module, std::ios::binary) << tintpress::test::kModule;

  // Without --stdout the snippet goes to the clipboard, so the program's own output must stay
  // empty.
  const Result put = Run("html " + module.string(), "", "-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:96");
  ASSERT_EQ(put.exit_code, 0) << put.err;
  EXPECT_EQ(put.out, "");
  // An X clipboard is served by a living process. The program has already ended here, so the text
  // can only come from the process it left behind.
  const std::string pasted = [&] {
    std::system(("DISPLAY=:96 xclip -o -selection clipboard > " + (dir_ / "pasted").string()).c_str());
    return ReadFile(dir_ / "pasted");
  }();
  EXPECT_EQ(pasted, tintpress::test::Joined(tintpress::test::kFontLines, "<BR>\r\n"));
  // The owner holds none of the program's output open: a shell that reads it goes on.
  const std::string piped = "timeout 20 sh -c 'env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:96 XDG_CONFIG_HOME=" +
                            (dir_ / "config").string() + " XDG_RUNTIME_DIR=" + (dir_ / "runtime").string() + " " +
                            TINTPRESS_PROGRAM + " html " + module.string() + " | cat >/dev/null'";
  // cat ends only when the last holder of the pipe has closed it. If the owner kept it open,
  // timeout would stop the command after 20 seconds with a code other than 0.
  EXPECT_EQ(std::system(piped.c_str()), 0);
  // Plain text only: no HTML flavour.
  std::system(("DISPLAY=:96 xclip -o -selection clipboard -t TARGETS > " + (dir_ / "targets").string()).c_str());
  // TARGETS lists the formats the owner offers.
  EXPECT_EQ(ReadFile(dir_ / "targets").find("text/html"), std::string::npos);

  // Another program takes the clipboard: the owner ends.
  // The first owner made way for the second.
  for (int i = 0; i < 100 && ClipboardOwners().size() > 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // html has run twice by now, and each run left an owner. The first loses the clipboard to the
  // second and needs a moment to end, hence the wait before the count.
  EXPECT_EQ(ClipboardOwners().size(), 1u);
  // xclip now owns the clipboard, so no process with --own-clipboard should remain after at most 5
  // seconds (100 times 50 ms).
  std::system("printf neu | DISPLAY=:96 xclip -i -selection clipboard 2>/dev/null");
  for (int i = 0; i < 100 && !ClipboardOwners().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(ClipboardOwners().empty());
  std::system(("DISPLAY=:96 xclip -o -selection clipboard > " + (dir_ / "pasted").string()).c_str());
  // The owner's end must not disturb the text that the other program has put there.
  EXPECT_EQ(ReadFile(dir_ / "pasted"), "neu");
}

}  // namespace
