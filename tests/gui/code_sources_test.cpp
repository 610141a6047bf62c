// The code sources on the window's third tool bar: the provider drop-down read from
// "servers.xml", the provider administration, the local store and a provider's source list
// filling Combo5, and choosing an entry from Combo5.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/code_sources/local_store.h"
#include "core/code_sources/servers_file.h"
#include "core/code_sources/xml_readers.h"
#include "gui/editor_bridge.h"
#include "gui/form1.h"
#include "gui/providers_dialog.h"
#include "tessaline/platform/settings_store.h"

using namespace tessaline;
namespace cs = tessaline::workbench::code_sources;

namespace {

// Exercises the code sources end to end through the real widgets: a provider from the menu opens a
// modal form, a double-click there fills Combo5, and an activated entry puts its code into the
// editor. A modal form holds up the test function that opened it, so checks on it are queued with
// WhenModal or WhenServerFormIdle before the action is triggered. The tests share one data folder
// on disk, which main redirects to a temporary place and init clears. Downloads are either
// replaced by a fetch hook or answered by LoopbackServer in the same event loop as the window.
const std::string kRoot = cs::MakerRoot();

// Creates the parent folders first, because init removes the local store folder before each test.
// A short write counts as a failure, and qFatal ends the whole run, since a test on a half-written
// file would prove nothing.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  QFile out(QString::fromStdString(file.string()));
  if (!out.open(QIODevice::WriteOnly) ||
      out.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
          static_cast<qint64>(bytes.size()))
    qFatal("cannot write %s", file.string().c_str());
}

// Runs `check` on the next modal dialog once it is shown, then closes it if it is still open,
// so that a failed check never leaves the test waiting on a dialog.
void WhenModal(std::function<void(QWidget*)> check) {
  // The stored function captures the pointer to itself, and that cycle keeps it alive between
  // timer shots after WhenModal has returned. Setting it to nullptr at the end breaks the cycle.
  // This is possible while it runs because the timer executes its own copy of the function.
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [check, poll] {
    QWidget* modal = QApplication::activeModalWidget();
    // No form is up yet, so look again in 10 ms. There is no upper limit: a check whose form never
    // opens stays queued and would meet the next modal form instead.
    if (!modal) {
      QTimer::singleShot(10, *poll);
      return;
    }
    // The check may close the form, and its owner may then delete it. The QPointer turns null in
    // that case, so the test below does not touch a dead widget.
    QPointer<QWidget> guard(modal);
    check(modal);
    if (guard && guard->isVisible()) guard->close();
    *poll = nullptr;
  };
  // Queues the first look for the next turn of the event loop, so the caller gets control back and
  // can trigger the action that opens the form.
  QTimer::singleShot(0, *poll);
}

// Emits the signal itself instead of sending mouse events, so neither the item's position nor the
// focus matters. With equal texts the first match is taken; a test that needs a later twin has to
// emit the signal for that row itself.
void DoubleClick(QListWidget* list, const QString& text) {
  const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
  if (found.isEmpty()) qFatal("no item %s", qPrintable(text));
  emit list->itemDoubleClicked(found.front());
}

// Returns the texts in row order, so comparing the result checks the order of the list as well as
// its content.
QStringList Texts(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

QStringList ComboTexts(const QComboBox* combo) {
  QStringList texts;
  for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
  return texts;
}

// The text is compared with its mnemonic mark, so callers pass "&OK" and not "OK". No return value
// is needed after qFatal because it does not come back.
QPushButton* ButtonWithText(QWidget* parent, const char* text) {
  for (QPushButton* b : parent->findChildren<QPushButton*>()) {
    if (b->text() == QString::fromUtf8(text)) return b;
  }
  qFatal("no button %s", text);
}

// Each item covers its own case: Hello has a description and is not executable, Box is executable
// and has an empty description, and the last has no NAME. The spaces around Ann and Greets and the
// mixed case of the languages check that the reader trims and ignores case.
const char kItems[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ITEMS>"
    "<ITEM><AUTHOR> Ann </AUTHOR><CODE Language=\"DELPHI\" Executable=\"0\">"
    "<![CDATA[begin\n  WriteLn('x');\nend.]]></CODE>"
    "<DESCRIPTION> Greets </DESCRIPTION><TYPE>Snippet</TYPE><NAME>Hello</NAME></ITEM>"
    "<ITEM><AUTHOR>Bob</AUTHOR><CODE Language=\"vbs\" Executable=\"1\">"
    "<![CDATA[MsgBox \"Hi\"]]></CODE><DESCRIPTION></DESCRIPTION><TYPE>Script</TYPE>"
    "<NAME>Box</NAME></ITEM>"
    "<ITEM><AUTHOR>Cy</AUTHOR><CODE Language=\"COBOL\" Executable=\"1\">x</CODE></ITEM>"
    "</ITEMS>";

// A small HTTP server on 127.0.0.1 answering in the test's own event loop, one GET per
// connection. It records every connection and every requested path; it stops with the object.
class LoopbackServer {
 public:
  using Answer = std::function<void(QTcpSocket*)>;
  // Port 0 lets the system pick a free port, so addresses have to be built with Url after
  // construction. The server lives in the caller's thread and answers only while an event loop is
  // running there.
  LoopbackServer() {
    if (!server_.listen(QHostAddress::LocalHost, 0)) qFatal("cannot listen on 127.0.0.1");
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      // One newConnection signal may stand for several waiting sockets, so the queue is emptied
      // each time.
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        ++connections;
        // The socket can disconnect from inside its own readyRead handler, for instance through
        // abort, so it is deleted later from the event loop and not on the spot.
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The request head may arrive in pieces. The buffer is shared by the successive readyRead
        // calls of this socket and is released together with the connection's handler.
        auto request = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
          if (request->contains("\r\n\r\n")) return;  // already answered
          request->append(socket->readAll());
          if (!request->contains("\r\n\r\n")) {
            // An unfinished head may grow to 64 * 1024 = 65536 bytes; beyond that the connection
            // is dropped without an answer and no path is recorded.
            if (request->size() > 64 * 1024) socket->abort();
            return;
          }
          // "GET /items.xml HTTP/1.1" splits into three parts, and part 1 is "/items.xml". A first
          // line without a space gives an empty path, which ends in the 404 answer unless a test
          // registers it.
          const QList<QByteArray> line = request->left(request->indexOf("\r\n")).split(' ');
          const QByteArray path = line.size() >= 2 ? line[1] : QByteArray();
          // Recorded before the lookup, so a request for an unregistered path also shows up in the
          // tests' comparisons.
          paths << QString::fromLatin1(path);
          const auto answer = answers_.find(path);
          if (answer == answers_.end()) Reply(socket, "404 Not Found", "missing", true);
          else answer->second(socket);
        });
      }
    });
  }
  QString Url(const char* path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(
        QLatin1String(path));
  }
  // A second call for the same path replaces the first answer. The answer takes over the socket:
  // it must reply or drop the connection, because nothing else ends it from this side.
  void On(const QByteArray& path, Answer answer) { answers_[path] = std::move(answer); }
  void Serve(const QByteArray& path, const QByteArray& body) {
    On(path, [body](QTcpSocket* socket) { Reply(socket, "200 OK", body, true); });
  }
  // Sends a complete answer and closes the connection once it is written; without a length
  // the end of the body is where the connection closes.
  static void Reply(QTcpSocket* socket, const char* status, const QByteArray& body,
                    bool with_length) {
    // The handler ignores whatever follows the first request on a socket, so the head tells the
    // client not to reuse the connection.
    QByteArray head = QByteArray("HTTP/1.1 ") + status +
                      "\r\nContent-Type: text/xml\r\nConnection: close\r\n";
    if (with_length) head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    socket->write(head + "\r\n");
    socket->write(body);
    socket->disconnectFromHost();
  }

  int connections = 0;
  QStringList paths;

 private:
  // The sockets it hands out are its children and go with it. It is also the context of the
  // newConnection handler, which therefore cannot run once the server is gone.
  QTcpServer server_;
  std::map<QByteArray, Answer> answers_;
};

// Like WhenModal, for frmServer: waits until the form is shown and no download is running
// (the form disables its list meanwhile), so that `check` sees the finished source list.
void WhenServerFormIdle(std::function<void(QWidget*)> check) {
  // The same self-holding poll as in WhenModal, released the same way by the reset at the end.
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [check, poll] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* list = modal ? modal->findChild<QListWidget*>(QStringLiteral("List1")) : nullptr;
    // Another modal window on top, a missing List1 and a disabled List1 all count as not ready
    // yet. Checking merely for a modal form would let the check read the list before the answer
    // has arrived.
    if (!modal || modal->objectName() != QLatin1String("frmServer") || !list ||
        !list->isEnabled()) {
      QTimer::singleShot(10, *poll);
      return;
    }
    QPointer<QWidget> guard(modal);
    check(modal);
    if (guard && guard->isVisible()) guard->close();
    *poll = nullptr;
  };
  QTimer::singleShot(0, *poll);
}

// The colour of the first occurrence of `word` in the editor, read through the bridge.
std::optional<Color> EditorColorOf(QPlainTextEdit* editor, std::u32string_view word) {
  // The search runs on the converted document's own text, so the position found is in the units
  // FormatAt works with. Positions of the QTextDocument count UTF-16 units and could differ.
  const RichTextDocument content = gui::ReadDocument(*editor->document());
  const std::size_t at = content.Text().find(word);
  if (at == std::u32string::npos) qFatal("word not in the editor");
  return content.FormatAt(at).color;
}

// One main window per test, with settings kept in memory, so nothing set in one test reaches the
// next. Building it already fills the provider menu, so a test that wants favourites there from
// the start saves the provider file first.
class Window {
 public:
  Window() {
    form_ = std::make_unique<gui::Form1>(store_);
    // Messages are recorded instead of shown, so none has to be dismissed by hand. The hook keeps
    // this pointer, so a Window has to stay where it was built.
    form_->SetMessageBox([this](QWidget*, const QString& text, const QString&) {
      messages << text;
    });
    form_->show();
  }
  gui::Form1& form() { return *form_; }
  template <class T>
  T* Get(const char* name) {
    // Object name and type must both match: a control that has the name but another class is not
    // found either, and the run stops.
    T* control = form_->findChild<T*>(QLatin1String(name));
    if (!control) qFatal("no control %s", name);
    return control;
  }
  // Asked for afresh on each call, so tests do not hold on to a menu across a reload of the
  // providers.
  QMenu* Providers() { return Get<QAction>("Toolbar3_1")->menu(); }
  QStringList ProviderTexts() {
    QStringList texts;
    for (QAction* a : Providers()->actions()) texts << a->text();
    return texts;
  }
  void TriggerProvider(const QString& text) {
    for (QAction* a : Providers()->actions()) {
      if (a->text() == text) {
        a->trigger();
        return;
      }
    }
    qFatal("no provider %s", qPrintable(text));
  }
  QComboBox* Combo5() { return Get<QComboBox>("Combo5"); }
  void Choose(const QString& entry) {
    const int index = Combo5()->findText(entry);
    if (index < 0) qFatal("no entry %s", qPrintable(entry));
    Combo5()->setCurrentIndex(index);
    // Setting the index from code does not emit activated, which Qt keeps for choices made by the
    // user, so it is emitted by hand. It also fires when the entry was already the current one.
    emit Combo5()->activated(index);
  }
  // The texts of the messages in the order they came; parent and title are dropped.
  QStringList messages;

 private:
  // Declared before form_ and so destroyed after it, because the form is built on these settings.
  platform::MemorySettings store_;
  std::unique_ptr<gui::Form1> form_;
};

}  // namespace

// QtTest runs the private slots as tests, apart from init, which it calls before each of them.
// QVERIFY and QCOMPARE return only from the function they stand in, so inside a lambda a failure
// is recorded but the test body goes on. That is why many checks copy values out and compare them
// after the form has closed.
class CodeSourcesTest : public QObject {
  Q_OBJECT

 private slots:
  // A favourite saved by one test would otherwise appear in the next one's menu. The error code
  // overloads are used because these paths often do not exist, and that must not throw.
  void init() {
    std::error_code ec;
    std::filesystem::remove(cs::UserServersFile(), ec);
    std::filesystem::remove_all(cs::LocalFolder(), ec);
  }

  void providerMenuOffersTheLocalStoreAndTheFavourites() {
    Window w;
    QCOMPARE(w.ProviderTexts(), QStringList{QStringLiteral("Lokale Server")});
    QCOMPARE(w.Get<QAction>("Toolbar3_1")->text(), QString::fromUtf8("Verfügbare Anbieter"));
    // Both actions depend on a chosen entry, and nothing has been chosen in a new window.
    QVERIFY(!w.Get<QAction>("Toolbar3_3")->isEnabled());
    QVERIFY(!w.Get<QAction>("Toolbar3_4")->isEnabled());

    // Covers the three cases of the menu: "Known" is a favourite below kRoot and appears with its
    // address, "Hidden" has the flag "0" and is left out, and "Elsewhere" is a favourite outside
    // kRoot, which appears as "Unknown Provider" with no address.
    cs::SaveServersXml({{"Known", "1", "d1", kRoot + "known.xml"},
                        {"Hidden", "0", "d2", kRoot + "hidden.xml"},
                        {"Elsewhere", "1", "d3", "http://elsewhere.example.net/list.xml"}},
                       cs::UserServersFile());
    w.form().LoadXML_Servers();
    QCOMPARE(w.ProviderTexts(), (QStringList{QStringLiteral("Lokale Server"),
                                             QStringLiteral("Known"),
                                             QStringLiteral("Unknown Provider")}));
    // Item 0 is the fixed "Lokale Server" entry, so the favourites start at index 1.
    const QList<QAction*> items = w.Providers()->actions();
    QCOMPARE(items[1]->data().toString(), QString::fromStdString(kRoot + "known.xml"));
    QCOMPARE(items[2]->data().toString(), QString());

    WriteBytes(cs::UserServersFile(), "<DATA><ITEM>");  // does not parse
    // A file that fails to parse also clears the favourites loaded before; the menu does not keep
    // the old list.
    w.form().LoadXML_Servers();
    QCOMPARE(w.ProviderTexts(), QStringList{QStringLiteral("Lokale Server")});
  }

  void localStoreFillsComboFive() {
    WriteBytes(cs::LocalFolder() / "snippets.xml", kItems);
    WriteBytes(cs::LocalFolder() / "broken.xml", "<ITEMS><ITEM>");
    Window w;
    QStringList listed;
    // The broken file is tried first, because the good one closes the form. The test thus shows
    // that a failed file can be followed by another choice in the same form.
    WhenModal([&](QWidget* dialog) {
      QCOMPARE(dialog->objectName(), QStringLiteral("frmLocal"));
      QCOMPARE(dialog->windowTitle(), QStringLiteral(" Lokale Quellen"));
      auto* files = dialog->findChild<QListWidget*>(QStringLiteral("File1"));
      QVERIFY(files);
      listed = Texts(files);
      DoubleClick(files, QStringLiteral("broken.xml"));
      QVERIFY(dialog->isVisible());  // the error leaves the form open
      DoubleClick(files, QStringLiteral("snippets.xml"));
      QVERIFY(!dialog->isVisible());
    });
    // Comes back only after the form has closed, so listed, the messages and Combo5 are final
    // below.
    w.TriggerProvider(QStringLiteral("Lokale Server"));
    QCOMPARE(listed, (QStringList{QStringLiteral("broken.xml"), QStringLiteral("snippets.xml")}));
    // The message, then the file and the parser's line and reason.
    QCOMPARE(w.messages.size(), 1);
    QVERIFY2(w.messages[0].startsWith(QStringLiteral("XML-Datenquellen nicht gefunden\n")) &&
                 w.messages[0].contains(QStringLiteral("broken.xml: line 1: ")),
             qPrintable(w.messages[0]));
    // The item without NAME is not taken.
    QCOMPARE(ComboTexts(w.Combo5()), (QStringList{QStringLiteral("Hello"), QStringLiteral("Box")}));
    QVERIFY(w.Combo5()->isEnabled());
    // The tool tip names where the entries came from: the file name for the local store, the
    // friendly name for a provider's source.
    QCOMPARE(w.Combo5()->toolTip(), QStringLiteral("snippets.xml"));
  }

  void choosingAnEntryLoadsItsCode() {
    WriteBytes(cs::LocalFolder() / "snippets.xml", kItems);
    Window w;
    WhenModal([](QWidget* dialog) {
      DoubleClick(dialog->findChild<QListWidget*>(QStringLiteral("File1")),
                  QStringLiteral("snippets.xml"));
    });
    w.TriggerProvider(QStringLiteral("Lokale Server"));
    QAction* describe = w.Get<QAction>("Toolbar3_3");
    QAction* run = w.Get<QAction>("Toolbar3_4");

    w.Choose(QStringLiteral("Hello"));
    // Hello has a description and Executable="0", so describing is on and running is off. Box
    // below is the reverse case, with an empty description and Executable="1".
    QVERIFY(describe->isEnabled());
    QVERIFY(!run->isEnabled());
    QVERIFY(w.Get<QPlainTextEdit>("RichTextBox1")->toPlainText().contains(
        QStringLiteral("WriteLn('x');")));
    QCOMPARE(w.form().CurrentSchema(), 3);  // Delphi
    QVERIFY(w.form().Highlighted());

    QString author;
    QString description;
    // This check only reads the fields. WhenModal closes the form afterwards, and that lets the
    // trigger call below return.
    WhenModal([&](QWidget* dialog) {
      QCOMPARE(dialog->objectName(), QStringLiteral("dlgDescription"));
      QCOMPARE(dialog->windowTitle(), QStringLiteral(" Beschreibung"));
      author = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"))->text();
      description = dialog->findChild<QPlainTextEdit*>(QStringLiteral("Text2"))->toPlainText();
    });
    describe->trigger();
    QCOMPARE(author, QStringLiteral("Ann"));
    QCOMPARE(description, QStringLiteral("Greets"));

    w.Choose(QStringLiteral("Box"));
    QVERIFY(!describe->isEnabled());
    QVERIFY(run->isEnabled());
    QVERIFY(w.Get<QPlainTextEdit>("RichTextBox1")->toPlainText().contains(QStringLiteral("MsgBox")));
    QCOMPARE(w.form().CurrentSchema(), 1);  // VBS is coloured as VB Classic
  }

  // "Code ausführen" runs only the chosen entry's code: once the editor holds any other text
  // (a hand-over, a drop, typing, an export) the button is off until an entry is chosen again.
  void runButtonOnlyForTheChosenEntrysCode() {
    WriteBytes(cs::LocalFolder() / "snippets.xml", kItems);
    QTemporaryDir dir;
    const QString perl = dir.filePath(QStringLiteral("x.pl"));
    WriteBytes(perl.toStdString(), "print 1;\n");
    Window w;
    QAction* run = w.Get<QAction>("Toolbar3_4");
    auto* editor = w.Get<QPlainTextEdit>("RichTextBox1");
    // Reloads the list and chooses Box again for every round, so each change starts from an
    // enabled run button whatever the round before did to the editor.
    const auto choose_box = [&] {
      WhenModal([](QWidget* dialog) {
        DoubleClick(dialog->findChild<QListWidget*>(QStringLiteral("File1")),
                    QStringLiteral("snippets.xml"));
      });
      w.TriggerProvider(QStringLiteral("Lokale Server"));
      w.Choose(QStringLiteral("Box"));
      QVERIFY(run->isEnabled());
    };
    const std::function<void()> changes[] = {
        [&] { w.form().OpenHandedOverFile(perl); },
        [&] { w.form().OpenDroppedFile(perl); },
        [&] {
          // Real key events at the end of the text, so the change takes the same way into the
          // editor as a user's typing.
          editor->moveCursor(QTextCursor::End);
          QTest::keyClicks(editor, QStringLiteral("x"));
        },
        [&] { w.Get<QPushButton>("Command2")->click(); },
        [&] { w.Get<QPushButton>("Command3")->click(); },
    };
    for (const auto& change : changes) {
      choose_box();
      change();
      QVERIFY(!run->isEnabled());
    }
    // The entry's own code highlighted again is still the entry's code.
    choose_box();
    w.Get<QPushButton>("Command1")->click();
    QVERIFY(run->isEnabled());
  }

  void aProviderThatDoesNotAnswerIsNamedInTheWindow() {
    const std::string provider = kRoot + "down.xml";
    cs::SaveServersXml({{"Down", "1", "", provider}}, cs::UserServersFile());
    Window w;
    // The hook replaces the download, so this test needs no network. The error text "HTTP status
    // 503" is expected in the form as "HTTP-Status 503".
    w.form().SetFetch([](const std::string&) {
      platform::FetchResult result;
      result.status = 503;
      result.error = "HTTP status 503";
      return result;
    });
    QString line;
    bool shown = false;
    // Starts at a value the list cannot have, as shown starts at false, so a check that never ran
    // cannot pass for an empty list.
    int listed = -1;
    WhenModal([&](QWidget* dialog) {
      auto* failure = dialog->findChild<QLabel*>(QStringLiteral("FailureLine"));
      line = failure->text();
      shown = failure->isVisible();
      listed = dialog->findChild<QListWidget*>(QStringLiteral("List1"))->count();
    });
    w.TriggerProvider(QStringLiteral("Down"));
    QVERIFY(shown);
    QCOMPARE(line, QString::fromUtf8("Der Anbieter hat nicht geantwortet: ") +
                       QString::fromStdString(provider) + QStringLiteral(" (HTTP-Status 503)"));
    QCOMPARE(listed, 0);

    // The sources come but a source's items do not: the form closes, the window says so.
    const std::string sources =
        "<SOURCES><SOURCE><ADDRESS>http://127.0.0.1:9/items.xml</ADDRESS>"
        "<FRIENDLYNAME>Helpers</FRIENDLYNAME></SOURCE></SOURCES>";
    // Only the provider's address gets an answer. The items address gets a result with neither
    // status nor error text, so the status bar message below ends at the address and has no reason
    // in brackets.
    w.form().SetFetch([&](const std::string& url) {
      platform::FetchResult result;
      if (url == provider) {
        result.ok = true;
        result.status = 200;
        result.body = sources;
      }
      return result;
    });
    WhenModal([](QWidget* dialog) {
      DoubleClick(dialog->findChild<QListWidget*>(QStringLiteral("List1")), QStringLiteral("Helpers"));
    });
    w.TriggerProvider(QStringLiteral("Down"));
    QCOMPARE(w.Combo5()->count(), 0);
    QCOMPARE(w.form().statusBar()->currentMessage(),
             QString::fromUtf8("Der Anbieter hat nicht geantwortet: http://127.0.0.1:9/items.xml"));
  }

  void providersDialogEditsAndSavesTheFile() {
    const std::filesystem::path file = cs::UserServersFile();
    gui::ProvidersDialog dialog(file, file);
    QStringList messages;
    dialog.SetMessage([&](QWidget*, const QString& text, const QString&) { messages << text; });
    QStringList questions;
    bool answer = false;
    // The answer is captured by reference, so the test can switch it from no to yes between two
    // clicks on the delete button.
    dialog.SetQuestion([&](QWidget*, const QString& text, const QString&) {
      questions << text;
      return answer;
    });
    // The three favourite buttons carry the program's own pictures, theme or none.
    for (const char* name : {"Picture1", "Picture2", "Picture3"}) {
      QVERIFY(!dialog.findChild<QToolButton*>(QLatin1String(name))->icon().pixmap(16).isNull());
    }
    dialog.Load();  // no file yet
    QCOMPARE(messages, QStringList{QStringLiteral("XML-Datenquellen nicht gefunden")});
    QCOMPARE(dialog.windowTitle(), QStringLiteral(" Provider Verwaltung"));
    // Shown without being modal, so the test keeps control and can drive the controls directly,
    // with no queued check.
    dialog.show();

    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* path = dialog.findChild<QLineEdit*>(QStringLiteral("Text2"));
    auto* description = dialog.findChild<QLineEdit*>(QStringLiteral("Text3"));
    auto* all = dialog.findChild<QListWidget*>(QStringLiteral("List1"));
    auto* favorites = dialog.findChild<QListWidget*>(QStringLiteral("List2"));
    QPushButton* save = ButtonWithText(&dialog, "&Speichern");
    QPushButton* add = ButtonWithText(&dialog, "&Neu");
    QPushButton* remove = ButtonWithText(&dialog, "&Löschen");
    // OK is off from "&Neu" until "&Speichern", so a half-entered provider cannot be confirmed. It
    // comes back on even if the entry is refused, as "NoPath" shows.
    const auto enter = [&](const char* n, const std::string& p, const char* d) {
      add->click();
      QVERIFY(!ButtonWithText(&dialog, "&OK")->isEnabled());
      name->setText(QString::fromUtf8(n));
      path->setText(QString::fromStdString(p));
      description->setText(QString::fromUtf8(d));
      save->click();
      QVERIFY(ButtonWithText(&dialog, "&OK")->isEnabled());
    };
    enter("First", kRoot + "first.xml", "Erster");
    enter("Second", kRoot + "second.xml", "Zweiter");
    enter("NoPath", "", "ignored");  // a new entry needs name and path
    QCOMPARE(Texts(all), (QStringList{QStringLiteral("First"), QStringLiteral("Second")}));
    // Saving a new provider does not make it a favourite; that takes the separate Picture1 button.
    QVERIFY(Texts(favorites).isEmpty());

    // Saving under an existing name updates that provider.
    add->click();
    // The spaces are trimmed before the name is compared, so " First " meets "First". The count
    // stays at 2 and row 0 then holds the new path.
    name->setText(QStringLiteral(" First "));
    path->setText(QString::fromStdString(kRoot + "first2.xml"));
    description->setText(QStringLiteral("Erster, neu"));
    save->click();
    QCOMPARE(all->count(), 2);

    all->setCurrentRow(0);
    QCOMPARE(name->text(), QStringLiteral("First"));
    QCOMPARE(path->text(), QString::fromStdString(kRoot + "first2.xml"));
    QVERIFY(remove->isEnabled());
    dialog.findChild<QToolButton*>(QStringLiteral("Picture1"))->click();
    QCOMPARE(Texts(favorites), QStringList{QStringLiteral("First")});

    // Only one of the two lists has a selection at a time. Selecting a favourite clears List1 and
    // the fields and turns deleting off; selecting in List1 clears the favourites in turn.
    favorites->setCurrentRow(0);
    QVERIFY(all->selectedItems().isEmpty());
    QVERIFY(name->text().isEmpty());
    QVERIFY(!remove->isEnabled());

    all->setCurrentRow(1);
    QVERIFY(favorites->selectedItems().isEmpty());
    remove->click();
    QCOMPARE(questions, QStringList{QString::fromUtf8("Eintrag wirklich löschen?")});
    QCOMPARE(all->count(), 2);  // answered no
    answer = true;
    // The refused question left the selection in place, so the same provider can be deleted
    // without choosing it again.
    remove->click();
    QCOMPARE(Texts(all), QStringList{QStringLiteral("First")});
    QVERIFY(name->text().isEmpty());

    ButtonWithText(&dialog, "&OK")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const std::vector<cs::xmlProvider> saved = cs::ReadProvidersFile(file);
    QCOMPARE(saved.size(), std::size_t{1});
    // The fields are name, favourite flag, description and path; the flag is "1" because First is
    // in List2. The extra parentheses keep the commas inside the braces from splitting the macro's
    // argument.
    QVERIFY((saved[0] == cs::xmlProvider{"First", "1", "Erster, neu", kRoot + "first2.xml"}));
  }

  // A damaged servers.xml is reported with the parser's line and reason; OK then keeps it
  // beside as servers.xml.bak before the new list replaces it.
  void providersDialogKeepsADamagedFile() {
    const std::filesystem::path file = cs::UserServersFile();
    const std::string good = cs::WriteServersXml({{"Mine", "1", "", kRoot + "mine.xml"}});
    // Cutting the last 20 bytes takes away the end of the closing markup, so the file starts like
    // a proper one but does not parse. The string is kept to compare with the backup byte for
    // byte.
    const std::string damaged = good.substr(0, good.size() - 20);  // truncated
    std::filesystem::create_directories(file.parent_path());
    {
      // The inner block closes the file, and so flushes it, before the dialog reads it.
      QFile out(QString::fromStdString(file.string()));
      QVERIFY(out.open(QIODevice::WriteOnly));
      out.write(damaged.data(), static_cast<qint64>(damaged.size()));
    }
    gui::ProvidersDialog dialog(file, file);
    QStringList messages;
    dialog.SetMessage([&](QWidget*, const QString& text, const QString&) { messages << text; });
    dialog.Load();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith(QStringLiteral("XML-Datenquellen nicht gefunden\n") +
                                    QString::fromStdString(file.string()) + QStringLiteral(": line 1: ")),
             qPrintable(messages[0]));
    dialog.show();
    ButtonWithText(&dialog, "&Neu")->click();
    dialog.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("New"));
    dialog.findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QString::fromStdString(kRoot + "new.xml"));
    ButtonWithText(&dialog, "&Speichern")->click();
    ButtonWithText(&dialog, "&OK")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const std::filesystem::path backup = file.string() + ".bak";
    QCOMPARE(cs::ReadFileBytes(backup), damaged);
    // The first message came from Load, the second from OK, and the second one names the backup
    // file.
    QCOMPARE(messages.size(), 2);
    QVERIFY2(messages[1].contains(QString::fromStdString(backup.string())), qPrintable(messages[1]));
    // Only the new provider is saved; "Mine" from the damaged file is not recovered and survives
    // in the backup alone.
    QCOMPARE(cs::ReadProvidersFile(file).size(), std::size_t{1});
    // init removes servers.xml but not the backup, so this test has to clear it away itself.
    std::filesystem::remove(backup);
    std::filesystem::remove(file);
  }

  void providersDialogOkRebuildsTheMenu() {
    cs::SaveServersXml({{"Known", "1", "", kRoot + "known.xml"}}, cs::UserServersFile());
    Window w;
    QCOMPARE(w.ProviderTexts().size(), 2);
    // Picture2 takes the selected provider out of the favourites, and OK then saves the file and
    // rebuilds the menu of the open window.
    WhenModal([](QWidget* dialog) {
      QCOMPARE(dialog->objectName(), QStringLiteral("dlgProviders"));
      dialog->findChild<QListWidget*>(QStringLiteral("List2"))->setCurrentRow(0);
      dialog->findChild<QToolButton*>(QStringLiteral("Picture2"))->click();
      ButtonWithText(dialog, "&OK")->click();
    });
    // Triggering the tool bar action itself opens the administration; the entries of its menu open
    // the source forms.
    w.Get<QAction>("Toolbar3_1")->trigger();
    QCOMPARE(w.ProviderTexts(), QStringList{QStringLiteral("Lokale Server")});
    const std::vector<cs::xmlProvider> saved = cs::ReadProvidersFile(cs::UserServersFile());
    QCOMPARE(saved.size(), std::size_t{1});
    // Leaving the favourites does not delete a provider: it stays in the file with the flag "0".
    QCOMPARE(saved[0].Favorite, std::string("0"));
  }

  void providerSourcesFillComboFive() {
    const std::string provider = kRoot + "sources.xml";
    cs::SaveServersXml({{"Known", "1", "", provider}}, cs::UserServersFile());
    const std::string sources =
        "<SOURCES>"
        "<SOURCE><ADDRESS>http://127.0.0.1:9/items.xml</ADDRESS><AUTHOR>Ann</AUTHOR>"
        "<LINK>http://127.0.0.1:9/</LINK><DESCRIPTION>Kleine Helfer</DESCRIPTION>"
        "<CATEGORY>Tools</CATEGORY><TYPE>VB</TYPE><FRIENDLYNAME>Helpers</FRIENDLYNAME></SOURCE>"
        "<SOURCE><ADDRESS>ftp://127.0.0.1/x.xml</ADDRESS><FRIENDLYNAME>Ftp</FRIENDLYNAME></SOURCE>"
        "</SOURCES>";
    Window w;
    std::vector<std::string> fetched;
    // Logs each address before answering, so an unexpected download shows up in fetched even
    // though it gets an empty result.
    w.form().SetFetch([&](const std::string& url) {
      fetched.push_back(url);
      platform::FetchResult result;
      result.ok = true;
      result.status = 200;
      if (url == provider) result.body = sources;
      else if (url == "http://127.0.0.1:9/items.xml") result.body = kItems;
      else result = {};
      return result;
    });
    QStringList listed;
    QStringList shown;
    WhenModal([&](QWidget* dialog) {
      QCOMPARE(dialog->objectName(), QStringLiteral("frmServer"));
      QCOMPARE(dialog->windowTitle(), QString::fromUtf8(" Verfügbare Quellen"));
      auto* list = dialog->findChild<QListWidget*>(QStringLiteral("List1"));
      listed = Texts(list);
      // Selecting a row fills the four boxes in the order description, author, link and category,
      // which is the order compared below.
      list->setCurrentRow(0);
      for (const char* box : {"Text1", "Text2", "Text3", "Text4"})
        shown << dialog->findChild<QLineEdit*>(QLatin1String(box))->text();
      DoubleClick(list, QStringLiteral("Helpers"));
      QVERIFY(!dialog->isVisible());
    });
    w.TriggerProvider(QStringLiteral("Known"));
    QCOMPARE(listed, (QStringList{QStringLiteral("Helpers"), QStringLiteral("Ftp")}));
    QCOMPARE(shown, (QStringList{QStringLiteral("Kleine Helfer"), QStringLiteral("Ann"),
                                 QStringLiteral("http://127.0.0.1:9/"), QStringLiteral("Tools")}));
    QCOMPARE(fetched, (std::vector<std::string>{provider, "http://127.0.0.1:9/items.xml"}));
    QCOMPARE(ComboTexts(w.Combo5()), (QStringList{QStringLiteral("Hello"), QStringLiteral("Box")}));
    QCOMPARE(w.Combo5()->toolTip(), QStringLiteral("Helpers"));

    // A source on another scheme is never fetched: the list comes back empty.
    fetched.clear();
    WhenModal([](QWidget* dialog) {
      DoubleClick(dialog->findChild<QListWidget*>(QStringLiteral("List1")), QStringLiteral("Ftp"));
    });
    w.TriggerProvider(QStringLiteral("Known"));
    // The provider's list is downloaded again each time the form opens, so one address is expected
    // here and none for the chosen source.
    QCOMPARE(fetched, std::vector<std::string>{provider});
    QCOMPARE(w.Combo5()->count(), 0);
    // The tool tip names the chosen source even though nothing was loaded, so an empty list can
    // still be told apart by its origin.
    QCOMPARE(w.Combo5()->toolTip(), QStringLiteral("Ftp"));
  }
  void realDownloadsFromALoopbackProvider() {
    // Declared before the window and so destroyed after it. Server and window share this thread,
    // so a download must keep the event loop turning while it waits, or the server could never
    // answer.
    LoopbackServer server;
    const QString items = server.Url("/items.xml");
    // The three texts are put in with a single arg call, so a percent sign inside an address is
    // not taken for another placeholder.
    const auto source = [](const QString& name, const QString& address, const char* extra) {
      return QStringLiteral("<SOURCE><ADDRESS>%1</ADDRESS>%2<FRIENDLYNAME>%3</FRIENDLYNAME>"
                            "</SOURCE>")
          .arg(address, QLatin1String(extra), name)
          .toUtf8();
    };
    // The seven sources take rows 0 to 6 in this order, and pick below addresses them by these
    // numbers. The ftp address uses the server's own port, so an attempt to open it would be
    // counted as a connection.
    server.Serve("/sources.xml",
                 "<?xml version=\"1.0\"?><SOURCES>" +
                     source(QStringLiteral("Helpers"), items,
                            "<AUTHOR>Ann</AUTHOR><LINK>http://127.0.0.1/</LINK>"
                            "<DESCRIPTION>Kleine Helfer</DESCRIPTION><CATEGORY>Tools</CATEGORY>") +
                     source(QStringLiteral("More"), server.Url("/more.xml"), "") +
                     source(QStringLiteral("Helpers"), server.Url("/twin.xml"), "") +
                     source(QStringLiteral("Slow"), server.Url("/slow.xml"), "") +
                     source(QStringLiteral("Big"), server.Url("/big.xml"), "") +
                     source(QStringLiteral("Endless"), server.Url("/endless.xml"), "") +
                     source(QStringLiteral("Ftp"),
                            QStringLiteral("ftp://127.0.0.1:%1/items.xml")
                                .arg(QUrl(items).port()),
                            "") +
                     "</SOURCES>");
    server.Serve("/items.xml",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ITEMS>"
                 "<ITEM><AUTHOR>Ann</AUTHOR><CODE Language=\"delphi\" Executable=\"0\">"
                 "<![CDATA[begin\n  WriteLn('x');\nend.]]></CODE>"
                 "<DESCRIPTION>Greets</DESCRIPTION><NAME>Greeter</NAME></ITEM>"
                 "<ITEM><AUTHOR>Bob</AUTHOR><CODE Language=\"VBS\" Executable=\"1\">"
                 "<![CDATA[Dim a\nMsgBox a]]></CODE><DESCRIPTION></DESCRIPTION>"
                 "<NAME>Runner</NAME></ITEM></ITEMS>");
    server.Serve("/more.xml",
                 "<ITEMS><ITEM><CODE Language=\"C++\" Executable=\"1\">return 0;</CODE>"
                 "<NAME>Only</NAME></ITEM>"
                 "<ITEM><CODE Language=\"C++\" Executable=\"1\">int x;</CODE></ITEM></ITEMS>");
    // Valid items are served here on purpose: a mistaken download of the second "Helpers" would
    // succeed and appear in the recorded paths.
    server.Serve("/twin.xml", kItems);
    // Never answers; the connection is dropped after a short while.
    server.On("/slow.xml", [](QTcpSocket* socket) {
      // The socket is the timer's context object, so the shot is dropped if the client has closed
      // the connection and the socket is already deleted.
      QTimer::singleShot(300, socket, [socket] { socket->abort(); });
    });
    // A well-formed item list larger than the download limit: once with its length
    // announced, once delimited by the end of the connection.
    const QByteArray big =
        "<ITEMS><ITEM><CODE Language=\"VB\" Executable=\"0\">Dim a</CODE><DESCRIPTION>" +
        QByteArray(static_cast<qsizetype>(platform::kDefaultFetchLimit) + 1024, 'a') +
        "</DESCRIPTION><NAME>Huge</NAME></ITEM></ITEMS>";
    // The description alone is 1024 bytes over kDefaultFetchLimit. The XML itself is well-formed,
    // so the empty list expected later comes from the size and not from the parser.
    server.Serve("/big.xml", big);
    // Without an announced length the client cannot refuse the answer from its head and has to
    // notice the excess while the body arrives.
    server.On("/endless.xml", [big](QTcpSocket* socket) {
      LoopbackServer::Reply(socket, "200 OK", big, false);
    });

    Window w;  // the window's own download: no fetch hook is set
    QAction* describe = w.Get<QAction>("Toolbar3_3");
    QAction* run = w.Get<QAction>("Toolbar3_4");
    auto* editor = w.Get<QPlainTextEdit>("RichTextBox1");
    // Added to the menu directly, because an address outside kRoot read from servers.xml would
    // lose its name and address. The entry carries its address in its data, which later steps
    // change to point it at another provider.
    QAction* provider = w.Providers()->addAction(QStringLiteral("Loopback"));
    provider->setData(server.Url("/sources.xml"));

    // Opens frmServer through the drop-down entry and double-clicks row `row`.
    const auto pick = [&](int row) {
      QStringList listed;
      WhenServerFormIdle([&listed, row](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("List1"));
        listed = Texts(list);
        // A row beyond the list leaves the form untouched, and WhenServerFormIdle then closes it,
        // so the trigger call still returns.
        if (row >= list->count()) return;
        // Goes by row and not by text, because two rows are called "Helpers".
        emit list->itemDoubleClicked(list->item(row));
        QVERIFY(!dialog->isVisible());
      });
      provider->trigger();
      return listed;
    };

    QStringList shown;
    WhenServerFormIdle([&](QWidget* dialog) {
      QCOMPARE(dialog->windowTitle(), QString::fromUtf8(" Verfügbare Quellen"));
      auto* list = dialog->findChild<QListWidget*>(QStringLiteral("List1"));
      QCOMPARE(Texts(list),
               (QStringList{QStringLiteral("Helpers"), QStringLiteral("More"),
                            QStringLiteral("Helpers"), QStringLiteral("Slow"),
                            QStringLiteral("Big"), QStringLiteral("Endless"),
                            QStringLiteral("Ftp")}));
      list->setCurrentRow(0);
      for (const char* box : {"Text1", "Text2", "Text3", "Text4"})
        shown << dialog->findChild<QLineEdit*>(QLatin1String(box))->text();
      // The second "Helpers" is listed but not taken: choosing it opens the first one.
      emit list->itemDoubleClicked(list->item(2));
      QVERIFY(!dialog->isVisible());
    });
    provider->trigger();
    QCOMPARE(shown, (QStringList{QStringLiteral("Kleine Helfer"), QStringLiteral("Ann"),
                                 QStringLiteral("http://127.0.0.1/"), QStringLiteral("Tools")}));
    // Two requests in all up to here: the second "Helpers" was clicked, but its own address
    // /twin.xml was not asked for.
    QCOMPARE(server.paths, (QStringList{QStringLiteral("/sources.xml"),
                                        QStringLiteral("/items.xml")}));
    QCOMPARE(ComboTexts(w.Combo5()),
             (QStringList{QStringLiteral("Greeter"), QStringLiteral("Runner")}));
    QCOMPARE(w.Combo5()->toolTip(), QStringLiteral("Helpers"));

    w.Choose(QStringLiteral("Greeter"));
    QVERIFY(editor->toPlainText().contains(QStringLiteral("WriteLn('x');")));
    QCOMPARE(w.form().CurrentSchema(), 3);  // Delphi
    QVERIFY(w.form().Highlighted());
    // A keyword has this colour and the plain identifier WriteLn does not, which shows that words
    // are coloured one by one and not the text as a whole.
    QCOMPARE(EditorColorOf(editor, U"begin"), std::optional<Color>(0xFF0000));
    QVERIFY(EditorColorOf(editor, U"WriteLn") != std::optional<Color>(0xFF0000));
    QVERIFY(describe->isEnabled());
    QVERIFY(!run->isEnabled());

    w.Choose(QStringLiteral("Runner"));
    QVERIFY(editor->toPlainText().contains(QStringLiteral("MsgBox a")));
    QCOMPARE(w.form().CurrentSchema(), 1);
    QCOMPARE(EditorColorOf(editor, U"Dim"), std::optional<Color>(0xFF0000));
    QVERIFY(!describe->isEnabled());
    QVERIFY(run->isEnabled());

    // The second list's last item has no NAME and is not taken.
    QCOMPARE(pick(1).size(), 7);
    QCOMPARE(ComboTexts(w.Combo5()), QStringList{QStringLiteral("Only")});
    w.Choose(QStringLiteral("Only"));
    QCOMPARE(w.form().CurrentSchema(), 5);  // C/C++
    QCOMPARE(EditorColorOf(editor, U"return"), std::optional<Color>(0xFF0000));
    QVERIFY(!describe->isEnabled());
    QVERIFY(run->isEnabled());

    // A source that never answers leaves the list empty, and the window waits no longer than
    // the server keeps the connection.
    QElapsedTimer clock;
    clock.start();
    pick(3);
    // The server drops the connection after 300 ms, so 5000 ms leaves ample room for a repeated
    // request on a slow machine.
    QVERIFY2(clock.elapsed() < 5000, "the window waited for the slow source");
    QCOMPARE(w.Combo5()->count(), 0);
    QCOMPARE(w.Combo5()->toolTip(), QStringLiteral("Slow"));
    // With the list emptied there is no chosen entry left to describe or run.
    QVERIFY(!describe->isEnabled());
    QVERIFY(!run->isEnabled());

    // Oversized answers are refused whole.
    pick(0);
    QCOMPARE(w.Combo5()->count(), 2);
    pick(4);
    QCOMPARE(w.Combo5()->count(), 0);
    QCOMPARE(w.Combo5()->toolTip(), QStringLiteral("Big"));
    pick(0);
    QCOMPARE(w.Combo5()->count(), 2);
    pick(5);
    QCOMPARE(w.Combo5()->count(), 0);
    QCOMPARE(w.Combo5()->toolTip(), QStringLiteral("Endless"));

    // A source on another scheme is never fetched.
    int connections = server.connections;
    pick(6);
    QCOMPARE(w.Combo5()->count(), 0);
    QCOMPARE(w.Combo5()->toolTip(), QStringLiteral("Ftp"));
    QCOMPARE(server.connections, connections + 1);  // the source list only

    // Neither is a provider address on another scheme.
    provider->setData(QStringLiteral("ftp://127.0.0.1:%1/sources.xml").arg(QUrl(items).port()));
    connections = server.connections;
    // Starts with a text no source has, so an empty list afterwards proves that the check ran as
    // well as that the form was empty.
    QStringList listed{QStringLiteral("not shown")};
    WhenServerFormIdle([&](QWidget* dialog) {
      listed = Texts(dialog->findChild<QListWidget*>(QStringLiteral("List1")));
    });
    provider->trigger();
    // Gives the server a turn to take in a connection that may still be waiting, so the comparison
    // below would notice it.
    QCoreApplication::processEvents();
    QVERIFY(listed.isEmpty());
    QCOMPARE(server.connections, connections);

    // A provider whose source list never comes leaves frmServer empty.
    provider->setData(server.Url("/slow.xml"));
    listed = QStringList{QStringLiteral("not shown")};
    clock.restart();
    // List1 stays disabled while the download waits, so this check runs only after the server has
    // dropped the connection.
    WhenServerFormIdle([&](QWidget* dialog) {
      listed = Texts(dialog->findChild<QListWidget*>(QStringLiteral("List1")));
    });
    provider->trigger();
    QVERIFY(clock.elapsed() < 5000);
    QVERIFY(listed.isEmpty());
    QVERIFY(!server.paths.contains(QStringLiteral("/twin.xml")));
    // Both waits reached the server (a dropped request may be sent again by the download).
    QVERIFY(server.paths.count(QStringLiteral("/slow.xml")) >= 2);
    // A refused oversized answer is not requested again, unlike a dropped connection, where a
    // repeat is allowed for above.
    QCOMPARE(server.paths.count(QStringLiteral("/big.xml")), 1);
    QCOMPARE(server.paths.count(QStringLiteral("/endless.xml")), 1);
  }
};

int main(int argc, char** argv) {
  // Everything the window saves or lists goes below a folder of this run.
  QTemporaryDir data;
  if (!data.isValid()) return 1;
  // Set before the application and the tests exist, so the folders they ask for already lie below
  // the temporary one. That folder is declared first and so is removed last.
  qputenv("XDG_DATA_HOME", data.path().toUtf8());
  QApplication app(argc, argv);
  CodeSourcesTest test;
  // The result is the number of failed tests, so the process ends with 0 only when all have
  // passed.
  return QTest::qExec(&test, argc, argv);
}

#include "code_sources_test.moc"
