// The window's export buttons (editor results and document files) and its modal dialogs:
// general options, scripting options and the About box.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/document_exports.h"
#include "core/schema.h"
#include "core/workbench_settings.h"
#include "gui/about_dialog.h"
#include "gui/editor_bridge.h"
#include "gui/form1.h"
#include "gui/general_options_dialog.h"
#include "gui/scripting_options_dialog.h"
#include "tessaline/cbeautyfier.h"
#include "tessaline/csyntaxparser.h"
#include "tessaline/platform/settings_store.h"

using namespace tessaline;
namespace key = tessaline::workbench::settings;

namespace {

using Stored = std::vector<std::pair<workbench::SettingKey, std::string>>;

// The fixed first line of the error message. The form adds a blank line and the reason, so tests
// compare the beginning and look for the reason separately.
const QString kFailure = QString::fromUtf8("Dokumentation konnte nicht erstellt werden.");
// A short module with tabs, a string with umlauts, a comment and a line the indenter moves.
const QString kSource = QString::fromUtf8(
    "Private Sub Zeige()\n\tMsgBox \"Grüße aus Köln\" ' Kommentar\n\tIf x Then\ny = 1\n\tEnd If\n"
    "End Sub");

// Converts to QString so that QCOMPARE can print both sides when they differ.
QString Qs(std::u32string_view text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

// Copies with an explicit length, so a zero byte in the data would not end the array early.
QByteArray Bytes(std::string_view bytes) {
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// A file that cannot be opened gives an empty array instead of ending the run, so the comparison
// with the expected bytes fails in the test that asked for it.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// One window over its own in-memory settings; the prompt and the message box are recorded.
class Window {
 public:
  // The stored values go in before the form is made, so it already finds them when it is
  // constructed. The same list is given to Reference, which keeps the window and the direct call
  // to the core on equal settings.
  explicit Window(const Stored& stored = {}) {
    for (const auto& [k, value] : stored) store_.Write(k.section, k.key, value);
    form_ = std::make_unique<gui::Form1>(store_);
    // Keeps the prompt, the title and the proposal of each request, so a test can check both the
    // wording and that it was asked once or not at all.
    form_->SetInputBox([this](QWidget*, const QString& prompt, const QString& title,
                              const QString& proposal) {
      prompts.push_back({prompt, title, proposal});
      return answer;
    });
    form_->SetMessageBox([this](QWidget*, const QString& text, const QString& title) {
      messages.push_back({text, title});
    });
    form_->show();
  }

  gui::Form1& form() { return *form_; }
  platform::MemorySettings& store() { return store_; }

  template <class T>
  T* Get(const char* name) {
    T* control = form_->findChild<T*>(QLatin1String(name));
    if (!control) qFatal("no control %s", name);
    return control;
  }
  QPlainTextEdit* Editor() { return Get<QPlainTextEdit>("RichTextBox1"); }
  void Click(const char* button) { Get<QAbstractButton>(button)->click(); }
  RichTextDocument Content() { return gui::ReadDocument(*Editor()->document()); }
  // Gives an empty optional for a key that was not written, which tells a default shown on the
  // screen from a value that was really saved.
  std::optional<std::string> Read(const workbench::SettingKey& k) {
    return store_.Read(k.section, k.key);
  }

  struct Prompt {
    QString prompt, title, proposal;
  };
  struct Message {
    QString text, title;
  };
  // An empty answer, the initial state, stands for a cancelled prompt.
  QString answer;
  std::vector<Prompt> prompts;
  std::vector<Message> messages;

 private:
  // Declared before form_, so it is built first and destroyed last: the form is handed this store
  // and must not outlive it.
  platform::MemorySettings store_;
  std::unique_ptr<gui::Form1> form_;
};

// The core export on the same content, with an engine set up as the window sets up its own
// from default settings.
struct Reference {
  // Reads the values through the same WorkbenchSettings keys, so a key missing from the list gets
  // its default here too. Anything new that the window passes to an export has to be added here as
  // well, or the expected text drifts from the real one.
  explicit Reference(const Stored& stored) {
    for (const auto& [k, value] : stored) store.Write(k.section, k.key, value);
    const workbench::WorkbenchSettings s(store);
    // Lifts the limit on tokens, so that no length of source can make the expected result stop
    // early.
    engine.SetMaxTokens(std::numeric_limits<std::size_t>::max());
    engine.SetColorKeyword(s.ColorValue(key::kWords));
    engine.SetColorComment(s.ColorValue(key::kComments));
    engine.SetColorString(s.ColorValue(key::kStrings));
    engine.SetColorSQL(s.ColorValue(key::kSQL));
    engine.SetColorNormal(s.ColorValue(key::kNormal));
    // The tab length is used twice, here for the indenter and below as the indent width of the
    // export options. Both have to come from the same key.
    beautyfier.SetIndentWidth(static_cast<int>(s.Integer(key::kTabLen)));
    options.font_name = s.String(key::kFont);
    options.font_size = static_cast<int>(s.Integer(key::kSize));
    options.border = s.Bool(key::kBorder);
    options.indent_width = static_cast<std::size_t>(s.Integer(key::kTabLen));
    // Null stands for no indenting. Otherwise the pointer leads to this object's own member, so a
    // Reference must not be copied or moved after it has been set up.
    options.beautyfier = s.Bool(key::kBeautyfier) ? &beautyfier : nullptr;
    schema = workbench::SchemaByNumber(static_cast<int>(s.Integer(key::kSchema)));
  }

  platform::MemorySettings store;
  CSyntaxparser engine;
  CBeautyfier beautyfier;
  RichTextDocument scratch;
  workbench::ExportOptions options;
  const workbench::Schema* schema = nullptr;
};

using Export = std::function<std::u32string(Reference&, RichTextDocument&)>;

// One export from the user's side and from the core's side: the button to click, the settings both
// sides start from, and the function that works out the text to expect.
struct SnippetCase {
  const char* name;
  const char* button;
  Stored stored;
  Export run;
};

std::u32string Fragment(Reference& r, RichTextDocument& doc) {
  return workbench::FontFragment(r.engine, doc, r.scratch, *r.schema, r.options);
}
// Returns a function with the forum copied into it, so it can be stored in the table and called
// long after this one has returned.
Export Snippet(workbench::Forum forum) {
  return [forum](Reference& r, RichTextDocument& doc) {
    return workbench::ForumSnippet(r.engine, doc, r.scratch, *r.schema, r.options, forum);
  };
}

// Built on the first call and kept, so the references that tests take into it stay good. The data
// slot passes just an index, since a column would need a type registered with Qt and a Stored list
// or a function is not.
const std::vector<SnippetCase>& SnippetCases() {
  static const std::vector<SnippetCase> cases = {
      {"fragment", "Command2", {}, Fragment},
      {"fragment 8pt", "Command2", {{key::kFont, "DejaVu Sans Mono"}, {key::kSize, "8"}}, Fragment},
      {"brisel framed", "Command4", {{key::kBorder, "1"}}, Snippet(workbench::Forum::Brisel)},
      {"brisel plain C#", "Command4", {{key::kSchema, "4"}}, Snippet(workbench::Forum::Brisel)},
      {"spotlight framed, beautyfier",
       "Command5",
       {{key::kBorder, "1"}, {key::kBeautyfier, "True"}, {key::kTabLen, "2"}},
       Snippet(workbench::Forum::Spotlight)},
      {"spotlight T-SQL CE", "Command5", {{key::kSchema, "8"}}, Snippet(workbench::Forum::Spotlight)},
  };
  return cases;
}

// Runs `handle` on the modal dialog that the next exec() opens, then closes it if it is still
// open, so a failed check cannot leave the test waiting.
void WhenModal(std::function<void(QDialog*)> handle) {
  // Has to be called before the action that opens the dialog, because exec() does not return until
  // the dialog closes. The timer of 0 ms fires once an event loop runs, and the next one is the
  // dialog's own. The handler is moved into the lambda as this function has returned by then.
  QTimer::singleShot(0, [handle = std::move(handle)] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // If no modal dialog is up, the handler is skipped. Callers notice because the variables it
    // should have filled keep their first values.
    if (!dialog) return;
    handle(dialog);
    // Runs after a handler that left the dialog open, for example when its check failed or it
    // clicked nothing that closes it.
    if (dialog->isVisible()) dialog->reject();
  });
}

// Like Window::Get, but for any parent, so it also serves dialogs that a test has built itself.
template <class T>
T* Child(QWidget* parent, const char* name) {
  T* control = parent->findChild<T*>(QLatin1String(name));
  if (!control) qFatal("no control %s", name);
  return control;
}

// Reads the palette, where the label keeps its hover colour, so no pixels have to be examined.
QColor TextColor(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

}  // namespace

// The tests come in four groups: exports that stay in the editor, documents written to a folder,
// the two option dialogs and the About box. The export tests mostly compare the window with the
// core called directly through Reference. The dialogs are tested twice, first alone over a store
// and then opened by the window through WhenModal.
class ExportsDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // ---- Exports left in the editor ----

  void snippetButtonsLeaveTheCoreResultInTheEditor_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < SnippetCases().size(); ++i) {
      QTest::newRow(SnippetCases()[i].name) << static_cast<int>(i);
    }
  }
  void snippetButtonsLeaveTheCoreResultInTheEditor() {
    QFETCH(int, index);
    const SnippetCase& c = SnippetCases()[static_cast<std::size_t>(index)];
    // Window and Reference receive the same list of settings; if they differed, the comparison
    // below would mean nothing.
    Window w(c.stored);
    w.Editor()->setPlainText(kSource);
    // Read from the widget before the click, because the export replaces the content. Going
    // through the widget also gives the core the line ends that the window itself sees.
    RichTextDocument input = w.Content();
    Reference r(c.stored);
    const std::u32string expected = c.run(r, input);

    w.Click(c.button);
    QCOMPARE(Qs(w.Content().Text()), Qs(expected));
    // A missing colour and an explicit black both count as uncoloured here. The engine's keyword
    // colour on the first letter would fail.
    QVERIFY(w.Content().FormatAt(0).color.value_or(0) == 0);  // plain text, not coloured
    // The wait cursor must have been taken off again; an override left behind would stay for the
    // whole application.
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(w.messages.empty());
  }

  void snippetButtonsKeepHighlighted() {
    Window w;
    w.Editor()->setPlainText(kSource);
    w.Click("Command1");
    QVERIFY(w.form().Highlighted());
    w.Click("Command4");
    // The forum exports leave the flag as it was, although the editor now holds markup. The
    // document exports behave differently and clear it, as the HTML test checks.
    QVERIFY(w.form().Highlighted());
    QVERIFY(Qs(w.Content().Text()).startsWith(QStringLiteral("<table")));
  }

  void emptyEditorExportsNothing_data() {
    QTest::addColumn<QString>("button");
    for (const char* b : {"Command2", "Command4", "Command5", "Command9", "Command10"})
      QTest::newRow(b) << QString::fromLatin1(b);
  }
  void emptyEditorExportsNothing() {
    QFETCH(QString, button);
    QTemporaryDir dir;
    // The folder is given so that a file written by mistake would turn up where the last check
    // looks for it.
    Window w({{key::kAusgabe, dir.path().toStdString()}});
    w.Click(button.toLatin1().constData());
    QVERIFY(w.Content().Text().empty());
    // With no text the window has to stop before it asks for a name, not after.
    QVERIFY(w.prompts.empty());
    QVERIFY(QDir(dir.path()).isEmpty());
  }

  // ---- Document files ----

  void htmlDocumentIsWrittenInWindows1252() {
    QTemporaryDir dir;
    // The stored title has one use here: the prompt proposes it as the name. The answer given
    // later replaces it in the file name and in the document.
    const Stored stored{{key::kAusgabe, dir.path().toStdString()}, {key::kTitel, "Modul"}};
    Window w(stored);
    w.Editor()->setPlainText(kSource);
    w.Click("Command1");
    QVERIFY(w.form().Highlighted());
    // Taken after the highlighting, so the core gets the same coloured content as the export in
    // the window.
    RichTextDocument input = w.Content();
    // Chosen for its umlaut and its ampersand. The file name keeps both as they are, while in the
    // title the "&" has to become "&amp;" and the umlaut a single byte.
    w.answer = QString::fromUtf8("Übersicht & Co");

    w.Click("Command9");
    QCOMPARE(w.prompts.size(), std::size_t{1});
    QCOMPARE(w.prompts[0].prompt, QString::fromUtf8("Geben Sie einen Namen für die Datei ein ..."));
    QCOMPARE(w.prompts[0].title, QStringLiteral("Tessaline"));
    QCOMPARE(w.prompts[0].proposal, QStringLiteral("Modul"));
    QVERIFY(w.messages.empty());

    Reference r(stored);
    const std::u32string document =
        workbench::HtmlDocument(r.engine, input, r.scratch, *r.schema, r.options,
                                U"\u00dcbersicht & Co");
    const QByteArray bytes = ReadAll(dir.filePath(QString::fromUtf8("Übersicht & Co.htm")));
    // Compares every byte on the disk, so a wrong encoding or line end shows even where the text
    // would look the same.
    QCOMPARE(bytes, Bytes(workbench::DocumentFileBytes(document, workbench::Charset::Windows1252)));
    QVERIFY(bytes.contains("charset=windows-1252"));
    // The literal is split after \xDC because a hex escape takes in all the hex digits that
    // follow, and the "b" and "e" of "bersicht" are such digits. 0xDC is "Ü" in Windows-1252.
    QVERIFY(bytes.contains("<title>\xDC" "bersicht &amp; Co</title>"));
    QVERIFY(bytes.endsWith("</html>\r\n"));
    QVERIFY(Qs(w.Content().Text()).startsWith(QStringLiteral("<html>")));
    // The editor now holds an HTML document and no longer the source, so it does not count as
    // highlighted.
    QVERIFY(!w.form().Highlighted());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);  // no style sheet here
  }

  void xhtmlDocumentIsWrittenInLatin1BesideTheStyleSheet() {
    QTemporaryDir dir;
    // The folder ends with a slash here and without one in the HTML test; both forms have to lead
    // to the same place.
    const Stored stored{{key::kAusgabe, dir.path().toStdString() + "/"}};
    Window w(stored);
    w.Editor()->setPlainText(kSource);
    RichTextDocument input = w.Content();
    w.answer = QStringLiteral("Zeige");

    w.Click("Command10");
    QCOMPARE(w.prompts.at(0).prompt,
             QString::fromUtf8("Geben Sie einen Titel für die Datei ein ..."));
    // No title is stored, so the default is proposed.
    QCOMPARE(w.prompts.at(0).proposal, QStringLiteral("Dokumentation"));
    Reference r(stored);
    const std::u32string document =
        workbench::XhtmlDocument(r.engine, input, r.scratch, *r.schema, r.options, U"Zeige");
    const QByteArray bytes = ReadAll(dir.filePath(QStringLiteral("Zeige.htm")));
    QCOMPARE(bytes, Bytes(workbench::DocumentFileBytes(document, workbench::Charset::Latin1)));
    QVERIFY(bytes.contains("charset=iso-8859-1"));
    QVERIFY(bytes.contains("href=\"orvane.css\""));
    const QString sheet = dir.filePath(QStringLiteral("orvane.css"));
    // The document links to the sheet by its bare name, so the export has to put the file into the
    // same folder.
    QCOMPARE(ReadAll(sheet), Bytes(workbench::StyleSheet()));

    // A style sheet the user has edited stays as it is.
    {
      // The braces close the file, and with it write out the buffer, before the next export looks
      // at the sheet.
      QFile file(sheet);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("/* mine */");
    }
    // The first export has left its document in the editor, so the source is put back before the
    // second.
    w.Editor()->setPlainText(kSource);
    w.answer = QStringLiteral("Zweite");
    w.Click("Command10");
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Zweite.htm"))));
    QCOMPARE(ReadAll(sheet), QByteArray("/* mine */"));
    QVERIFY(w.messages.empty());
  }

  void cancelledPromptWritesNothing_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("Command9") << QStringLiteral("Command9");
    QTest::newRow("Command10") << QStringLiteral("Command10");
  }
  void cancelledPromptWritesNothing() {
    QFETCH(QString, button);
    QTemporaryDir dir;
    Window w({{key::kAusgabe, dir.path().toStdString()}});
    w.Editor()->setPlainText(kSource);
    w.Click("Command1");
    const std::u32string before = w.Content().Text();
    // An empty answer is what the window gets when the user cancels the prompt.
    w.answer.clear();

    w.Click(button.toLatin1().constData());
    QCOMPARE(w.prompts.size(), std::size_t{1});
    QVERIFY(QDir(dir.path()).isEmpty());
    // Text and flag have to be as before: the export may touch the editor only once it has a name.
    QCOMPARE(Qs(w.Content().Text()), Qs(before));
    QVERIFY(w.form().Highlighted());
    QVERIFY(w.messages.empty());
  }

  void unwritableDocumentShowsTheMessage_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("folder");  // below the temporary folder
    QTest::addColumn<QString>("name");
    // An entry that ends in ": " is the file followed by the system's reason. The others name the
    // fault in the file name itself.
    QTest::addColumn<QString>("why");  // the second line names the file or the fault
    QTest::newRow("html, missing folder") << "Command9" << "fehlt" << "Doku" << "fehlt/Doku.htm: ";
    QTest::newRow("xhtml, missing folder") << "Command10" << "fehlt" << "Doku" << "fehlt/Doku.htm: ";
    QTest::newRow("html, a folder in the way") << "Command9" << "" << "belegt" << "belegt.htm: ";
    QTest::newRow("xhtml, a folder in the way") << "Command10" << "" << "belegt" << "belegt.htm: ";
    // The name would lead out of the output folder "aus" to its parent. It has to be refused
    // because of the slash, before any file is opened.
    QTest::newRow("html, name with a slash") << "Command9" << "aus" << "../draussen" << "„/“";
    QTest::newRow("xhtml, name with a slash") << "Command10" << "aus" << "../draussen" << "„/“";
  }
  void unwritableDocumentShowsTheMessage() {
    QFETCH(QString, button);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, why);
    QTemporaryDir dir;
    // A folder with the name of the file to be written: "belegt" becomes "belegt.htm", and opening
    // that for writing fails. It fails for any user, which a folder without write permission would
    // not do for root.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("belegt.htm")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("aus")));
    // An empty column means the temporary folder itself. "fehlt" is not created anywhere, so it is
    // the missing folder of the first two rows.
    const QString output = folder.isEmpty() ? dir.path() : dir.filePath(folder);
    Window w({{key::kAusgabe, output.toStdString()}});
    w.Editor()->setPlainText(kSource);
    w.answer = name;

    w.Click(button.toLatin1().constData());
    QCOMPARE(w.messages.size(), std::size_t{1});
    // The message, and under it why: the file with the system's reason, or the name's fault.
    QVERIFY2(w.messages[0].text.startsWith(kFailure + QStringLiteral("\n\n")), qPrintable(w.messages[0].text));
    QVERIFY2(w.messages[0].text.contains(why), qPrintable(w.messages[0].text));
    // Text has to follow the colon, since a message that stops there gives the file but no reason.
    if (why.endsWith(QStringLiteral(": "))) QVERIFY(!w.messages[0].text.endsWith(why));
    QCOMPARE(w.messages[0].title, QStringLiteral("Tessaline"));
    // The line in the status bar that names a written document must not appear after a failure.
    QVERIFY(w.form().findChild<QWidget*>(QStringLiteral("ExportWritten"))->isHidden());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    // Nothing written anywhere: only the two folders made above.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({QStringLiteral("aus"), QStringLiteral("belegt.htm")}));
    // Both folders have to be empty too: a partly written or temporary file inside them would not
    // show in the list above.
    QVERIFY(QDir(dir.filePath(QStringLiteral("aus"))).isEmpty());
    QVERIFY(QDir(dir.filePath(QStringLiteral("belegt.htm"))).isEmpty());
  }

  void defaultOutputFolderIsMadeInTheDataFolder() {
    QTemporaryDir data;
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    // On Linux the standard data folder follows this variable, so the default output folder lands
    // in the temporary one and not in the user's home.
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    Window w;
    w.Editor()->setPlainText(kSource);
    w.answer = QStringLiteral("Modul");
    w.Click("Command9");
    // Put back before the checks, since a failing QVERIFY leaves the function at once. A null
    // array means that the variable was not set, which is not the same as set but empty, so it is
    // removed in that case.
    if (old.isNull()) {
      qunsetenv("XDG_DATA_HOME");
    } else {
      qputenv("XDG_DATA_HOME", old);
    }
    QVERIFY(w.messages.empty());
    // Nobody made "Tessaline/Ausgabe" beforehand: the export itself has to create the default
    // folder, whereas a folder from the settings that is missing is an error.
    QVERIFY(QFile::exists(data.filePath(QStringLiteral("Tessaline/Ausgabe/Modul.htm"))));
  }

  // ---- General options ----

  void generalOptionsLoadAndSave() {
    QTemporaryDir dir;
    // Just a path; the folder is not created, which the last check on it relies on.
    const QString folder = dir.filePath(QStringLiteral("neu"));
    platform::MemorySettings store;
    // Sections and keys are written out here and not taken from the constants, so a renamed
    // constant value would fail instead of quietly losing users' settings.
    store.Write("Options", "Ausgabe", "/srv/doku");
    store.Write("Options", "Autor", "Ada");
    store.Write("Options", "Firma", "Werkstatt");
    store.Write("Options", "Titel", "Handbuch");
    store.Write("Options", "ShowFile", "1");
    workbench::WorkbenchSettings settings(store);
    {
      // The dialog is neither shown nor executed. Its fields are filled on construction, and a
      // click on a button works without an event loop.
      gui::GeneralOptionsDialog dialog(settings);
      QCOMPARE(dialog.objectName(), QStringLiteral("oDialog"));
      QCOMPARE(dialog.windowTitle(), QStringLiteral(" Optionen Allgemein"));
      QCOMPARE(Child<QGroupBox>(&dialog, "Frame2")->title(), QStringLiteral("Dateierstellung"));
      QCOMPARE(Child<QGroupBox>(&dialog, "Frame1")->title(),
               QStringLiteral("Quellcodedarstellung"));
      QCOMPARE(Child<QCheckBox>(&dialog, "Check1")->text(),
               QStringLiteral("&Datei nach Erstellung anzeigen"));
      QCOMPARE(Child<QCheckBox>(&dialog, "Check2")->text(), QString::fromUtf8("&Rahmen einfügen"));
      QCOMPARE(Child<QAbstractButton>(&dialog, "OKButton")->text(), QStringLiteral("&OK"));
      QCOMPARE(Child<QAbstractButton>(&dialog, "CancelButton")->text(),
               QStringLiteral("&Abbrechen"));
      // The folder was stored without a slash at the end and is shown with one.
      QCOMPARE(Child<QLineEdit>(&dialog, "Text1")->text(), QStringLiteral("/srv/doku/"));
      QCOMPARE(Child<QLineEdit>(&dialog, "Text2")->text(), QStringLiteral("Ada"));
      QCOMPARE(Child<QLineEdit>(&dialog, "Text3")->text(), QStringLiteral("Werkstatt"));
      QCOMPARE(Child<QLineEdit>(&dialog, "Text4")->text(), QStringLiteral("Handbuch"));
      QVERIFY(Child<QCheckBox>(&dialog, "Check1")->isChecked());
      QVERIFY(!Child<QCheckBox>(&dialog, "Check2")->isChecked());

      Child<QLineEdit>(&dialog, "Text1")->setText(folder);
      Child<QLineEdit>(&dialog, "Text2")->clear();
      Child<QLineEdit>(&dialog, "Text4")->setText(QStringLiteral("Neu"));
      Child<QCheckBox>(&dialog, "Check1")->setChecked(false);
      Child<QCheckBox>(&dialog, "Check2")->setChecked(true);
      Child<QAbstractButton>(&dialog, "OKButton")->click();
      // accept() sets the result even without exec(), so this proves that the OK button closed the
      // dialog in the accepting way.
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    // Saved as typed, without the slash that the field shows on loading.
    QCOMPARE(store.Read("Options", "Ausgabe"), folder.toStdString());
    // A cleared field is saved as an empty string, so the old author does not stay behind.
    QCOMPARE(store.Read("Options", "Autor"), std::string());
    // A field that was not touched comes out of OK with the value it was loaded with.
    QCOMPARE(store.Read("Options", "Firma"), std::string("Werkstatt"));
    QCOMPARE(store.Read("Options", "Titel"), std::string("Neu"));
    QCOMPARE(store.Read("Options", "ShowFile"), std::string("0"));
    QCOMPARE(store.Read("Options", "Border"), std::string("1"));
    QVERIFY(!QFileInfo::exists(folder));  // nothing made, nothing checked

    gui::GeneralOptionsDialog again(settings);
    QCOMPARE(Child<QLineEdit>(&again, "Text1")->text(), folder + u'/');
    // A new dialog over the same settings object shows what was saved a moment ago, so nothing out
    // of date is kept in between.
    QVERIFY(Child<QCheckBox>(&again, "Check2")->isChecked());
  }

  void generalOptionsCancelSavesNothing() {
    platform::MemorySettings store;
    workbench::WorkbenchSettings settings(store);
    gui::GeneralOptionsDialog dialog(settings);
    // The store is empty, so this is a default. The loop below then shows that displaying a
    // default does not save it.
    QCOMPARE(Child<QLineEdit>(&dialog, "Text4")->text(), QStringLiteral("Dokumentation"));
    Child<QLineEdit>(&dialog, "Text1")->setText(QStringLiteral("/anderswo"));
    Child<QCheckBox>(&dialog, "Check2")->setChecked(true);
    Child<QAbstractButton>(&dialog, "CancelButton")->click();
    for (const workbench::SettingKey& k :
         {key::kAusgabe, key::kAutor, key::kFirma, key::kTitel, key::kShowFile, key::kBorder}) {
      QVERIFY(!store.Read(k.section, k.key));
    }
  }

  void windowGeneralOptionsFrameTheForumSnippet() {
    Window w;
    QString title;
    // Capturing by reference is fine here, as trigger() comes back only after the dialog has
    // closed and the handler has run.
    WhenModal([&](QDialog* dialog) {
      title = dialog->windowTitle();
      Child<QCheckBox>(dialog, "Check2")->setChecked(true);
      Child<QAbstractButton>(dialog, "OKButton")->click();
    });
    w.Get<QAction>("mSettings_9")->trigger();
    QCOMPARE(title, QStringLiteral(" Optionen Allgemein"));
    QCOMPARE(w.Read(key::kBorder), std::string("1"));

    w.Editor()->setPlainText(kSource);
    w.Click("Command4");
    // The frame chosen in the dialog has to affect the very next export, without a new window.
    QVERIFY(Qs(w.Content().Text()).startsWith(QStringLiteral("<table align=\"center\" border=\"1\"")));
  }

  // ---- Scripting options ----

  void scriptingOptionsLoadAndSave() {
    platform::MemorySettings store;
    store.Write("Settings", "ScriptCommand", "cscript");
    workbench::WorkbenchSettings settings(store);
    {
      // The state of the warning is passed in by the caller: the store has no value for it, and
      // the box still has to be ticked.
      gui::ScriptingOptionsDialog dialog(settings, true);
      QCOMPARE(dialog.objectName(), QStringLiteral("fDialog"));
      QCOMPARE(dialog.windowTitle(), QStringLiteral(" Optionen Scripting"));
      QCOMPARE(Child<QGroupBox>(&dialog, "Frame1")->title(), QStringLiteral("Allgemein"));
      QCOMPARE(Child<QGroupBox>(&dialog, "Frame2")->title(), QStringLiteral("PHP"));
      QCOMPARE(Child<QGroupBox>(&dialog, "Frame3")->title(), QStringLiteral("Perl"));
      QCheckBox* warning = Child<QCheckBox>(&dialog, "Check1");
      QCOMPARE(warning->text(), QString::fromUtf8("&Warnhinweis bei Codeausführung anzeigen"));
      QVERIFY(warning->isChecked());
      QLineEdit* command = Child<QLineEdit>(&dialog, "txtScriptCommand");
      QCOMPARE(command->text(), QStringLiteral("cscript"));
      QVERIFY(command->toolTip().contains(QStringLiteral("Argument")));

      warning->setChecked(false);
      command->setText(QStringLiteral("/usr/local/bin/vbs-runner"));
      Child<QAbstractButton>(&dialog, "OKButton")->click();
      // After OK the caller can ask the dialog for the new state, which is how it gets back what
      // it passed in.
      QVERIFY(!dialog.WarnBeforeRun());
    }
    QCOMPARE(store.Read("Settings", "Warning"), std::string("0"));
    QCOMPARE(store.Read("Settings", "ScriptCommand"), std::string("/usr/local/bin/vbs-runner"));

    // Built with false, so the box starts unticked; ticking it and emptying the command gives
    // Cancel two changes to discard.
    gui::ScriptingOptionsDialog cancelled(settings, false);
    QVERIFY(!Child<QCheckBox>(&cancelled, "Check1")->isChecked());
    Child<QCheckBox>(&cancelled, "Check1")->setChecked(true);
    Child<QLineEdit>(&cancelled, "txtScriptCommand")->clear();
    Child<QAbstractButton>(&cancelled, "CancelButton")->click();
    QCOMPARE(store.Read("Settings", "Warning"), std::string("0"));
    QCOMPARE(store.Read("Settings", "ScriptCommand"), std::string("/usr/local/bin/vbs-runner"));
  }

  void windowTakesTheWarningFromTheScriptingOptions() {
    Window w({{key::kWarning, "1"}});
    bool first = false;
    WhenModal([&](QDialog* dialog) {
      // Read before it is changed: it has to show the stored "1" as the window took it over at the
      // start.
      first = Child<QCheckBox>(dialog, "Check1")->isChecked();
      Child<QCheckBox>(dialog, "Check1")->setChecked(false);
      Child<QAbstractButton>(dialog, "OKButton")->click();
    });
    w.Get<QAction>("mSettings_10")->trigger();
    QVERIFY(first);
    QCOMPARE(w.Read(key::kWarning), std::string("0"));

    // Reopened, the dialog shows the window's WarnBeforeRun, which OK changed.
    std::optional<bool> second;
    WhenModal([&](QDialog* dialog) {
      second = Child<QCheckBox>(dialog, "Check1")->isChecked();
      Child<QAbstractButton>(dialog, "CancelButton")->click();
    });
    w.Get<QAction>("mSettings_10")->trigger();
    // An optional, so a dialog that did not open the second time fails as well; a plain false
    // would look like the expected answer.
    QCOMPARE(second, std::optional<bool>(false));
  }

  // ---- About box ----

  void aboutBoxLabelsAndHoverColours() {
    std::vector<QUrl> opened;
    // The callback collects the addresses instead of opening a browser. The list stands before the
    // dialog, so it outlives it.
    dialogs::AboutDialog about(gui::WorkbenchAboutContent(), nullptr, [&](const QUrl& url) { opened.push_back(url); });
    about.show();
    QCOMPARE(about.objectName(), QStringLiteral("dlgAbout"));
    QCOMPARE(about.windowTitle(), QStringLiteral(" About ..."));
    QCOMPARE(Child<QLabel>(&about, "lblVersion")->text(), QStringLiteral("Version 4.15"));
    QLabel* link = Child<QLabel>(&about, "lblLink");
    QLabel* close = Child<QLabel>(&about, "lblClose");
    QCOMPARE(link->text(), Qs(workbench::kMakerLink));
    QCOMPARE(close->text(), QString::fromUtf8("Schließen"));

    const QColor dark_red(192, 0, 0), grey(128, 128, 128), light_grey(192, 192, 192);
    QCOMPARE(TextColor(link), grey);
    QCOMPARE(TextColor(close), light_grey);
    // Sends the event straight to the label, so the test does not depend on where the real mouse
    // pointer is.
    const auto enter = [](QLabel* label) {
      QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
      QCoreApplication::sendEvent(label, &event);
    };
    const auto leave = [](QLabel* label) {
      QEvent event(QEvent::Leave);
      QCoreApplication::sendEvent(label, &event);
    };
    enter(link);
    QCOMPARE(TextColor(link), dark_red);
    // Each label reacts for itself: entering the link must leave the colour of the other one
    // alone.
    QCOMPARE(TextColor(close), light_grey);
    leave(link);
    QCOMPARE(TextColor(link), grey);
    enter(close);
    QCOMPARE(TextColor(close), dark_red);
    leave(close);
    QCOMPARE(TextColor(close), light_grey);

    // Pressing is enough to open the link, no release is needed, and the box stays open
    // afterwards.
    QTest::mousePress(link, Qt::LeftButton);
    QCOMPARE(opened.size(), std::size_t{1});
    QCOMPARE(opened[0], QUrl(Qs(workbench::kMakerLink)));
    QVERIFY(about.isVisible());

    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!about.isVisible());
  }

  void windowOpensTheAboutBoxModal() {
    Window w;
    QString name;
    bool modal = false;
    WhenModal([&](QDialog* dialog) {
      name = dialog->objectName();
      modal = dialog->isModal();
      // Closes the box through its own label, the way a user does. Should that fail, WhenModal
      // rejects the dialog and the test still ends.
      QTest::mouseClick(Child<QLabel>(dialog, "lblClose"), Qt::LeftButton);
    });
    w.Click("Command8");
    QCOMPARE(name, QStringLiteral("dlgAbout"));
    QVERIFY(modal);
    // The modal state has to be over when the click returns, or the main window would stay
    // blocked.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }
};

// Builds the QApplication that the windows and modal dialogs need and runs the slots in order.
QTEST_MAIN(ExportsDialogsTest)
#include "exports_dialogs_test.moc"
