// The active code pane follows the module the office's Basic IDE shows. The IDE needs a
// display: the office runs on an Xvfb of the test's own.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>

#include "basic_documents.h"
#include "hosts/code_hosts.h"
#include "tessaline/office/headless_office.h"
#include "tessaline/office/uno_client.h"

extern char** environ;

namespace tessaline::office {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

// The display number this suite's X server takes.
constexpr const char* kDisplay = ":93";

class BasicIdeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char xvfb[] = "Xvfb";
    char display[] = ":93";
    char nolisten[] = "-nolisten";
    char tcp[] = "tcp";
    char* argv[] = {xvfb, display, nolisten, tcp, nullptr};
    ASSERT_EQ(posix_spawnp(&xvfb_, "Xvfb", nullptr, nullptr, argv, environ), 0) << "Xvfb is not installed";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists("/tmp/.X11-unix/X93") && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(std::filesystem::exists("/tmp/.X11-unix/X93"));
    setenv("DISPLAY", kDisplay, 1);
    client_ = std::make_unique<UnoClient>();
    HeadlessOfficeOptions options;
    options.pipe_prefix = "tessaline_ide_test";
    options.headless = false;
    office_ = std::make_unique<HeadlessOffice>(*client_, options);
    std::string pattern = (std::filesystem::temp_directory_path() / "tessaline-ide-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    testing::StoreBasicDocument(office_->Desktop(), "scalc", "calc8", folder_ / "Zwei.ods",
                                {{"Erstes", "Sub Eins()\nEnd Sub\n"}, {"Zweites", "Sub Zwei()\nEnd Sub\n"}});
  }
  static void TearDownTestSuite() {
    office_.reset();
    client_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    if (xvfb_ > 0) {
      kill(xvfb_, SIGTERM);
      waitpid(xvfb_, nullptr, 0);
    }
  }

  static inline pid_t xvfb_ = -1;
  static inline std::unique_ptr<UnoClient> client_;
  static inline std::unique_ptr<HeadlessOffice> office_;
  static inline std::filesystem::path folder_;
};

TEST_F(BasicIdeTest, TheActiveCodePaneIsTheModuleTheIdeShows) {
  // Shown: the IDE lists no hidden document.
  css::uno::Sequence<css::beans::PropertyValue> load(1);
  load[0].Name = "MacroExecutionMode";
  load[0].Value <<= css::document::MacroExecMode::NEVER_EXECUTE;
  Reference<css::lang::XComponent> document = office_->Desktop()->loadComponentFromURL(
      ToOUString(FileUrl(folder_ / "Zwei.ods")), "_blank", 0, load);
  ASSERT_TRUE(document.is());
  workbench::CodeHosts hosts(client_.get(), office_->Connection());
  hosts.Reconnect();
  workbench::CodeHost* calc = hosts.Slot(workbench::HostKind::Spreadsheet);
  ASSERT_NE(calc, nullptr);
  workbench::CVBAConnection& connection = *calc->VbaConnection();
  EXPECT_EQ(connection.GetActiveCodeModule(), "Sub Eins()\r\nEnd Sub");  // no IDE: the first module

  css::uno::Sequence<css::beans::PropertyValue> arguments(4);
  const char* names[] = {"Document", "LibName", "Name", "Type"};
  const std::string values[] = {FileUrl(folder_ / "Zwei.ods"), "Standard", "Zweites", "Module"};
  for (int i = 0; i < 4; ++i) {
    arguments[i].Name = rtl::OUString::createFromAscii(names[i]);
    arguments[i].Value <<= ToOUString(values[i]);
  }
  Reference<css::frame::XModel> model(document, UNO_QUERY_THROW);
  Reference<css::frame::XDispatchProvider> frame(model->getCurrentController()->getFrame(), UNO_QUERY_THROW);
  const auto helper = css::frame::DispatchHelper::create(office_->Context());

  // The first call opens the IDE, a later one shows the module in it.
  std::string shown;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  do {
    helper->executeDispatch(frame, ".uno:BasicIDEAppear", "", 0, arguments);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    shown = connection.GetActiveCodeModule();
  } while (shown != "Sub Zwei()\r\nEnd Sub" && std::chrono::steady_clock::now() < deadline);
  EXPECT_EQ(shown, "Sub Zwei()\r\nEnd Sub");
  // With the IDE in front, the document is still the active spreadsheet.
  EXPECT_EQ(calc->DocumentName(), "Zwei.ods");
  CloseDocument(document);
}

}  // namespace
}  // namespace tessaline::office
