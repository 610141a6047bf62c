// The office hosts against a real headless office: an .xlsm with a real VBA project, and
// Calc and Writer documents whose Basic modules the tests write through UNO.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>


#include "hosts/code_hosts.h"
#include "hosts/host_cli.h"
#include "basic_documents.h"
#include "office_fixture.h"
#include "tessaline/ide/automation_error.h"
#include "tessaline/ide/vb_project.h"
#include "tessaline/office/office_connection.h"
#include "tessaline/office/uno_strings.h"

namespace tessaline::office {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;
using workbench::CodeHost;
using workbench::CodeHosts;
using workbench::HostKind;
using testing::MakeXlsm;
using testing::StoreBasicDocument;

// The shapes the procedure scan must cope with, in a module written into the office.
constexpr const char* kModul1 =
    "Option Explicit\n"                                                  // 1
    "Private Declare Function Ticks Lib \"libc.so.6\" () As Long\n"      // 2
    "Dim mWert As Long\n"                                                // 3
    "Public Function Größe(x As Long) As Long\n"                         // 4
    "    Größe = x * 2\n"                                                // 5
    "End Function\n"                                                     // 6
    "Public Static Function Zähler() As Long\n"                          // 7
    "    Zähler = 1\n"                                                   // 8
    "End Function\n"                                                     // 9
    "Sub Leer()\n"                                                       // 10
    "End Sub\n"                                                          // 11
    "Private Sub Rechne()\n"                                             // 12
    "    SubSumme = Größe(2)\n"                                          // 13
    "End Sub\n"                                                          // 14
    "Property Get Wert() As Long\n"                                      // 15
    "    Wert = mWert\n"                                                 // 16
    "End Property\n"                                                     // 17
    "Property Let Wert(v As Long)\n"                                     // 18
    "    mWert = v\n"                                                    // 19
    "End Property\n";                                                    // 20

// Makes a new folder and hands its removal to the caller. It throws where the fixture above would
// use an assertion, because a function that returns a value can't use ASSERT.
std::filesystem::path TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tessaline-hosts-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  return pattern;
}

// Stores the documents once per suite and lets each test load the ones it needs. The fixture
// closes them after each test, so the set of open documents, and with it the set of hosts, starts
// empty every time.
class OfficeHostsTest : public testing::OfficeTest {
 protected:
  static void SetUpTestSuite() {
    // The office has to be up before documents can be stored through its desktop.
    OfficeTest::SetUpTestSuite();
    folder_ = TempFolder();
    MakeXlsm(folder_);
    StoreBasicDocument(Office().Desktop(), "scalc", "calc8", folder_ / "Rechnung.ods", {{"Modul1", kModul1}, {"Modul2", "Sub Zwei()\nEnd Sub\n"}});
    StoreBasicDocument(Office().Desktop(), "swriter", "writer8", folder_ / "Brief.odt", {{"Textmodul", "Function Anrede(n)\n  Anrede = \"Grüß \" & n\nEnd Function\n"}});
  }
  static void TearDownTestSuite() {
    // Errors while removing the folder are dropped so that the office is stopped in any case.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    OfficeTest::TearDownTestSuite();
  }

  // Builds a new CodeHosts on each call and reads the office as it is now, so call it after
  // loading documents. The call destroys the previous object: references and host pointers taken
  // from it are invalid from then on.
  CodeHosts& Hosts() {
    hosts_ = std::make_unique<CodeHosts>(&Client(), Office().Connection());
    hosts_->Reconnect();
    return *hosts_;
  }
  std::vector<std::string> Names(CodeHosts& hosts) {
    std::vector<std::string> names;
    for (CodeHost* host : hosts.Running()) names.push_back(host->Name());
    return names;
  }
  std::vector<std::string> Modules(CodeHost& host) {
    std::vector<std::string> names;
    // Components count from 1 up to and including GetComponents().
    for (int i = 1; i <= host.GetComponents(); ++i) names.push_back(host.GetComponentName(i));
    return names;
  }

  static inline std::filesystem::path folder_;
  std::unique_ptr<CodeHosts> hosts_;
};

TEST_F(OfficeHostsTest, TheImportedVbaProjectAsTheVbaEditorShowsIt) {
  // The pipe of an office that the same user started has to pass the check that comes before a
  // connection.
  EXPECT_EQ(CheckPipe(Office().Connection()).state, PipeState::Safe);
  EXPECT_TRUE(Names(Hosts()).empty()) << "an office without documents holds no host";

  Load(folder_ / "Book.xlsm");
  CodeHosts& hosts = Hosts();
  ASSERT_EQ(Names(hosts), std::vector<std::string>{"Microsoft Excel"}) << hosts.OfficeProblem();
  // Slot finds a host by its kind, ByName by its display name; a slot without a host gives null,
  // so the test relies on the name check above.
  CodeHost& excel = *hosts.Slot(HostKind::Spreadsheet);
  EXPECT_EQ(excel.DocumentName(), "Book.xlsm");
  EXPECT_EQ(excel.GetActiveProject(), "VBAProject");
  // The modules behind the sheets and the workbook are components too, and the list comes in
  // alphabetical order.
  EXPECT_EQ(Modules(excel), (std::vector<std::string>{"Module1", "Sheet1", "Sheet2", "ThisWorkbook", "ThisWorkbook1"}));
  EXPECT_EQ(excel.GetComponentCode(std::string("Module1")),
            "Sub say_hello()\r\n    MsgBox (\"Hello from Python!\")\r\nEnd Sub");
  // What the office itself adds to an imported module is left out, so a sheet module without code
  // reads as empty.
  EXPECT_EQ(excel.GetComponentCode(std::string("Sheet1")), "");
  const auto procedures = excel.GetComponentModules(std::int32_t{1});
  ASSERT_EQ(procedures.size(), 1u);
  EXPECT_EQ(procedures[0].Title(), "say_hello");
  EXPECT_EQ(procedures[0].CodeEndLine(), 3);
  // No Basic IDE is open: the active code pane shows the first module.
  EXPECT_EQ(excel.VbaConnection()->GetActiveCodeModule(), excel.GetComponentCode(std::int32_t{1}));
  // There are five components, so number 6 is past the end and throws.
  EXPECT_THROW(excel.GetComponentCode(std::int32_t{6}), ide::AutomationError);
  // FileName gives the full path, where DocumentName above gives the bare file name.
  EXPECT_EQ(excel.VbaConnection()->GetVBE()->ActiveVBProject()->FileName(), (folder_ / "Book.xlsm").string());
}

TEST_F(OfficeHostsTest, BasicModulesOfBothApplicationsAndTheirProcedures) {
  Load(folder_ / "Book.xlsm");
  Load(folder_ / "Rechnung.ods");  // the spreadsheet loaded last is the active one
  Load(folder_ / "Brief.odt");
  CodeHosts& hosts = Hosts();
  ASSERT_EQ(Names(hosts), (std::vector<std::string>{"Microsoft Excel", "Microsoft Word"})) << hosts.OfficeProblem();
  CodeHost& excel = *hosts.ByName("Microsoft Excel");
  EXPECT_EQ(excel.DocumentName(), "Rechnung.ods");
  EXPECT_EQ(excel.GetActiveProject(), "Standard");
  EXPECT_EQ(Modules(excel), (std::vector<std::string>{"Modul1", "Modul2"}));
  // The expected text is the module without its last line end and with CR LF for each LF.
  std::string expected = kModul1;
  expected.pop_back();
  // Inserting "\r" moves the line feed to at + 1, so the search goes on at at + 2; a smaller step
  // would find the same line feed forever. "a\nb" has it at 1, becomes "a\r\nb", and the next
  // search starts at 3, on the b.
  for (std::size_t at = 0; (at = expected.find('\n', at)) != std::string::npos; at += 2) expected.insert(at, "\r");
  // The module is named Modul1: the lookup by name ignores case.
  EXPECT_EQ(excel.GetComponentCode(std::string("modul1")), expected);

  // Worked out by hand: Static is no header, Declare neither; "SubSumme = Größe(2)" inside
  // Rechne was read as part of Rechne already.
  std::vector<std::tuple<int, int, int, std::string>> found;
  for (const auto& p : excel.GetComponentModules(std::string("Modul1"))) {
    found.emplace_back(p.ProcedureType(), p.CodeStartLine(), p.CodeEndLine(), p.Title());
  }
  // Each entry is type, first line, last line and title, with 1 for a Function, 2 for a Sub and 0
  // for a Property. Both Wert procedures stay apart because Get or Let is part of the title. The
  // line numbers are those noted beside kModul1.
  EXPECT_EQ(found, (std::vector<std::tuple<int, int, int, std::string>>{
                       {1, 4, 6, "Größe"}, {2, 10, 11, "Leer"}, {2, 12, 14, "Rechne"},
                       {0, 15, 17, "Get Wert"}, {0, 18, 20, "Let Wert"}}));

  CodeHost& word = *hosts.Slot(HostKind::WordProcessor);
  EXPECT_EQ(word.Name(), "Microsoft Word");
  EXPECT_EQ(word.DocumentName(), "Brief.odt");
  EXPECT_EQ(Modules(word), std::vector<std::string>{"Textmodul"});
  // The same code can be asked for by number instead of by name, here with a 16-bit one.
  EXPECT_EQ(word.GetComponentCode(std::int16_t{1}), "Function Anrede(n)\r\n  Anrede = \"Grüß \" & n\r\nEnd Function");
}

TEST_F(OfficeHostsTest, NoMacrosAndAClosedDocumentAreNothing) {
  // An open spreadsheet is enough for a host, even without macros: the project name is then empty
  // and there are no components.
  NewCalc();
  CodeHosts& hosts = Hosts();
  CodeHost* excel = hosts.Slot(HostKind::Spreadsheet);
  ASSERT_NE(excel, nullptr);
  EXPECT_EQ(excel->GetActiveProject(), "");
  EXPECT_EQ(excel->GetComponents(), 0);

  auto book = Load(folder_ / "Rechnung.ods");
  CodeHosts& again = Hosts();
  // The second Hosts() call has destroyed the host that excel pointed to, so the pointer must be
  // fetched again.
  excel = again.Slot(HostKind::Spreadsheet);
  ASSERT_EQ(excel->GetComponents(), 2);
  CloseDocument(book);
  // The host is asked again without a reconnect, so it has to notice by itself that the document
  // behind it is gone.
  EXPECT_EQ(excel->GetActiveProject(), "");  // the new empty one is active again
  EXPECT_EQ(excel->GetComponents(), 0);
  // An unknown name in a project without components gives empty text, unlike the number past the
  // end that throws in the first test.
  EXPECT_EQ(excel->GetComponentCode(std::string("Modul1")), "");
}

TEST_F(OfficeHostsTest, NoOfficeGivesNoHostsAtOnce) {
  // Built by hand because Hosts() would use the suite's running office. The pid makes it a name
  // that no other test run listens on.
  CodeHosts hosts(&Client(), "pipe,name=tessaline_nobody_" + std::to_string(getpid()));
  const auto start = std::chrono::steady_clock::now();
  hosts.Reconnect();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_TRUE(hosts.Running().empty());
  // Finding no office is no exception: the list of hosts stays empty and the reason is kept as
  // text.
  EXPECT_NE(hosts.OfficeProblem().find("no office listens"), std::string::npos);
}

// The command line, run as a user runs it.
struct RunResult {
  int status;
  std::string out;
};

// Runs the program through the shell and returns its exit code and everything it printed. Messages
// and output share one file, so an empty text also means that no error was reported. The settings
// folder lies in the temporary folder, which keeps a user's own settings out of the results.
RunResult RunTessaline(const std::string& arguments) {
  const std::filesystem::path out = std::filesystem::temp_directory_path() /
                                    ("tessaline-hosts-out-" + std::to_string(getpid()));
  const std::string command = "XDG_CONFIG_HOME='" + out.string() + ".config' " TESSALINE_BINARY " " + arguments +
                              " > '" + out.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(out);
  // As in a status that is not an ordinary exit, -1 can't be confused with the codes 1 and 2
  // tested below.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

TEST_F(OfficeHostsTest, CommandLine) {
  Load(folder_ / "Book.xlsm");
  const std::string office = " --office '" + Office().Connection() + "'";
  EXPECT_EQ(RunTessaline("--hosts" + office).out, "Microsoft Excel\n");
  EXPECT_EQ(RunTessaline("--host excel --modules" + office).out,
            "Module1\nSheet1\nSheet2\nThisWorkbook\nThisWorkbook1\n");
  // Names ignore case here too, and the program prints plain LF line ends where the host returns
  // CR LF.
  EXPECT_EQ(RunTessaline("--host excel --code module1" + office).out,
            "Sub say_hello()\n    MsgBox (\"Hello from Python!\")\nEnd Sub\n");
  // One procedure per line, split by tabs: type, first line, last line and title; 2 is a Sub.
  EXPECT_EQ(RunTessaline("--host excel --procedures Module1" + office).out, "2\t1\t3\tsay_hello\n");
  const RunResult html = RunTessaline("--host excel --code Module1 -f font" + office);
  EXPECT_EQ(html.status, 0) << html.out;
  EXPECT_NE(html.out.find("say_hello"), std::string::npos);
  EXPECT_NE(html.out.find("<FONT"), std::string::npos);

  const RunResult word = RunTessaline("--host word --modules" + office);
  // Code 1 is for a well-formed request that the office can't meet: no such host, no such module
  // or no office at all.
  EXPECT_EQ(word.status, 1);
  EXPECT_NE(word.out.find("Microsoft Word"), std::string::npos);
  EXPECT_EQ(RunTessaline("--host excel --code Nirgends" + office).status, 1);
  EXPECT_EQ(RunTessaline("--host excel --modules --office 'pipe,name=tessaline_nobody'").status, 1);
  // Code 2 is for a command line that is wrong in itself, such as an unknown host word or, in the
  // next check, a host without an action.
  EXPECT_EQ(RunTessaline("--host Excel --modules" + office).status, 2);  // names are lower-case words
  EXPECT_EQ(RunTessaline("--host excel" + office).status, 2);
  // Listing hosts without an office prints nothing, not even a message, whereas asking for the
  // modules of a host fails with 1.
  EXPECT_EQ(RunTessaline("--hosts --office 'pipe,name=tessaline_nobody'").out, "");
}

}  // namespace
}  // namespace tessaline::office
