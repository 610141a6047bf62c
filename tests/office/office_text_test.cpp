// The office backend's pieces that need no office: module text, pipe checks, the Basic IDE's
// status title.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "tessaline/office/office_application.h"
#include "tessaline/office/office_connection.h"
#include "tessaline/office/vba_editor_text.h"

namespace tessaline::office {
namespace {

using Lines = std::vector<std::string>;

TEST(VbaEditorLines, LeaveOutWhatTheOfficeAddsOnImport) {
  const struct {
    const char* source;
    Lines shown;
  } cases[] = {
      // An imported module as the office keeps it.
      {"Rem Attribute VBA_ModuleType=VBAModule\nOption VBASupport 1\nSub say_hello()\n    MsgBox (\"Hi\")\nEnd Sub\n\n",
       {"Sub say_hello()", "    MsgBox (\"Hi\")", "End Sub"}},
      {"Rem Attribute VBA_ModuleType=VBADocumentModule\nOption VBASupport 1\n\n", {}},
      {"Rem Attribute VBA_ModuleType=VBAClassModule\nOption VBASupport 1\nOption ClassModule\n"
       "Attribute VB_Exposed = False\nPublic Wert As Long\n\n",
       {"Public Wert As Long"}},
      // Attribute lines inside procedures go, a blank line inside stays.
      {"Rem Attribute VBA_ModuleType=VBAModule\nOption VBASupport 1\nSub A()\nAttribute A.VB_Description = \"x\"\n\nEnd Sub\n\n",
       {"Sub A()", "", "End Sub"}},
      // A module written in the office keeps its lines (an Option line among them).
      {"Option VBASupport 1\r\nSub B()\r\nEnd Sub\r\n\r\n", {"Option VBASupport 1", "Sub B()", "End Sub", ""}},
      {"Sub Größe()\nEnd Sub", {"Sub Größe()", "End Sub"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(VbaEditorLines(c.source), c.shown) << c.source;
}

// A title is document, library, module and perhaps procedure, joined by dots. Since "Book.v2.xlsm"
// holds dots itself, splitting at the first dots would go wrong; the known document and library
// names have to match as a prefix. Any mismatch gives empty text.
TEST(BasicIdeTitle, NamesTheModuleOfThisDocumentAndLibraryOnly) {
  EXPECT_EQ(ModuleOfBasicIdeTitle("Book.v2.xlsm.VBAProject.Module1.say_hello", "Book.v2.xlsm", "VBAProject"), "Module1");
  EXPECT_EQ(ModuleOfBasicIdeTitle("Book.xlsm.VBAProject.Module1", "Book.xlsm", "VBAProject"), "Module1");
  EXPECT_EQ(ModuleOfBasicIdeTitle("Other.xlsm.VBAProject.Module1", "Book.xlsm", "VBAProject"), "");
  EXPECT_EQ(ModuleOfBasicIdeTitle("Book.xlsm.Standard.Module1", "Book.xlsm", "VBAProject"), "");
  EXPECT_EQ(ModuleOfBasicIdeTitle("", "Book.xlsm", "VBAProject"), "");
}

// Puts real socket files where the office would put its own and removes them after each test. The
// pid in the names keeps parallel test runs apart.
class PipeCheckTest : public ::testing::Test {
 protected:
  std::string Name(const char* what) { return "tessaline_pipecheck_" + std::to_string(getpid()) + "_" + what; }
  std::string File(const std::string& name) { return PipeSocketFile("pipe,name=" + name); }
  // A socket file; with `listening`, one that accepts connections and never answers (an office
  // that hangs), open until the test ends.
  void MakeSocket(const std::string& path, mode_t mode, bool listening = false) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // Zeroed, because path.copy below writes no closing zero. The length check before the copy
    // leaves room for at least one.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof(address.sun_path));
    path.copy(address.sun_path, path.size());
    // bind creates the socket file.
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    if (listening) {
      // Connections succeed from here on although nobody calls accept, since the system queues
      // them.
      ASSERT_EQ(listen(fd, 4), 0);
      listening_.push_back(fd);
    } else {
      // Closing does not delete the file: it stays behind as a socket at which nobody listens.
      close(fd);
    }
    // Set after bind, because the process's umask takes part in the mode that bind gives the file.
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    made_.push_back(path);
  }
  void TearDown() override {
    // Closed before the files go; a test that closes these itself must also empty the list.
    for (int fd : listening_) close(fd);
    for (const auto& path : made_) std::filesystem::remove(path);
  }
  std::vector<std::string> made_;
  std::vector<int> listening_;
};

TEST_F(PipeCheckTest, APipeMustBeTheUsersOwnSocketThatNobodyElseCanWriteTo) {
  EXPECT_EQ(PipeSocketFile("uno:pipe,name=abc;urp;StarOffice.ComponentContext"),
            "/tmp/OSL_PIPE_" + std::to_string(getuid()) + "_abc");
  // A slash would lead out of the folder for pipes, so such a name gives no file.
  EXPECT_EQ(PipeSocketFile("pipe,name=../etc"), "");
  EXPECT_EQ(PipeSocketFile("socket,host=localhost,port=2002"), "");

  // A connection that is no pipe, a pipe that does not exist and a name that can't be used are
  // three different answers.
  EXPECT_EQ(CheckPipe("socket,host=localhost,port=2002").state, PipeState::NotAPipe);
  EXPECT_EQ(CheckPipe("pipe,name=" + Name("absent")).state, PipeState::Absent);
  EXPECT_EQ(CheckPipe("pipe,name=a/b").state, PipeState::Unsafe);

  const std::string safe = Name("safe");
  MakeSocket(File(safe), 0755);
  EXPECT_EQ(CheckPipe("pipe,name=" + safe).state, PipeState::Safe);

  const std::string open = Name("open");
  // With 0777 other users may write to the socket, with 0755 above just its owner; that bit alone
  // turns the answer around.
  MakeSocket(File(open), 0777);
  const PipeCheck check = CheckPipe("pipe,name=" + open);
  EXPECT_EQ(check.state, PipeState::Unsafe);
  EXPECT_NE(check.problem.find("other users"), std::string::npos);

  const std::string plain = Name("plain");
  // An ordinary file under a pipe's name is refused as well. MakeSocket did not make it, so it is
  // noted by hand for removal.
  std::ofstream(File(plain)) << "x";
  made_.push_back(File(plain));
  EXPECT_EQ(CheckPipe("pipe,name=" + plain).state, PipeState::Unsafe);

  // Nothing listens at the safe socket: the attempt says so at once.
  UnoClient client;
  std::string problem;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(ConnectWithin(client, "pipe,name=" + safe, std::chrono::milliseconds(900), &problem).is());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_FALSE(problem.empty());
  // The same limit and client, but the refusal now comes from the pipe check, whose reason
  // replaces the earlier text in problem.
  EXPECT_FALSE(ConnectWithin(client, "pipe,name=" + open, std::chrono::milliseconds(900), &problem).is());
  EXPECT_NE(problem.find("other users"), std::string::npos);
}

TEST_F(PipeCheckTest, AnOfficeThatNeverAnswersIsGivenUpWithinTheLimit) {
  const std::string hanging = Name("hanging");
  // Owner and mode pass the check, so the attempt gets as far as waiting for an answer.
  MakeSocket(File(hanging), 0755, true);
  UnoClient client;
  std::string problem;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(ConnectWithin(client, "pipe,name=" + hanging, std::chrono::milliseconds(300), &problem).is());
  // The limit is 300 ms; the caller must be free again soon after it, even while the attempt
  // itself still hangs.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_NE(problem.find("does not answer"), std::string::npos);
  // The abandoned attempt ends once the "office" goes away; it must not meet the process's
  // end still inside the UNO runtime.
  for (int fd : listening_) close(fd);
  // Emptied so that TearDown does not close the same numbers again, which could belong to other
  // descriptors by then.
  listening_.clear();
  // Gives the abandoned attempt time to notice the closed socket and finish.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
}

}  // namespace
}  // namespace tessaline::office
