// The office extension in Calc, in a real office with its GUI on an X server of the test's own
// (display :99): tintpress.oxt installed into a fresh profile, the test workbook open in a
// Calc window with a selection, the cell menu's commands dispatched through their command URLs
// (the folder's input box answered with the keyboard), the table read back from the office's
// clipboard service and the CSV file from the disk. A screenshot of the cell menu with the
// add-in's popup is written into the build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/XComponent.hpp>

#include "calc/calc_application.h"
#include "designers/xlzorvadsr.h"
#include "gui_office.h"
#include "tessaline/office/documents.h"
#include "tessaline/office/uno_client.h"
#include "test_workbook.h"

namespace {

namespace fs = std::filesystem;
namespace css = ::com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;
using namespace tintpress::test;

constexpr const char* kDisplay = ":99";

class CalcExtensionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("tintpress-calc-oxt-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "config");
    fs::create_directories(dir_ / "out");
    xvfb_ = StartXvfb(kDisplay, dir_ / "xvfb.log");
    if (!XListening(kDisplay)) {
      problem_ = "Xvfb could not be started on " + std::string(kDisplay) + ": " + ReadFile(dir_ / "xvfb.log");
      return;
    }
    problem_ = InstallExtension(dir_ / "home", TINTPRESS_OXT, TESSALINE_UNOPKG, dir_ / "unopkg.log");
    if (!problem_.empty()) return;
    const std::string pipe = "tintpress_calc_oxt_" + std::to_string(::getpid());
    ::setenv("DISPLAY", kDisplay, 1);
    ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    ::setenv("SAL_USE_VCLPLUGIN", "gen", 1);
    office_ = Spawn({TESSALINE_SOFFICE, "--norestore", "--nologo", "--nodefault", "--nolockcheck",
                     "-env:UserInstallation=file://" + (dir_ / "home" / "profile").string(),
                     "--accept=pipe,name=" + pipe + ";urp;StarOffice.ComponentContext"},
                    dir_ / "office.log");
    try {
      client_ = new tessaline::office::UnoClient();
      context_ = client_->Connect(tessaline::office::PipeConnection(pipe), std::chrono::seconds(60));
      OpenWorkbook();
    } catch (const std::exception& e) {
      problem_ = std::string("the office did not start: ") + e.what() + "\n" + ReadFile(dir_ / "office.log");
    } catch (const css::uno::Exception& e) {
      problem_ = "the workbook did not open: " + tessaline::office::ToUtf8(e.Message);
    }
  }

  // The test workbook in a Calc window, saved as book.xlsx (the add-in names its files after it).
  static void OpenWorkbook() {
    Reference<css::frame::XComponentLoader> loader(css::frame::Desktop::create(context_), UNO_QUERY_THROW);
    const css::beans::PropertyValue no_macros = Property("MacroExecutionMode", Any(sal_Int16(0)));
    document_.set(loader->loadComponentFromURL("private:factory/scalc", "_blank", 0,
                                               css::uno::Sequence<css::beans::PropertyValue>(&no_macros, 1)),
                  UNO_QUERY_THROW);
    tessaline::office::testing::FillTestWorkbook(Reference<css::lang::XComponent>(document_, UNO_QUERY_THROW));
    const css::beans::PropertyValue filter = Property("FilterName", Any(rtl::OUString("Calc Office Open XML")));
    Reference<css::frame::XStorable>(document_, UNO_QUERY_THROW)
        ->storeAsURL(tessaline::office::ToOUString(tessaline::office::FileUrl(dir_ / "book.xlsx")),
                     css::uno::Sequence<css::beans::PropertyValue>(&filter, 1));
    tintpress::SelectRange(document_, "Daten", "A1:B2");
  }

  static void TearDownTestSuite() {
    try {
      if (document_.is()) Reference<css::lang::XComponent>(document_, UNO_QUERY_THROW)->dispose();
      if (context_.is()) css::frame::Desktop::create(context_)->terminate();
    } catch (const css::uno::Exception&) {
    }
    document_.clear();
    context_.clear();
    EndGroup(office_);
    EndGroup(xvfb_);
    delete client_;
    client_ = nullptr;
    fs::remove_all(dir_);
  }

  void SetUp() override { ASSERT_EQ(problem_, ""); }

  static Reference<css::frame::XFrame> Frame() { return document_->getCurrentController()->getFrame(); }
  static void Run(const std::string& command) { std::system(command.c_str()); }

  static inline fs::path dir_;
  static inline std::string problem_;
  static inline pid_t xvfb_ = -1;
  static inline pid_t office_ = -1;
  static inline tessaline::office::UnoClient* client_ = nullptr;
  static inline Reference<css::uno::XComponentContext> context_;
  static inline Reference<css::frame::XModel> document_;
};

TEST_F(CalcExtensionTest, TheCellMenuCommandsOnASelection) {
  // Command 1: the selection's table with the footer on the office's clipboard.
  Dispatch(context_, Frame(), "vnd.tessaline.tintpress:CellCommand1");
  const std::string html = OfficeClipboardText(context_);
  EXPECT_TRUE(html.starts_with("<table id=\"tbld\" border=\"1\"")) << html.substr(0, 200);
  EXPECT_NE(html.find("value=\"4\""), std::string::npos);
  EXPECT_EQ(html.find("value=\"6\""), std::string::npos);  // C1 is not selected
  EXPECT_TRUE(html.ends_with(tintpress::ClipboardFooter()));

  // Command 4 asks for the folder in a dialog of the office's own: answered with the keyboard,
  // with two slashes at its end.
  std::thread answer([] {
    Run("for i in $(seq 100); do w=$(xdotool search --name '^Tessaline$' | head -1); [ -n \"$w\" ] && break; sleep 0.1; done; "
        "xdotool mousemove --window $w 200 60 click 1; sleep 0.2; xdotool key ctrl+a; xdotool type '" +
        (dir_ / "out").string() + "//'; xdotool key Return; sleep 2; "
        // Should the answer not have reached it, the dialog is cancelled rather than left open.
        "w=$(xdotool search --name '^Tessaline$' | head -1); [ -z \"$w\" ] || xdotool key --window $w Escape");
  });
  Dispatch(context_, Frame(), "vnd.tessaline.tintpress:CellCommand4");
  answer.join();
  EXPECT_EQ(ReadFile(dir_ / "out" / "book.csv"), "1;2;\r\n3;4;\r\n");
}

TEST_F(CalcExtensionTest, TheCellMenuOffersThePopup) {
  // The cell menu with the popup opened, for the README.
  Run("w=$(xdotool search --name 'book.xlsx' | head -1); "
      "xdotool mousemove --window $w 200 250 click 1; sleep 0.3; xdotool click 3; sleep 0.7; "
      // The popup is the menu's last entry; hovering opens it.
      "xdotool mousemove 270 559; sleep 0.3; xdotool mousemove 275 559 click 1; "
      "sleep 0.8; import -window root -crop 1000x720+0+60 " + std::string(SCREENSHOT) + "; xdotool key Escape Escape");
  EXPECT_TRUE(fs::exists(SCREENSHOT));
}

}  // namespace
