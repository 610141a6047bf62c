// The office extension in a real office with its GUI, on an X server of the test's own
// (display :97): tintpress.oxt installed into a fresh profile with unopkg, a document whose
// Basic module the Basic IDE shows, each command dispatched through its command URL and its
// result read from the office's clipboard service. The `tintpress` program is a stand-in that
// records how it was started. A screenshot of the code window's context menu is written into
// the build folder.
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/configuration/theDefaultProvider.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/datatransfer/clipboard/SystemClipboard.hpp>
#include <com/sun/star/document/XEmbeddedScripts.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/script/XLibraryContainer.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include "../core/snippet_goldens.h"
#include "gui_office.h"
#include "core/code_commands.h"
#include "tessaline/office/uno_client.h"
#include "tessaline/office/uno_strings.h"

namespace {

namespace fs = std::filesystem;
namespace css = ::com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using tessaline::office::ToOUString;
using tessaline::office::ToUtf8;
using namespace tintpress::test;

// XListening turns this into the socket path /tmp/.X11-unix/X97 by dropping the colon. The Calc
// tests use :99 and the program tests :96, so the three do not meet on one server.
constexpr const char* kDisplay = ":97";

// The X server, the office, the document and the IDE window are static and shared by the whole
// suite. The settings file and the clipboard are shared too, so what one test leaves there the
// next one finds.
class ExtensionTest : public ::testing::Test {
 protected:
  // The order matters: the server must listen and the package must be installed before the office
  // starts, and the environment must be set before Spawn, because the child inherits it. A failure
  // here is kept in a string for SetUp to report.
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("tintpress-oxt-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "config");
    // The script writes to a .tmp file and renames it, so Started() cannot see a half-written one.
    // A start as "print --prepared ..." ends up in started.print, because $1 is the subcommand.
    const fs::path program = dir_ / "tintpress";
    // The stand-in for the program: one line of arguments, then what came on standard input.
    std::ofstream(program) << "#!/bin/sh\n{ echo \"$*\"; cat; } > " << (dir_ / "started.$1").string() << ".tmp && mv "
                           << (dir_ / "started.$1").string() << ".tmp " << (dir_ / "started.$1").string() << "\n";
    // A file made by ofstream has no execute bit, and without one the script could not be started
    // as a program.
    fs::permissions(program, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read |
                                 fs::perms::group_exec | fs::perms::others_exec);
    // This stays -1 when a server was already listening on the display. EndGroup then does
    // nothing, and that server keeps running after the suite.
    xvfb_ = StartXvfb(kDisplay, dir_ / "xvfb.log");
    // StartXvfb returns a pid even if its wait ran out, so the display itself is asked again
    // before anything is built on it.
    if (!XListening(kDisplay)) {
      setup_failure_ = "Xvfb could not be started on " + std::string(kDisplay) + ": " + ReadFile(dir_ / "xvfb.log");
      return;
    }
    // A failed installation does not stop the office from starting. It is kept apart from problem_
    // because it has to fail the tests, not skip them.
    install_problem_ = Install();
    // The process id in the name keeps two runs on one machine from connecting to each other's
    // office.
    pipe_ = "tintpress_oxt_" + std::to_string(::getpid());
    // The same folder that InstallExtension filled under home, so the office finds the extension
    // registered in it.
    const std::string profile = "file://" + (dir_ / "home" / "profile").string();
    ::setenv("DISPLAY", kDisplay, 1);
    ::setenv("TINTPRESS_PROGRAM", program.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    ::setenv("SAL_USE_VCLPLUGIN", "gen", 1);
    // Spawn puts the office into a process group of its own, so EndGroup also reaches the
    // processes that the office starts itself.
    office_ = Spawn({TESSALINE_SOFFICE, "--norestore", "--nologo", "--nodefault", "--nolockcheck",
                     "-env:UserInstallation=" + profile, "--accept=pipe,name=" + pipe_ + ";urp;StarOffice.ComponentContext"},
                    dir_ / "office.log");
    try {
      // Held by a plain pointer so that TearDownTestSuite can choose the moment it goes: after the
      // references and after the office.
      client_ = new tessaline::office::UnoClient();
      context_ = client_->Connect(tessaline::office::PipeConnection(pipe_), std::chrono::seconds(60));
    } catch (const std::exception& e) {
      problem_ = std::string("the office did not start: ") + e.what() + "\n" + ReadFile(dir_ / "office.log");
    }
  }

  // Returns an empty string on success, otherwise the reason together with unopkg's log.
  static std::string Install() {
    return InstallExtension(dir_ / "home", TINTPRESS_OXT, TESSALINE_UNOPKG, dir_ / "unopkg.log");
  }

  // Asks the office to end first, and only then signals the process groups. The folder goes last,
  // because the running processes still have their logs and the profile in it.
  static void TearDownTestSuite() {
    try {
      // The connection may break while the office is closing, so an exception here is expected and
      // must not keep the rest of the cleanup from running.
      if (context_.is()) css::frame::Desktop::create(context_)->terminate();
    } catch (const css::uno::Exception&) {
    }
    // These references point into the office, so they are released while client_ still exists.
    ide_.clear();
    document_.clear();
    context_.clear();
    EndGroup(office_);
    EndGroup(xvfb_);
    delete client_;
    client_ = nullptr;
    fs::remove_all(dir_);
  }

  // The order of the checks decides the outcome: no X server fails the test, an office that did
  // not start skips it, and a package that did not install fails it.
  void SetUp() override {
    ASSERT_EQ(setup_failure_, "");
    if (!problem_.empty()) GTEST_SKIP() << problem_;
    ASSERT_EQ(install_problem_, "");
    // ide_ is static, so the first test opens the window and the later ones reuse it. After a
    // failed attempt the next test tries again.
    if (!ide_.is()) OpenModuleInIde();
    ASSERT_TRUE(ide_.is()) << "the Basic IDE did not open";
  }

  // A Writer document with Module1 in its library Standard, shown in the Basic IDE.
  void OpenModuleInIde() {
    Reference<css::frame::XComponentLoader> loader(css::frame::Desktop::create(context_), UNO_QUERY_THROW);
    const css::beans::PropertyValue no_macros = Property("MacroExecutionMode", Any(sal_Int16(0)));
    document_.set(loader->loadComponentFromURL("private:factory/swriter", "_blank", 0,
                                               css::uno::Sequence<css::beans::PropertyValue>(&no_macros, 1)),
                  UNO_QUERY_THROW);
    Reference<css::document::XEmbeddedScripts> scripts(document_, UNO_QUERY_THROW);
    Reference<css::script::XLibraryContainer> libraries(scripts->getBasicLibraries(), UNO_QUERY_THROW);
    Reference<css::container::XNameAccess> by_name(libraries, UNO_QUERY_THROW);
    // createLibrary throws when the name is already taken, so it is called only if the new
    // document has no such library.
    if (!by_name->hasByName("Standard")) libraries->createLibrary("Standard");
    Reference<css::container::XNameContainer> standard(by_name->getByName("Standard"), UNO_QUERY_THROW);
    std::string code = kModule;
    // The module is stored with line feeds only, while the tests compare against the goldens and
    // kModule as they stand. Any carriage returns in those must therefore come from the extension.
    std::erase(code, '\r');
    standard->insertByName("Module1", Any(ToOUString(code)));
    // The count passed with this array to the Sequence below is written out as 5 and must change
    // with the entries.
    const css::beans::PropertyValue appear[] = {
        // An unsaved document is named by its title.
        Property("Document", Any(Reference<css::frame::XTitle>(document_, UNO_QUERY_THROW)->getTitle())),
        Property("LibName", Any(rtl::OUString("Standard"))), Property("Name", Any(rtl::OUString("Module1"))),
        Property("Type", Any(rtl::OUString("Module"))), Property("Line", Any(sal_Int32(1)))};
    Dispatch(document_->getCurrentController()->getFrame(), ".uno:BasicIDEAppear",
             css::uno::Sequence<css::beans::PropertyValue>(appear, 5));
    // The window may appear some time after the dispatch, so the frames are searched up to 400
    // times, 50 ms apart, about 20 seconds. If none turns up, ide_ stays empty and SetUp fails the
    // test.
    for (int i = 0; i < 400 && !ide_.is(); ++i) {
      Reference<css::container::XIndexAccess> frames(css::frame::Desktop::create(context_)->getFrames(), UNO_QUERY_THROW);
      for (sal_Int32 f = 0; f < frames->getCount(); ++f) {
        // UNO_QUERY gives an empty reference where UNO_QUERY_THROW would throw, so a frame that is
        // still without a controller is passed over until the next round.
        Reference<css::frame::XFrame> frame(frames->getByIndex(f), UNO_QUERY);
        if (!frame.is() || !frame->getController().is()) continue;
        Reference<css::lang::XServiceInfo> model(frame->getController()->getModel(), UNO_QUERY);
        // The IDE is recognised by the service its model supports, not by its title, which would
        // depend on the document and the language.
        if (model.is() && model->supportsService("com.sun.star.script.BasicIDE")) ide_ = frame;
      }
      if (!ide_.is()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  void Dispatch(const Reference<css::frame::XFrame>& frame, const std::string& url,
                const css::uno::Sequence<css::beans::PropertyValue>& arguments = {}) {
    // The qualified name is needed: a plain Dispatch would find this member again instead of the
    // shared function.
    tintpress::test::Dispatch(context_, frame, url, arguments);
  }

  std::string Clipboard() { return OfficeClipboardText(context_); }

  // The command's result on the clipboard.
  std::string Command(const std::string& name) {
    // There is no wait between the dispatch and the reading, so the command must have filled the
    // clipboard when executeDispatch returns. If it puts nothing there, the text of the command
    // before it comes back.
    Dispatch(ide_, "vnd.tessaline.tintpress:" + name);
    return Clipboard();
  }

  // What the stand-in program was started with for `subcommand`, once it has written it.
  std::optional<std::string> Started(const std::string& subcommand) {
    // Waits up to 300 times 50 ms, about 15 seconds, since the program runs as a separate process.
    const fs::path file = dir_ / ("started." + subcommand);
    for (int i = 0; i < 300 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!fs::exists(file)) return std::nullopt;
    std::string text = ReadFile(file);
    // Removed so that a later call for the same subcommand waits for a new start and does not read
    // this one again.
    fs::remove(file);
    return text;
  }

  // Opening the file empties it, so keys of an earlier call are gone. The stream closes at the end
  // of the statement, which puts the text on disk before the next command reads it.
  void WriteSettings(const std::string& ini) { std::ofstream(dir_ / "config" / "Quorlix.ini") << ini; }

  static inline fs::path dir_;
  // Set when the X server is missing, and then nothing after it was started.
  static inline std::string setup_failure_;
  // Only an office that cannot start at all skips the tests.
  static inline std::string problem_;
  // Empty when the package went in.
  static inline std::string install_problem_;
  static inline std::string pipe_;
  // -1 stands for no process. EndGroup ignores such a value and sets it again once it has ended a
  // group.
  static inline pid_t xvfb_ = -1;
  static inline pid_t office_ = -1;
  static inline tessaline::office::UnoClient* client_ = nullptr;
  static inline Reference<css::uno::XComponentContext> context_;
  static inline Reference<css::frame::XModel> document_;
  // The frame of the Basic IDE, to which the commands are dispatched, as opposed to the document's
  // own frame.
  static inline Reference<css::frame::XFrame> ide_;
};

// The forum commands wrap their lines in a table, Html and Css leave them bare. With default
// settings Brisel and Spotlight give the same text, without a <BR> at the line ends.
TEST_F(ExtensionTest, EachCodeCommandLeavesItsSnippetOnTheClipboard) {
  WriteSettings("");
  EXPECT_EQ(Command("Html"), Joined(kFontLines, "<BR>\r\n"));
  EXPECT_EQ(Command("Css"), Joined(kCssLines, "<br />\r\n"));
  EXPECT_EQ(Command("Brisel"), PlainTable(Joined(kFontLines, "\r\n") + "\r\n"));
  EXPECT_EQ(Command("Spotlight"), PlainTable(Joined(kFontLines, "\r\n") + "\r\n"));
  EXPECT_EQ(Command("AllForums"), PlainTable(Joined(kInlineLines, "<br />\r\n") + "\r\n"));
  // The settings are read at every command: the VBA editor's title with a border.
  WriteSettings("[Settings]\nBorder=1\nMSDNLink=1\n");
  // Border brings the title row and MSDNLink the links on the keywords. The title says VBA-Code
  // here, where the VB6 session gets VB-Code.
  EXPECT_EQ(Command("Spotlight"), BorderTable("VBA-Code:", Joined(kNbspLinkedFontLines, "\r\n") + "\r\n"));
  // Re-indented first, as the add-in core does it.
  WriteSettings("[Settings]\nBeautyfy=1\nTabLen=2\n");
  // There is no golden for this case, so the core is run on the same two settings held in memory,
  // and the extension has to agree with it.
  tessaline::platform::MemorySettings store, workbench;
  store.Write("Settings", "Beautyfy", "1");
  store.Write("Settings", "TabLen", "2");
  const tintpress::QuorlixSettings settings(store, workbench);
  tintpress::CodeConverter converter(settings);
  tintpress::CodeCommands commands(settings, converter, tintpress::IdeKind::VBA);
  const std::string expected = commands.Run(tintpress::CodeCommand::Css, commands.PrepareCode(kModule));
  // Makes sure that the indenting changes the text at all. Otherwise the comparison below would
  // also pass if the extension ignored Beautyfy.
  EXPECT_NE(expected, Joined(kCssLines, "<br />\r\n"));
  EXPECT_EQ(Command("Css"), expected);
  // Back to the defaults, because a later test expects the print-out to receive kModule with its
  // indentation unchanged.
  WriteSettings("");
}

// Reads the connection from the office's configuration. The suite itself talks to the office
// through the other pipe given with --accept.
TEST_F(ExtensionTest, TheOfficeListensWhereTheWorkbenchLooks) {
  const Reference<css::lang::XMultiServiceFactory> provider =
      css::configuration::theDefaultProvider::get(context_);
  const Any path(Property("nodepath", Any(rtl::OUString("/org.openoffice.Setup/Office"))));
  Reference<css::container::XNameAccess> office(
      provider->createInstanceWithArguments("com.sun.star.configuration.ConfigurationAccess",
                                            css::uno::Sequence<Any>(&path, 1)),
      UNO_QUERY_THROW);
  rtl::OUString connection;
  // If the value is not a string, the extraction leaves the variable empty and the comparison
  // fails.
  office->getByName("ooSetupConnectionURL") >>= connection;
  EXPECT_EQ(ToUtf8(connection), "pipe,name=tessaline;urp;StarOffice.ComponentContext");
}

TEST_F(ExtensionTest, DialogsAndThePrintOutGoThroughTheProgram) {
  // The print-out leaves the user's clipboard as it was.
  Command("Html");
  const std::string before = Clipboard();
  Dispatch(ide_, "vnd.tessaline.tintpress:Print");
  // The first line holds the arguments without the program's name, and the rest is what arrived on
  // standard input, here the whole module.
  EXPECT_EQ(Started("print"), "print --prepared --project Standard -\n" + kModule);
  EXPECT_EQ(Clipboard(), before);
  Dispatch(ide_, "vnd.tessaline.tintpress:Settings");
  // Nothing after the first line, so no module text is passed to a dialog.
  EXPECT_EQ(Started("settings"), "settings\n");
  Dispatch(ide_, "vnd.tessaline.tintpress:About");
  EXPECT_EQ(Started("about"), "about\n");
}

TEST_F(ExtensionTest, ASelectionTakesItsWholeLinesAndTheContextMenuOffersTheCommands) {
  const std::string window = "xdotool search --name 'LibreOffice Basic' | head -1";
  const auto run = [](const std::string& command) { return std::system(command.c_str()); };
  // A selection inside line 3, made with the keyboard.
  run("w=$(" + window + "); xdotool windowactivate --sync $w; xdotool mousemove --window $w 600 200 click 1; "
      "xdotool key ctrl+Home Down Down Right Right Right Right Right shift+Right shift+Right shift+Right");
  // xdotool returns once the keys are sent, so the IDE needs a moment to handle them before the
  // selection is read.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(Command("Html"), kFontLines[2] + "<BR>\r\n");
  // The context menu with the popup opened, for the README.
  run("w=$(" + window + "); xdotool mousemove --window $w 400 300 click 3; sleep 0.5; xdotool key Up; sleep 0.2; "
      "xdotool key Right; sleep 0.5; import -window root -crop 760x420+280+110 " + std::string(SCREENSHOT) +
      "; xdotool key Escape Escape");
  EXPECT_TRUE(fs::exists(SCREENSHOT));
}

}  // namespace
