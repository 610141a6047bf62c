// The connector as its clients meet it: real bridgeway processes on the tests' own session bus
// (which starts a plain connector on demand), read through the workbench's proxies and the
// `tessaline --vb6` command line.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "ide_client/vbide_connect.h"
#include "tessaline/connector/bus_names.h"
#include "tessaline/ide/automation_error.h"

namespace tessaline::workbench {
namespace {

// Starts real bridgeway and tessaline processes and compares what they answer over the session bus
// with the contents of a small test project. A Session holds the connector that has the project
// open, VBIDEConnect and its proxies call it, and Tessaline runs the command line against the same
// connector. All of them meet at one bus name, so the tests depend on each other's processes
// having left it: Session ends its process when it is destroyed, and WaitUntil bridges the time
// until the bus has noticed.
const QString kName = "org.tessaline.Bridgeway";
const std::string kProject = std::string(TESSALINE_TEST_DATA) + "/vb6/Pruefprojekt.vbp";

QDBusConnectionInterface& Daemon() { return *QDBusConnection::sessionBus().interface(); }
bool NameOwned() { return Daemon().isServiceRegistered(kName).value(); }
bool Owned(const QString& name) { return Daemon().isServiceRegistered(name).value(); }

// Polls every 20 ms and asks the condition before looking at the clock, so one that already holds
// returns at once. The limit is not sharp: a sleep and a slow condition can run past it.
bool WaitUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QThread::msleep(20);
  }
  return true;
}

// A `bridgeway --project` process: started, and ready once it says the project is open.
class Session {
 public:
  explicit Session(QStringList extra = {}) {
    // start() does not wait. Arguments in extra follow the project, and a test has to call Ready
    // before it relies on the session.
    process_.start(BRIDGEWAY_BINARY, QStringList{"--project", QString::fromStdString(kProject)} + extra);
  }
  ~Session() {
    // A session left running would keep the bus name and disturb the tests after it.
    if (process_.state() != QProcess::NotRunning) End();
  }
  bool Ready() {
    // One deadline covers the whole loop: each wait gets only the time that is left, so many small
    // outputs cannot stretch it beyond ten seconds.
    QDeadlineTimer deadline(10000);
    // Output arrives in pieces of any size, so it is gathered and the whole is searched. The
    // phrase may be split between two reads.
    while (!output_.contains("is open as")) {
      // The wait also fails when the process ends, so a refused session is reported without using
      // up the deadline.
      if (deadline.hasExpired() || !process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
        return false;
      }
      output_ += process_.readAllStandardOutput();
    }
    return true;
  }
  // Ends it as a user does (SIGTERM); its exit status.
  int End() {
    process_.terminate();
    process_.waitForFinished(10000);
    // -1 stands for a process that crashed or was killed by a signal, which keeps it apart from a
    // real exit code.
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
  }
  QProcess& Process() { return process_; }

 private:
  QProcess process_;
  QByteArray output_;
};

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};
// Runs the command to its end and keeps the two output channels apart, so tests can check that
// errors leave standard output empty.
CliRun Tessaline(const QStringList& args) {
  QProcess process;
  process.start(TESSALINE_BINARY, args);
  process.waitForFinished(20000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

// Turns an automation error into its text so that it can be compared like a value. Exceptions of
// other types are not caught and fail the test.
std::string ErrorText(const std::function<void()>& call) {
  try {
    call();
  } catch (const ide::AutomationError& error) {
    return error.Text();
  }
  return "no error";
}

// No session: the bus starts a plain connector for the client, which has no IDE and leaves the
// bus again when it is not called.
TEST(Bridgeway, NotConnectedTheStartedConnectorHasNoIdeAndLeavesWhenIdle) {
  // A connector from an earlier test may still hold the name. Only after it has gone does the next
  // call make the bus start a new one.
  ASSERT_TRUE(WaitUntil([] { return !NameOwned(); }, 10000));
  const VBIDEConnect connect;
  // The null pointers mean that no IDE is connected, not that nobody answered: the name is owned
  // right after these calls.
  EXPECT_EQ(connect.CVBC(), nullptr);
  EXPECT_EQ(connect.vbe(), nullptr);
  EXPECT_TRUE(NameOwned());
  const CliRun run = Tessaline({"--vb6", "components"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "no Visual Basic 6 session is connected\n");
  EXPECT_TRUE(WaitUntil([] { return !NameOwned(); }, 10000));
}

TEST(Bridgeway, ASessionTakesTheNameFromAStartedConnectorWhichEnds) {
  EXPECT_EQ(VBIDEConnect().CVBC(), nullptr);
  // This is the unique name of the one connector process. The well-known name passes to the
  // session, so only the unique name can show that the old process has left the bus.
  const QString started = Daemon().serviceOwner(kName).value();
  ASSERT_FALSE(started.isEmpty());
  Session session;
  ASSERT_TRUE(session.Ready());
  EXPECT_TRUE(WaitUntil([&] { return !Owned(started); }, 5000));
  EXPECT_NE(VBIDEConnect().CVBC(), nullptr);
}

TEST(Bridgeway, ConnectedTheProjectItsCodeAndMembers) {
  Session session({"--active", "Modul1"});
  ASSERT_TRUE(session.Ready());
  const VBIDEConnect connect;
  const auto vbe = connect.vbe();
  ASSERT_NE(vbe, nullptr);
  EXPECT_EQ(vbe->Name(), "Microsoft Visual Basic");
  const auto project = vbe->ActiveVBProject();
  ASSERT_TRUE(project);
  EXPECT_EQ(project->Name, "Prüfprojekt");
  // The session is started with the path as the test has it, but the project reports it absolute
  // and normalised.
  EXPECT_EQ(project->FileName, std::filesystem::absolute(kProject).lexically_normal().string());

  const auto c = connect.CVBC();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetVBEName(), "Microsoft Visual Basic");
  EXPECT_EQ(c->GetActiveProject(), "Prüfprojekt");
  ASSERT_EQ(c->GetComponents(), 3);
  // Components are counted from 1, in the order Formular1, Modul1, Konstanten.
  EXPECT_EQ(c->GetComponentName(1), "Formular1");
  EXPECT_EQ(c->GetComponentName(2), "Modul1");
  EXPECT_EQ(c->GetComponentName(3), "Konstanten");
  EXPECT_EQ(c->GetActiveCodeModule(), c->GetComponentCode(std::string("Modul1")));

  // The form's code: no header, no attribute line (those inside the property neither).
  const std::string form = c->GetComponentCode(std::int32_t{1});
  EXPECT_TRUE(form.starts_with("Option Explicit\r\nPrivate mTitel As String\r\n")) << form;
  for (const char* hidden : {"VERSION", "Begin", "Object =", "Attribute", "Caption"}) {
    EXPECT_EQ(form.find(hidden), std::string::npos) << hidden;
  }
  EXPECT_NE(form.find("Schließt"), std::string::npos);

  const std::vector<ide::Member> form_members = c->GetComponentMembers(std::string("Formular1"));
  // The last value is the member's line in the code, counted without the hidden header and
  // attribute lines.
  const std::vector<ide::Member> expected = {{"Titel", ide::MemberType::Property, 4},
                                             {"Befehl1_Click", ide::MemberType::Method, 13}};
  EXPECT_EQ(form_members, expected);
  // A property gives an empty text here, while the method after it gives its code.
  EXPECT_EQ(c->GetMemberCode(std::int32_t{1}, form_members[0]), "");
  EXPECT_EQ(c->GetMemberCode(std::int32_t{1}, form_members[1]),
            "Private Sub Befehl1_Click()\r\n    Unload Me\r\n    End Sub\r\n");
  // The lower-case "end sub" inside Prüfe does not end the member, which runs on to "End Sub".
  // Indentation is no obstacle: Befehl1_Click above ends with an indented "End Sub".
  EXPECT_EQ(c->GetMemberCode(std::string("Modul1"), ide::Member("Prüfe", ide::MemberType::Method, 11)),
            "Sub Prüfe()\r\n    If mZähler > 0 Then\r\n        MsgBox \"Grüß Gott\"\r\n    end sub\r\n"
            "    mZähler = 0\r\nEnd Sub\r\n");
  // Konstanten holds declarations only, and these do not count as members.
  EXPECT_TRUE(c->GetComponentMembers(std::int16_t{3}).empty());
}

TEST(Bridgeway, TheErrorTableCrossesTheBus) {
  Session session;
  ASSERT_TRUE(session.Ready());
  const auto c = VBIDEConnect().CVBC();
  ASSERT_NE(c, nullptr);
  const ide::Member summe("Summe", ide::MemberType::Method, 7);
  // The same message comes with different numbers and sources: a bad index gives 0x800403E8 from
  // m_VBEonnection when whole code is asked for, but 0x800403E9 from CVBConnection for members and
  // member code.
  const std::string index_of_code = "0x800403E8 Bridgeway.m_VBEonnection: Index ausserhalb des zulässigen Bereiches.";
  const std::string name_of_code = "0x800403EA Bridgeway.m_VBEonnection: Unzulässige Bezeichnung.";
  const std::string module = "0x800403EB Bridgeway.CVBConnection: Modul nicht gefunden.";
  const std::string index = "0x800403E9 Bridgeway.CVBConnection: Index ausserhalb des zulässigen Bereiches.";
  const std::string name = "0x800403EA Bridgeway.CVBConnection: Unzulässige Bezeichnung.";
  // Each entry pairs a call with its complete error text: number, source and description. The
  // project has three components, so 4 is the first index past the end. An unknown name is
  // answered differently by the two calls: the connector's own error for code, VBIDE's 0x9 for
  // members.
  const struct {
    const char* what;
    std::function<void()> call;
    std::string text;
  } cases[] = {
      {"code of 0", [&] { c->GetComponentCode(std::int32_t{0}); }, index_of_code},
      {"code of count + 1", [&] { c->GetComponentCode(std::int16_t{4}); }, index_of_code},
      {"code of \"\"", [&] { c->GetComponentCode(std::string()); }, name_of_code},
      {"code of unknown", [&] { c->GetComponentCode(std::string("Nix")); }, module},
      {"members of 0", [&] { c->GetComponentMembers(std::int32_t{0}); }, index},
      {"members of count + 1", [&] { c->GetComponentMembers(std::int32_t{4}); }, index},
      {"members of \"\"", [&] { c->GetComponentMembers(std::string()); }, name},
      {"member code of 0", [&] { c->GetMemberCode(std::int16_t{0}, summe); }, index},
      {"member code of \"\"", [&] { c->GetMemberCode(std::string(), summe); }, name},
      {"members of unknown", [&] { c->GetComponentMembers(std::string("Nix")); },
       "0x9 VBIDE: Subscript out of range: no component named \"Nix\""},
      {"members of a flag", [&] { c->GetComponentMembers(connector::OtherContent{}); }, "0xD VBIDE: Type mismatch: a value of type bool"},
  };
  for (const auto& item : cases) EXPECT_EQ(ErrorText(item.call), item.text) << item.what;
  // Arguments of the wrong types are the bus's error, not the connector's.
  QDBusMessage wrong = QDBusMessage::createMethodCall(kName, "/CVBConnection", "org.tessaline.Bridgeway.CVBConnection",
                                                      "GetComponentCode");
  // The message is built by hand because the proxy's typed overloads would not send a bare integer
  // in this form.
  wrong.setArguments({2});
  const QDBusMessage reply = QDBusConnection::sessionBus().call(wrong);
  EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
  EXPECT_TRUE(reply.errorName().startsWith("org.freedesktop.DBus.Error.")) << reply.errorName().toStdString();
  // A valid call at the end shows that the session still answers after all the refused ones.
  EXPECT_EQ(ErrorText([&] { c->GetComponentMembers(std::int32_t{3}); }), "no error");
}

TEST(Bridgeway, EndingTheSessionAndCallingAgain) {
  // Held by pointer, the session stays in scope while the test ends it by hand. Its destructor
  // then finds the process finished and does nothing more.
  auto session = std::make_unique<Session>();
  ASSERT_TRUE(session->Ready());
  const auto c = VBIDEConnect().CVBC();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetComponents(), 3);
  EXPECT_EQ(session->End(), 0);
  // The bus could start a plain connector for the name, but the old proxy has to report the lost
  // connection instead of going on with a different process.
  try {
    c->GetComponents();
    ADD_FAILURE() << "a call after the end";
  } catch (const ide::AutomationError& error) {
    EXPECT_EQ(error.Number(), kDisconnected);
  }
  EXPECT_EQ(VBIDEConnect().CVBC(), nullptr);
}

TEST(Bridgeway, ASecondSessionAndBadProjectsAreRefused) {
  Session first;
  ASSERT_TRUE(first.Ready());
  Session second;
  // The second process ends by itself because the name is taken. The call to the first session
  // below shows that it was not disturbed.
  ASSERT_TRUE(second.Process().waitForFinished(10000));
  EXPECT_EQ(second.Process().exitCode(), 1);
  EXPECT_NE(second.Process().readAllStandardError().indexOf("another environment session"), -1);
  EXPECT_EQ(VBIDEConnect().CVBC()->GetComponents(), 3);

  // A missing project file and an unknown active component both end the start with status 1 and a
  // message that begins with the program's name.
  for (const QStringList& args : {QStringList{"--project", "/nonexistent/p.vbp"},
                                  QStringList{"--project", QString::fromStdString(kProject), "--active", "Nix"}}) {
    QProcess bad;
    bad.start(BRIDGEWAY_BINARY, args);
    ASSERT_TRUE(bad.waitForFinished(10000));
    EXPECT_EQ(bad.exitCode(), 1) << args.join(' ').toStdString();
    EXPECT_TRUE(bad.readAllStandardError().startsWith("bridgeway: "));
  }
}

TEST(Bridgeway, TheCommandLine) {
  Session session;
  ASSERT_TRUE(session.Ready());
  const CliRun components = Tessaline({"--vb6", "components"});
  EXPECT_EQ(components.status, 0);
  EXPECT_EQ(components.out, "Formular1\nModul1\nKonstanten\n");
  const CliRun members = Tessaline({"--vb6", "members", "Modul1"});
  // The columns are name, type and line, separated by tabs. Both members are methods, printed as
  // 1.
  EXPECT_EQ(members.out, "Summe\t1\t7\nPrüfe\t1\t11\n");
  EXPECT_EQ(Tessaline({"--vb6", "members", "3"}).out, "");
  // A number selects the component by index and a text by name: "2" is Modul1.
  const CliRun code = Tessaline({"--vb6", "member-code", "2", "Summe"});
  EXPECT_EQ(code.status, 0);
  // The connector delivers CR LF line ends, but the command prints plain line feeds.
  EXPECT_EQ(code.out,
            "Public Function Summe(ByVal a As Long, ByVal b As Long) As Long\n    Summe = a + b\n    End Function\n");
  const CliRun whole = Tessaline({"--vb6", "code", "Konstanten"});
  EXPECT_EQ(whole.out,
            "Option Explicit\n' Nur Deklarationen: Größen in Millimetern\nPublic Breite As Long\n"
            "Public Höhe As Long\nPublic Event Geändert()\n");
  const CliRun unknown = Tessaline({"--vb6", "code", "Nix"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err, "0x800403EB Bridgeway.CVBConnection: Modul nicht gefunden.\n");
  // "0" is taken as an index and not as a name, so the index error appears rather than the one for
  // an unknown module.
  EXPECT_EQ(Tessaline({"--vb6", "code", "0"}).err,
            "0x800403E8 Bridgeway.m_VBEonnection: Index ausserhalb des zulässigen Bereiches.\n");
  EXPECT_EQ(Tessaline({"--vb6", "member-code", "2", "Nix"}).status, 1);
  // Status 2 marks a wrong command line, here a missing component. Status 1 is for requests that
  // were understood but failed.
  EXPECT_EQ(Tessaline({"--vb6", "code"}).status, 2);
}

}  // namespace
}  // namespace tessaline::workbench

int main(int argc, char** argv) {
  // Qt's bus and process classes expect an application object, so it is created before the tests
  // and lives until they have all run.
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
