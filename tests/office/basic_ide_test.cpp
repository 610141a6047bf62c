// The active code pane follows the module the office's Basic IDE shows. The IDE needs a
// display: the office runs on an Xvfb of the test's own.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

class BasicIdeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Display 93 is this suite's; when another run of it holds that one, the next hundred.
    for (int display = 93; display < 1000 && xvfb_ < 0; display += 100) StartXvfb(display);
    ASSERT_GT(xvfb_, 0) << "no X server could be started (is Xvfb installed?)";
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

  // Starts Xvfb at `display` and keeps it when it serves there (it ends at once when another
  // server holds the display).
  static void StartXvfb(int display) {
    const std::string name = ":" + std::to_string(display);
    // The server that holds the display names itself in the lock file.
    const std::string lock = "/tmp/.X" + std::to_string(display) + "-lock";
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // -noreset: a server that resets when its last client goes refuses the office's next
    // connection while it does (the launcher's check of the display is such a client).
    std::string arguments[] = {"Xvfb", name, "-nolisten", "tcp", "-noreset"};
    char* argv[] = {arguments[0].data(), arguments[1].data(), arguments[2].data(), arguments[3].data(),
                    arguments[4].data(), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      if (waitpid(pid, nullptr, WNOHANG) == pid) return;  // the display is taken
      // Another run's server in the lock file: ours ends by itself (or, when that one is
      // gone, takes the lock over).
      long holder = 0;
      std::ifstream(lock) >> holder;
      if (holder == pid && std::filesystem::exists(socket)) {
        xvfb_ = pid;
        setenv("DISPLAY", name.c_str(), 1);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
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
