// The workbench window driven through its controls, found by their names: the highlight
// command per schema, the editor's keys and selection, files, settings and colours.

#include "gui/form1.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QPlainTextEdit>
#include <QtTest>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/workbench_settings.h"
#include "gui/editor_bridge.h"
#include "tessaline/platform/ini_settings.h"
#include "tessaline/text_encoding.h"

using namespace tessaline;
namespace key = tessaline::workbench::settings;

namespace {

// A Color holds blue in the high byte and red in the low one: 0xFF0000 is blue, and a stored "255"
// is 0x0000FF, red.
constexpr Color kBlue = 0xFF0000;     // the default keyword colour
constexpr Color kDarkRed = 0x0000C0;  // the default string colour
// Seven characters, because ReadDocument gives line ends as \r\n. The widget's toPlainText() gives
// \n for the same line.
constexpr std::u32string_view kPrimingLine = U"     \r\n";

// One window over its own in-memory settings, with small verbs for what a test does.
class Window {
 public:
  // The settings are written before the form exists, because it reads them while it is being
  // built. A value stored later would not reach the controls.
  explicit Window(std::vector<std::pair<workbench::SettingKey, std::string>> stored = {}) {
    for (const auto& [k, value] : stored) store_.Write(k.section, k.key, value);
    form_ = std::make_unique<gui::Form1>(store_);
    form_->show();
  }

  gui::Form1& form() { return *form_; }

  // A missing control ends the whole run with its name, so callers can use the result without a
  // null check.
  template <class T>
  T* Get(const char* name) {
    T* control = form_->findChild<T*>(QLatin1String(name));
    if (!control) qFatal("no control %s", name);
    return control;
  }
  QPlainTextEdit* Editor() { return Get<QPlainTextEdit>("RichTextBox1"); }
  // QAbstractButton covers the push buttons and the radio buttons alike. click() runs their
  // handlers before it returns.
  void Click(const char* button) { Get<QAbstractButton>(button)->click(); }
  void Trigger(const char* action) { Get<QAction>(action)->trigger(); }

  // Typed text: line ends as the widget makes them.
  void Type(const QString& text) { Editor()->setPlainText(text); }
  // start becomes the anchor and end the cursor, so start > end selects backwards. The window
  // trims trailing blanks from a selection, so what remains selected can be shorter than asked.
  // Positions count a line break as one character.
  void Select(int start, int end) {
    QTextCursor cursor = Editor()->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    Editor()->setTextCursor(cursor);
  }
  RichTextDocument Content() { return gui::ReadDocument(*Editor()->document()); }
  // The editor's text after the priming line that every highlight puts in front.
  std::u32string Code() {
    std::u32string text = Content().Text();
    // Text without the priming line comes back whole, so this also serves an editor that was not
    // highlighted.
    if (text.starts_with(kPrimingLine)) text.erase(0, kPrimingLine.size());
    return text;
  }
  // The colour of the first occurrence of `word` after the priming line.
  std::optional<Color> ColorOf(std::u32string_view word) {
    const RichTextDocument content = Content();
    // The search starts at 7, the length of the priming line, whether or not that line is there.
    // Call this on highlighted text; otherwise a word in the first seven characters is passed
    // over. It matches parts of words too, so a searched text should not occur earlier inside
    // another word.
    const std::size_t at = content.Text().find(word, kPrimingLine.size());
    if (at == std::u32string::npos) qFatal("word not in the editor");
    // An empty optional means that the character carries no colour of its own, which differs from
    // black, Color 0.
    return content.FormatAt(at).color;
  }
  QString Tooltip4() { return Get<QAction>("Toolbar1_4")->toolTip(); }
  // Reads the store, not the controls. An empty optional means that the key was never written.
  std::optional<std::string> Stored(const workbench::SettingKey& k) {
    return store_.Read(k.section, k.key);
  }

 private:
  // Declared before the form, so it is destroyed after it: the form holds a reference to it.
  platform::MemorySettings store_;
  std::unique_ptr<gui::Form1> form_;
};

// Writes the bytes unchanged, since the file isn't opened in text mode, and replaces a file of the
// same name. The QFile closes on return, so the content is on disk when the caller uses the path.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    qFatal("cannot write %s", qPrintable(path));
  return path;
}

// A QString lets QCOMPARE print both texts when they differ.
QString Qs(std::u32string_view text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Most tests build a Window of their own with its own settings, so no stored value passes from one
// to the next. The clipboard and the focus belong to the application and are shared.
class Form1Test : public QObject {
  Q_OBJECT

 private slots:
  void controlsCarryTheirCaptions() {
    Window w;
    QCOMPARE(w.form().windowTitle(), QStringLiteral(" Tessaline 4.15"));
    QCOMPARE(w.form().objectName(), QStringLiteral("Form1"));
    QCOMPARE(w.Get<QPushButton>("Command1")->toolTip(),
             QString::fromUtf8("Färbt den Quellcode ein (F5)"));
    QCOMPARE(w.Get<QPushButton>("Command10")->text(), QStringLiteral("&Doku / CSS "));
    QCOMPARE(w.Get<QRadioButton>("Option8")->text(), QStringLiteral("T-&SQL (CE)"));
    QCOMPARE(w.Get<QAction>("mSettings_5")->text(), QStringLiteral("&Code-Beautyfier"));
    QCOMPARE(w.Get<QAction>("mColors_6")->text(), QStringLiteral("&Grundeinstellung"));
    QCOMPARE(w.Get<QAction>("mKon_5")->text(), QString::fromUtf8("&Einfügen"));
    QCOMPARE(w.Get<QMenu>("mHelp")->title(), QStringLiteral("&?"));
    QCOMPARE(w.Get<QComboBox>("Combo5")->toolTip(), QString::fromUtf8("Verfügbare Quellcodes"));
    QCOMPARE(w.Get<QPlainTextEdit>("RichTextBox2")->isVisible(), false);
    const QStringList sizes{"8", "10", "12", "14", "16"};
    QComboBox* size = w.Get<QComboBox>("Combo2");
    // Checks the first five sizes and ignores what follows. Index 3 is "14", which
    // fontAndSizeApplyAndRehighlight() relies on.
    for (int i = 0; i < sizes.size(); ++i) QCOMPARE(size->itemText(i), sizes[i]);
  }

  // Option numbers and schema numbers differ: Option6 is schema 2, Option2 is schema 3. Each
  // source starts with an x that is no keyword, as the counterpart that must not turn blue.
  // Option8 is left out here and has its own test below.
  void eachSchemaColoursItsKeywords_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("schema");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("keyword");
    const struct {
      const char* option;
      int schema;
      const char* tooltip;
      const char* source;
      const char* keyword;
    } rows[] = {
        {"Option1", 1, "Syntaxschema: Visual Basic", "x = 1\nDim a As Integer", "Dim"},
        {"Option6", 2, "Syntaxschema: VB.Net", "x = 1\nImports System", "Imports"},
        {"Option2", 3, "Syntaxschema: Delphi", "x := 1;\nbegin end;", "begin"},
        {"Option7", 4, "Syntaxschema: C#.Net", "x = 1;\nforeach (var v in l) {}", "foreach"},
        {"Option3", 5, "Syntaxschema: C/C++", "x = 1;\nreturn 0;", "return"},
        {"Option4", 6, "Syntaxschema: Perl", "$x = 1;\nmy $y = 2;", "my"},
        {"Option5", 7, "Syntaxschema: T-SQL", "x\nSELECT * FROM t", "SELECT"},
        {"Option9", 9, "Syntaxschema: Java", "x = 1;\npublic class A {}", "class"},
        {"Option10", 10, "Syntaxschema: PHP", "$x = 1;\necho $x;", "echo"},
    };
    for (const auto& r : rows) {
      // Qt Test turns the const char* values into QString, which is why those columns are declared
      // as QString.
      QTest::newRow(r.tooltip) << r.option << r.schema << r.tooltip << r.source << r.keyword;
    }
  }

  void eachSchemaColoursItsKeywords() {
    QFETCH(QString, option);
    QFETCH(int, schema);
    QFETCH(QString, tooltip);
    QFETCH(QString, source);
    QFETCH(QString, keyword);
    Window w;
    // The schema must be chosen before Command1 runs, since the highlight uses the one current at
    // that moment.
    w.Click(qPrintable(option));
    QCOMPARE(w.form().CurrentSchema(), schema);
    QCOMPARE(w.Tooltip4(), tooltip);
    w.Type(source);
    w.Click("Command1");
    QVERIFY(w.form().Highlighted());
    QCOMPARE(w.ColorOf(keyword.toStdU32String()), std::optional<Color>(kBlue));
    // Without this check, a highlight that painted the whole text blue would pass.
    QVERIFY(w.ColorOf(U"x") != std::optional<Color>(kBlue));
  }

  void tsqlCompactEditionColoursNothingButTrims() {
    Window w;
    w.Click("Option5");
    w.Click("Option8");
    // Option8 has no click action: the schema and the tooltip stay those of T-SQL.
    QCOMPARE(w.form().CurrentSchema(), 7);
    QCOMPARE(w.Tooltip4(), QStringLiteral("Syntaxschema: T-SQL"));
    w.Type(QStringLiteral("\n\n  SELECT\t1  \n\n"));
    w.Click("Command1");
    const RichTextDocument content = w.Content();
    // The whole content is compared, not Code(), so this also shows that neither a priming line
    // nor a closing line end is added. The tab has become four blanks: "SELECT\t1" gives "SELECT
    // 1".
    QCOMPARE(Qs(content.Text()), QStringLiteral("SELECT    1"));
    for (std::size_t i = 0; i < content.Length(); ++i) QVERIFY(!content.FormatAt(i).color);
  }

  void highlightTrimsBlankLinesAndBlanksAtBothEnds() {
    Window w;
    w.Type(QStringLiteral("\n\n  Dim a\n\nDim b   \n  \n\n"));
    w.Click("Command1");
    // The empty lines and two blanks in front go, and so do the blanks and lines after "Dim b".
    // The empty line between the statements stays. The last \r\n comes from the highlighter.
    QCOMPARE(Qs(w.Code()), QStringLiteral("Dim a\r\n\r\nDim b\r\n"));
    // An empty editor: nothing to colour, the focus goes to the editor.
    w.Click("Command3");
    QVERIFY(!w.form().Highlighted());
    w.Click("Command1");
    QVERIFY(w.Editor()->toPlainText().isEmpty());
    QVERIFY(!w.form().Highlighted());
  }

  void beautyfierIndentsCSharpButNeverPerl() {
    Window w;
    // The item is off by default, so one trigger turns it on, and the new state is stored at once.
    w.Trigger("mSettings_5");
    QCOMPARE(w.Stored(key::kBeautyfier), std::optional<std::string>("True"));
    w.Click("Option7");
    w.Type(QStringLiteral("class A {\nint x;\n}"));
    w.Click("Command1");
    // The indenter ends every line; the highlighter adds the closing line end.
    QCOMPARE(Qs(w.Code()), QStringLiteral("class A {\r\n    int x;\r\n}\r\n\r\n"));

    // The beautyfier is still on. Perl source keeps its lines as typed, with no indent before
    // "my", and gets just the highlighter's line end.
    w.Click("Option4");
    w.Type(QStringLiteral("sub a {\nmy $x;\n}"));
    w.Click("Command1");
    QCOMPARE(Qs(w.Code()), QStringLiteral("sub a {\r\nmy $x;\r\n}\r\n"));
  }

  void settingsItemsAreSavedAndRehighlight() {
    Window w;
    w.Type(QStringLiteral("s = \"text\""));
    w.Click("Command1");
    // Text highlighting is off by default, so the literal must not have the string colour yet.
    // That makes the next check meaningful.
    QVERIFY(w.ColorOf(U"\"text\"") != std::optional<Color>(kDarkRed));
    // Text-Highlighting on while highlighted colours the literal at once.
    w.Trigger("mSettings_3");
    QCOMPARE(w.Stored(key::kTexthigh), std::optional<std::string>("True"));
    QCOMPARE(w.ColorOf(U"\"text\""), std::optional<Color>(kDarkRed));
    // This item is on by default, so the trigger turns it off and "False" is stored.
    w.Trigger("mSettings_1");
    QCOMPARE(w.Stored(key::kLinked), std::optional<std::string>("False"));
    QVERIFY(!w.Get<QAction>("mSettings_1")->isChecked());
  }

  void settingsAreReadAtLoad() {
    // A switch is read as off from "0" too, although the window itself writes "False".
    Window w({{key::kTexthigh, "True"},
              {key::kLinked, "0"},
              {key::kSize, "14"},
              {key::kFont, "DejaVu Sans Mono"},
              {key::kWords, "255"}});
    QVERIFY(w.Get<QAction>("mSettings_3")->isChecked());
    QVERIFY(!w.Get<QAction>("mSettings_1")->isChecked());
    // Nothing is stored for this item, so its default shows: on.
    QVERIFY(w.Get<QAction>("mSettings_2")->isChecked());
    QCOMPARE(w.Get<QComboBox>("Combo2")->currentText(), QStringLiteral("14"));
    QCOMPARE(w.Get<QComboBox>("Combo1")->currentText(), QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(w.Editor()->font().pointSizeF(), 14.0);
    QVERIFY(w.Get<QComboBox>("Combo1")->count() > 0);  // the font list
    w.Type(QStringLiteral("Dim s: s = \"a\""));
    w.Click("Command1");
    // The stored "255" replaces the default blue for keywords. The string colour was not stored
    // and keeps its default.
    QCOMPARE(w.ColorOf(U"Dim"), std::optional<Color>(0x0000FF));
    QCOMPARE(w.ColorOf(U"\"a\""), std::optional<Color>(kDarkRed));
  }

  void fontAndSizeApplyAndRehighlight() {
    Window w;
    QComboBox* size = w.Get<QComboBox>("Combo2");
    w.Type(QStringLiteral("\n\nDim a"));
    w.Click("Command1");
    w.Type(QStringLiteral("\n\nDim b"));  // typed after the highlight; a size change re-runs it
    // setCurrentIndex() alone would not reach the window, because activated() is sent only for a
    // user's choice. The test therefore emits it.
    size->setCurrentIndex(3);
    emit size->activated(3);
    QCOMPARE(w.Editor()->font().pointSizeF(), 14.0);
    QCOMPARE(w.Stored(key::kSize), std::optional<std::string>("14"));
    // Type() replaced the text without highlighting it. The two leading line breaks are gone and a
    // closing one is there, so the size change must have run the highlight again.
    QCOMPARE(Qs(w.Code()), QStringLiteral("Dim b\r\n"));

    QComboBox* font = w.Get<QComboBox>("Combo1");
    // Which fonts exist depends on the machine, so the stored name is compared with the entry's
    // own text.
    font->setCurrentIndex(0);
    emit font->activated(0);
    QCOMPARE(w.Stored(key::kFont), std::optional<std::string>(font->itemText(0).toStdString()));
  }

  void tabGivesFourBlanksAndKeepsTheFocus() {
    Window w;
    w.form().activateWindow();
    // QApplication::focusWidget() returns a widget only while a window of the application is
    // active, so the test waits for that first.
    QVERIFY(QTest::qWaitForWindowActive(&w.form()));
    w.Editor()->setFocus();
    w.Type(QStringLiteral("ab"));
    w.Select(1, 2);  // the selection gives way to the blanks
    QTest::keyClick(w.Editor(), Qt::Key_Tab);
    // The "b" is replaced by exactly four blanks, not by a jump to the next multiple of four,
    // which would have been three after the "a".
    QCOMPARE(w.Editor()->toPlainText(), QStringLiteral("a    "));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Editor()));
  }

  void selectionNeverEndsInBlanks() {
    Window w;
    // "word" takes positions 0 to 3, the blanks 4 to 6 and "next" 7 to 10.
    w.Type(QStringLiteral("word   next"));
    // Asks for "word  "; the two trailing blanks are taken off and the selection ends at 4.
    w.Select(0, 6);
    QCOMPARE(w.Editor()->textCursor().selectedText(), QStringLiteral("word"));
    // Here the anchor is the end that moves, from 6 to 4, while the cursor stays at 0.
    w.Select(6, 0);  // made backwards: it keeps its direction
    QCOMPARE(w.Editor()->textCursor().selectedText(), QStringLiteral("word"));
    QCOMPARE(w.Editor()->textCursor().position(), 0);
    // All three characters are blanks, so the selection shrinks to nothing at its start, position
    // 4.
    w.Select(4, 7);  // blanks only: nothing stays selected
    QVERIFY(!w.Editor()->textCursor().hasSelection());
    QCOMPARE(w.Editor()->textCursor().position(), 4);
    w.Select(6, 11);  // leading blanks stay
    QCOMPARE(w.Editor()->textCursor().selectedText(), QStringLiteral(" next"));
  }

  void boldItalicUnderlineFollowTheSelectionAndReachTheRtf() {
    Window w;
    QAction* bold = w.Get<QAction>("Toolbar1_10");
    QAction* italic = w.Get<QAction>("Toolbar1_11");
    w.Type(QStringLiteral("Dim a"));
    w.Select(0, 3);
    bold->trigger();
    QVERIFY(bold->isChecked());
    // The blank after \b0 ends the control word and isn't part of the text.
    QVERIFY(w.Content().Rtf().find("\\b Dim\\b0 ") != std::string::npos);
    // "Dim" is bold and " a" is not. A button shows as pressed only if the whole selection has the
    // format.
    w.Select(0, 5);  // mixed: not pressed
    QVERIFY(!bold->isChecked());
    // Italic goes on all five characters, so position 4, the "a", has it although it was never
    // bold.
    italic->trigger();
    QVERIFY(italic->isChecked());
    QVERIFY(w.Content().FormatAt(4).italic);
    w.Select(0, 2);
    QVERIFY(bold->isChecked() && italic->isChecked());
    // Takes bold from "Di" alone. The italic set before must stay, because each button changes its
    // own attribute.
    bold->trigger();
    QVERIFY(!bold->isChecked());
    QVERIFY(!w.Content().FormatAt(0).bold && w.Content().FormatAt(0).italic);
    // Without a selection the buttons toggle nothing.
    w.Select(1, 1);
    w.Trigger("Toolbar1_12");
    QVERIFY(!w.Content().FormatAt(1).underline);
    QVERIFY(!w.Get<QAction>("Toolbar1_12")->isChecked());
  }

  void contextMenuEditsThroughTheClipboard() {
    Window w;
    QClipboard* clipboard = QGuiApplication::clipboard();
    w.Type(QStringLiteral("alpha beta"));
    w.Select(0, 5);
    // mKon_4 copies: the clipboard changes and the editor's text does not.
    w.Trigger("mKon_4");
    QCOMPARE(clipboard->text(), QStringLiteral("alpha"));
    w.Select(10, 10);
    w.Trigger("mKon_5");  // the clipboard text and a line end
    QCOMPARE(w.Editor()->toPlainText(), QStringLiteral("alpha betaalpha\n"));
    // Positions 6 to 9 hold "beta". mKon_3 cuts it, which leaves the pasted "alpha" and its line
    // end.
    w.Select(6, 10);
    w.Trigger("mKon_3");
    QCOMPARE(clipboard->text(), QStringLiteral("beta"));
    QCOMPARE(w.Editor()->toPlainText(), QStringLiteral("alpha alpha\n"));
    // The two items together empty the editor; neither result is checked on its own.
    w.Trigger("mKon_1");
    w.Trigger("mKon_7");
    QVERIFY(w.Editor()->toPlainText().isEmpty());

    w.Type(QStringLiteral("one\ntwo"));
    // Command7 copies the whole text without a selection.
    w.Click("Command7");
    QCOMPARE(clipboard->text(), QStringLiteral("one\ntwo"));

    QMenu* kontext = w.Get<QMenu>("mKontext");
    QVERIFY(!kontext->isVisible());
    // The click goes to the viewport, because that is the widget in a scroll area that receives
    // mouse events. The menu must open without blocking, or the next check would not run.
    QTest::mouseClick(w.Editor()->viewport(), Qt::RightButton, {}, QPoint(10, 10));
    QVERIFY(kontext->isVisible());
    // An open popup grabs the mouse, so it is closed before the test ends.
    kontext->hide();
  }

  // 0 and 11 name no schema: Option1 is checked, but the tooltip stays without a schema name. 4 is
  // a real one and selects Option7.
  void schemaSettingIsReadAndWrittenBack_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("0") << "0"
                       << "Option1"
                       << "Syntaxschema";
    QTest::newRow("11") << "11"
                        << "Option1"
                        << "Syntaxschema";
    QTest::newRow("4") << "4"
                       << "Option7"
                       << "Syntaxschema: C#.Net";
  }

  void schemaSettingIsReadAndWrittenBack() {
    QFETCH(QString, stored);
    QFETCH(QString, checked);
    QFETCH(QString, tooltip);
    // The "-7" stands for a value no control changes; it must come back from the store as it was
    // read.
    Window w({{key::kSchema, stored.toStdString()}, {key::kDBState, "-7"}});
    QVERIFY(w.Get<QRadioButton>(qPrintable(checked))->isChecked());
    QCOMPARE(w.Tooltip4(), tooltip);
    // The number is kept as read, even for 0 and 11, and so is written back unchanged on closing.
    QCOMPARE(w.form().CurrentSchema(), stored.toInt());
    w.Click("Command6");
    QVERIFY(!w.form().isVisible());
    QCOMPARE(w.Stored(key::kSchema), std::optional<std::string>(stored.toStdString()));
    QCOMPARE(w.Stored(key::kDBState), std::optional<std::string>("-7"));
  }

  void closingWritesTheChosenSchema() {
    Window w;
    w.Click("Option9");
    // mFile_3 closes the window as Command6 does. Nothing was stored before, so kDBState is
    // written with its default, "0".
    w.Trigger("mFile_3");
    QCOMPARE(w.Stored(key::kSchema), std::optional<std::string>("9"));
    QCOMPARE(w.Stored(key::kDBState), std::optional<std::string>("0"));
  }

  void moduleFilesLoseTheirHeader() {
    QTemporaryDir dir;
    Window w;
    // Starting from T-SQL shows that the .bas extension switches the schema to Option1.
    w.Click("Option5");
    QFile module(QStringLiteral(TESSALINE_EXAMPLES "/Module1.bas"));
    QVERIFY(module.open(QIODevice::ReadOnly));
    w.form().OpenHandedOverFile(WriteFile(dir, "Module1.bas", module.readAll()));
    QVERIFY(w.Code().starts_with(U"Option Explicit\r\n"));
    QVERIFY(Qs(w.Code()).indexOf(QStringLiteral("Attribute")) < 0);
    QCOMPARE(w.ColorOf(U"Option"), std::optional<Color>(kBlue));
    QVERIFY(w.Get<QRadioButton>("Option1")->isChecked());
    QCOMPARE(w.form().CurrentSchema(), 1);
    QVERIFY(w.form().Highlighted());

    // The header has a form block and Attribute lines. Both must go, including the "Dim" in the
    // caption, so that the code starts at the first line after the last Attribute.
    const QByteArray form =
        "VERSION 5.00\r\nBegin VB.Form Form1\r\n   Caption = \"Dim\"\r\nEnd\r\n"
        "Attribute VB_Name = \"Form1\"\r\nAttribute VB_Exposed = False\r\n"
        "Private Sub Form_Load()\r\nEnd Sub\r\n";
    w.form().OpenHandedOverFile(WriteFile(dir, "Form1.frm", form));
    QCOMPARE(Qs(w.Code()), QStringLiteral("Private Sub Form_Load()\r\nEnd Sub\r\n"));

    // The editor already holds the text: HiglightFile only chooses and highlights. A missing
    // marker keeps the text.
    w.Type(QStringLiteral("Dim x"));
    // No such file exists. The extension alone counts here, and the typed text is highlighted as
    // it stands.
    w.form().HiglightFile(QStringLiteral("/somewhere/else.cls"));
    QCOMPARE(Qs(w.Code()), QStringLiteral("Dim x\r\n"));
    w.Click("Option2");
    // The same extension means VB.Net in the open dialog; openDialogLoadsPlainTextBlack() checks
    // that side.
    w.form().HiglightFile(QStringLiteral("x.vbs"));  // VB Classic when handed over
    QVERIFY(w.Get<QRadioButton>("Option1")->isChecked());
  }

  void handOverWithoutAReadableFileKeepsTheEditor() {
    QTemporaryDir dir;
    Window w;
    w.Type(QStringLiteral("kept"));
    w.form().OpenHandedOverFile(QString());
    QCOMPARE(w.Editor()->toPlainText(), QStringLiteral("kept"));
    // Whatever cannot be read leaves the text and says why, naming the file, in the status bar;
    // the open dialog and the hand-over alike.
    const QString binary = WriteFile(dir, "module.bas", QByteArray("Dim\0\x01", 5));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.bas")));
    // This has NUL bytes too, but in every second place, and so gets the UTF-16 message instead of
    // the one for binary files.
    const QString wide = WriteFile(dir, "wide.bas", QByteArray("D\0i\0m\0", 6));  // UTF-16 without its mark
    const QString cases[][2] = {{dir.filePath("missing.xyz"), "No such file or directory"},
                                {binary, "Binärdatei (enthält NUL-Bytes), kein Quelltext"},
                                {wide, "kein Quelltext (vielleicht UTF-16 ohne Byte-Order-Mark)"},
                                {dir.filePath("folder.bas"), "ist ein Ordner"}};
    for (const auto& [path, reason] : cases) {
      // Cleared before each attempt, so that a message left from the previous one can't satisfy
      // the check.
      w.form().statusBar()->clearMessage();
      w.form().OpenHandedOverFile(path);
      QCOMPARE(w.Editor()->toPlainText(), QStringLiteral("kept"));
      const QString message = w.form().statusBar()->currentMessage();
      QVERIFY2(message.startsWith(path + QString::fromUtf8(" lässt sich nicht öffnen: ")) &&
                   message.contains(reason),
               qPrintable(message));
      w.form().statusBar()->clearMessage();
      // The stub answers with the path at once, so no modal dialog opens and the test doesn't wait
      // for a user.
      w.form().SetOpenFileDialog([&](QWidget*, const QString&, const QString&, const QString&) { return path; });
      w.Trigger("mFile_1");
      QCOMPARE(w.Editor()->toPlainText(), QStringLiteral("kept"));
      QVERIFY(w.form().statusBar()->currentMessage().contains(reason));
    }
    // Quotes around a path are dropped; unknown extensions load without highlighting.
    w.form().OpenHandedOverFile(u'"' + WriteFile(dir, "data.xyz", "Dim\n") + u'"');
    QCOMPARE(w.Editor()->toPlainText(), QStringLiteral("Dim\n"));
    QVERIFY(!w.form().Highlighted());
  }

  // A file above MaxFileSize is not read: the typed text stays and the status bar says why,
  // for a source file and an RTF file, opened or handed over.
  void aFileAboveTheSizeLimitKeepsTheEditor() {
    QTemporaryDir dir;
    // The setting counts in megabytes: "1" allows 1048576 bytes.
    Window w({{key::kMaxFileSize, "1"}});
    w.Type(QStringLiteral("typed"));
    // One byte above the limit. The message rounds the size up and therefore says 2 MB, not 1.
    const QByteArray large((1 << 20) + 1, 'x');
    // Source text and rich text are both tried, as the limit must hold for either kind.
    for (const char* name : {"large.bas", "large.rtf"}) {
      const QString path = WriteFile(dir, QLatin1String(name), large);
      w.form().OpenHandedOverFile(path);
      QCOMPARE(w.Editor()->toPlainText(), QStringLiteral("typed"));
      const QString message = w.form().statusBar()->currentMessage();
      QVERIFY2(message == QString::fromUtf8("%1 lässt sich nicht öffnen: zu groß (2 MB; gelesen werden höchstens 1 MB, "
                                            "Einstellung MaxFileSize)").arg(path),
               qPrintable(message));
      w.form().statusBar()->clearMessage();
      w.form().SetOpenFileDialog([&](QWidget*, const QString&, const QString&, const QString&) { return path; });
      w.Trigger("mFile_1");
      QCOMPARE(w.Editor()->toPlainText(), QStringLiteral("typed"));
      QVERIFY(w.form().statusBar()->currentMessage().contains(QString::fromUtf8("zu groß")));
    }
    // Below the limit it loads.
    w.form().OpenHandedOverFile(WriteFile(dir, "small.txt", "small"));
    QCOMPARE(w.Editor()->toPlainText(), QStringLiteral("small"));
  }

  // A settings file that cannot be used is named in the status bar; the defaults apply and
  // the file stays as it is, even when the window closes (which saves two settings).
  void anUnusableSettingsFileIsNamedInTheStatusBar() {
    QTemporaryDir dir;
    // Nine bytes for the section line, ten for the entry and the two binary ones make 21. The
    // length must be given, or the array would end at the NUL.
    const QByteArray binary("[Colors]\nWords=255\n\0\x01", 21);
    const QString file = WriteFile(dir, "Tessaline.ini", binary);
    auto store = platform::OpenIniSettings("Tessaline", dir.path().toStdString());
    {
      gui::Form1 form(*store);
      form.show();
      QCOMPARE(form.statusBar()->currentMessage(),
               "Einstellungen nicht verwendbar: the settings file '" + file +
                   "' holds binary data, not settings; es gelten die Standardwerte");
      // Closing saves the schema and kDBState. With this store the save must not touch the file,
      // which the byte comparison below proves.
      form.close();
    }
    QFile kept(file);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), binary);
    // A usable file shows nothing.
    QVERIFY(QFile::remove(file));
    // The file is now gone, and the same store gives a new window nothing to report: a missing
    // file is no error.
    gui::Form1 fine(*store);
    QVERIFY(fine.statusBar()->currentMessage().isEmpty());
  }

  void openDialogLoadsPlainTextBlack() {
    QTemporaryDir dir;
    Window w;
    // The literal is split after \xdf because a hex escape takes all hex digits that follow, and
    // the "e" would count as one.
    const QString notes = WriteFile(dir, "notes.txt",
                                    "Dim a\r\n\r\nGr\xfc\xdf"
                                    "e");  // Windows-1252
    QStringList asked;
    QString answer = notes;
    // The stub records title, folder and filter, in that order, and returns whatever answer holds
    // when the dialog is asked for.
    w.form().SetOpenFileDialog(
        [&](QWidget*, const QString& title, const QString& folder, const QString& filter) {
          asked << title << folder << filter;
          return answer;
        });
    // Highlighting first makes the later check count: loading the text file has to reset the
    // state.
    w.Type(QStringLiteral("Dim z"));
    w.Click("Command1");
    QVERIFY(w.form().Highlighted());

    w.Trigger("mFile_1");
    QCOMPARE(asked, (QStringList{"Dateien", QDir::homePath(), "Dateien (*.*)"}));
    QCOMPARE(w.Editor()->toPlainText(), QString::fromUtf8("Dim a\n\nGrüße"));
    const RichTextDocument content = w.Content();
    // Plain text is loaded with black set on each character, not with the colour left open as in
    // the T-SQL (CE) test.
    for (std::size_t i = 0; i < content.Length(); ++i)
      QCOMPARE(content.FormatAt(i).color, std::optional<Color>(0));
    QCOMPARE(w.Editor()->textCursor().position(), 0);
    QVERIFY(!w.form().Highlighted());
    // Not highlighted: a size change colours nothing.
    QComboBox* size = w.Get<QComboBox>("Combo2");
    // Had the window still counted as highlighted, this would have put the priming line in front
    // of the text.
    emit size->activated(0);
    QCOMPARE(w.Editor()->toPlainText(), QString::fromUtf8("Dim a\n\nGrüße"));

    // The next dialog starts in the folder of the last file; a cancel changes nothing.
    asked.clear();
    answer.clear();
    w.Trigger("Toolbar1_1");
    // Entry 1 is the folder. value() gives an empty string if the dialog was never asked, so the
    // comparison fails without a crash.
    QCOMPARE(asked.value(1), dir.path());
    QCOMPARE(w.Editor()->toPlainText(), QString::fromUtf8("Dim a\n\nGrüße"));

    // Rich text files load as rich text; the open dialog counts vbs as VB.Net.
    answer = WriteFile(dir, "styled.rtf", "{\\rtf1 plain \\b bold\\b0\\par next}");
    w.Trigger("mFile_1");
    QCOMPARE(w.Editor()->toPlainText(), QStringLiteral("plain bold\nnext"));
    // In "plain bold" the "b" of "bold" stands at position 6.
    QVERIFY(w.Content().FormatAt(6).bold && !w.Content().FormatAt(0).bold);
    answer = WriteFile(dir, "script.vbs", "Imports System\n");
    w.Trigger("mFile_1");
    // Opened through the dialog, .vbs selects VB.Net, and "Imports" is a keyword there.
    QVERIFY(w.Get<QRadioButton>("Option6")->isChecked());
    QCOMPARE(w.ColorOf(U"Imports"), std::optional<Color>(kBlue));
  }

  void colourMenuChoosesSavesAndResets() {
    Window w({{key::kWords, "255"}, {key::kComments, "65280"}});
    std::optional<Color> answer = 0x123456;
    Color offered = 0;
    gui::ColorClass::CustomColors custom{};
    // The lambda reads answer by reference, so the test changes the user's reply between two
    // triggers without setting the dialog again.
    w.form().SetColorDialog([&](Color initial, gui::ColorClass::CustomColors& colors) {
      offered = initial;
      custom = colors;
      return answer;
    });
    w.Type(QStringLiteral("Dim a ' note"));
    w.Click("Command1");

    w.Trigger("mColors_1");
    QCOMPARE(offered, Color{255});
    // The dialog also gets the current colours as custom ones: slot 0 holds keywords and slot 1
    // comments, both from the stored values. Slots 3 and 4 hold defaults.
    QCOMPARE(custom[0], Color{255});
    QCOMPARE(custom[1], Color{65280});
    QCOMPARE(custom[3], Color{0xFF00FF});
    QCOMPARE(custom[4], Color{0});
    // Colours are stored as decimal numbers: 0x123456 is 1193046.
    QCOMPARE(w.Stored(key::kWords), std::optional<std::string>("1193046"));
    QCOMPARE(w.ColorOf(U"Dim"), std::optional<Color>(0x123456));  // highlighted again

    answer.reset();  // cancelled: the colour stays and is written back
    w.Trigger("mColors_2");
    QCOMPARE(offered, Color{65280});
    QCOMPARE(w.Stored(key::kComments), std::optional<std::string>("65280"));
    QCOMPARE(w.ColorOf(U"' note"), std::optional<Color>(65280));

    // Resets all five colours, stores them and highlights again. 16711680 is 0xFF0000, 32768 is
    // 0x008000 and 192 is 0x0000C0.
    w.Trigger("mColors_6");
    QCOMPARE(w.Stored(key::kWords), std::optional<std::string>("16711680"));
    QCOMPARE(w.Stored(key::kComments), std::optional<std::string>("32768"));
    QCOMPARE(w.Stored(key::kStrings), std::optional<std::string>("192"));
    QCOMPARE(w.Stored(key::kSQL), std::optional<std::string>("16711935"));
    QCOMPARE(w.Stored(key::kNormal), std::optional<std::string>("0"));
    QCOMPARE(w.ColorOf(U"Dim"), std::optional<Color>(kBlue));
    QCOMPARE(w.ColorOf(U"' note"), std::optional<Color>(0x008000));
  }

  void clearEmptiesTheEditor() {
    Window w;
    w.Type(QStringLiteral("Dim a"));
    w.Click("Command1");
    // Command3 empties both text boxes and ends the highlighted state, so a later change of font
    // or size has no text to colour.
    w.Click("Command3");
    QVERIFY(w.Editor()->document()->isEmpty());
    QVERIFY(w.Get<QPlainTextEdit>("RichTextBox2")->document()->isEmpty());
    QVERIFY(!w.form().Highlighted());
  }

  void megabyteModuleHighlights() {
    QFile module(QStringLiteral(TESSALINE_EXAMPLES "/Module1.bas"));
    QVERIFY(module.open(QIODevice::ReadOnly));
    // The carriage returns are removed, so the size counted below is that of the text with plain
    // \n line ends.
    const QString code = QString::fromUtf8(module.readAll()).remove(u'\r');
    QString text;
    while (text.size() < 1'000'000) text += code;
    Window w;
    // "Dim last" is put at the very end. Its colour shows that the highlight got through the whole
    // text.
    w.Type(text + QStringLiteral("Dim last"));
    QElapsedTimer timer;
    timer.start();
    w.Click("Command1");
    // The time is logged and not checked, so a slow machine doesn't fail the test. Reading the
    // content back is not part of it.
    qInfo("Command1 on %lld characters: %lld ms", static_cast<long long>(text.size()),
          static_cast<long long>(timer.elapsed()));
    QVERIFY(w.form().Highlighted());
    const RichTextDocument content = w.Content();
    QCOMPARE(content.FormatAt(content.Text().rfind(U"Dim last")).color,
             std::optional<Color>(kBlue));
  }
};

// QTEST_MAIN defines main(), so this test is a program of its own. The moc file is included below
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(Form1Test)
#include "form1_test.moc"
