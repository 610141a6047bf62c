// What a user of a Qt desktop program expects of the window: German dialogs, code readable on
// a dark theme, dropped files, Undo after an export, the written document in the status bar,
// remembered geometry, folder and recent files, shortcuts, the font list and its size box.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPalette>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QUrl>
#include <QtTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/workbench_settings.h"
#include "gui/editor_bridge.h"
#include "gui/font_families.h"
#include "gui/form1.h"
#include "gui/translations.h"
#include "tessaline/platform/settings_store.h"

using namespace tessaline;
namespace key = tessaline::workbench::settings;

namespace {

// Compared as a raw number with the colour that ColorOf reads back after Command1 has highlighted
// the text.
constexpr Color kBlue = 0xFF0000;  // the default keyword colour
// Starts with a space because the form's title is joined from the file name, a space and a dash,
// and this text: "a.cs -" and this give "a.cs - Tessaline 4.15". With no file open the title is
// this text alone, space included.
const QString kTitle = QStringLiteral(" Tessaline 4.15");

// One window over settings that may outlive it (a second window then reads what the first
// one left); the dialogs are stand-ins that record what they were asked.
class Window {
 public:
  // The store is the caller's and has to outlive the window, as a test may build a second Window
  // over it. The callbacks capture this, so a Window has to stay where it was built: moved
  // elsewhere, they would still write into the old object.
  explicit Window(platform::MemorySettings& store) {
    form_ = std::make_unique<gui::Form1>(store);
    // The answer is read when the box is asked, not when the callback is set, so a test assigns it
    // just before the click that leads to the prompt.
    form_->SetInputBox([this](QWidget*, const QString&, const QString&, const QString&) { return answer; });
    form_->SetMessageBox([this](QWidget*, const QString& text, const QString&) { messages << text; });
    // Returning true reports the address as opened, so the form carries on as after a success
    // while no browser or file manager starts.
    form_->SetUrlOpener([this](const QUrl& url) {
      opened << url;
      return true;
    });
    // Records the folder the dialog would start in and returns whatever the test has chosen, an
    // empty string unless it has set one.
    form_->SetOpenFileDialog([this](QWidget*, const QString&, const QString& folder, const QString&) {
      dialog_folders << folder;
      return chosen;
    });
    // The checks with isVisible() on controls need this: in Qt a child of a hidden window does not
    // count as visible, whatever its own state.
    form_->show();
  }

  gui::Form1& form() { return *form_; }
  // Looks a control up by object name and type, at any depth below the form. A wrong name or type
  // ends the run with the name in the message, so callers can use the pointer without testing it
  // for null.
  template <class T>
  T* Get(const char* name) {
    T* control = form_->findChild<T*>(QLatin1String(name));
    if (!control) qFatal("no control %s", name);
    return control;
  }
  QPlainTextEdit* Editor() { return Get<QPlainTextEdit>("RichTextBox1"); }
  // Goes through the button's own click(), which does nothing on a disabled button. The object
  // name is enough, since every kind of button derives from QAbstractButton.
  void Click(const char* button) { Get<QAbstractButton>(button)->click(); }
  QString Text() { return Editor()->toPlainText(); }
  // Reads the whole widget back into a document and takes the colour at the first letter of the
  // first place where the word occurs. Text that was never coloured gives an empty optional, which
  // is why callers compare with an optional.
  std::optional<Color> ColorOf(std::u32string_view word) {
    const RichTextDocument content = gui::ReadDocument(*Editor()->document());
    const std::size_t at = content.Text().find(word);
    if (at == std::u32string::npos) qFatal("word not in the editor");
    return content.FormatAt(at).color;
  }
  // Drags `data` over the editor and drops it, as a file manager or another program does.
  void Drop(QMimeData* data) {
    // A scroll area such as QPlainTextEdit receives its drag and drop events through the viewport,
    // so sending them to the editor itself would miss the path a real drag takes.
    QWidget* target = Editor()->viewport();
    const QPointF at(10, 10);
    // The three events go out in the order of a real drag: enter, move, drop. They hold only a
    // pointer to the data, so it must live until the last one is sent, and the caller deletes it
    // afterwards.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
  }

  QString answer;
  QString chosen;
  QStringList messages;
  QStringList dialog_folders;
  QList<QUrl> opened;

 private:
  // Declared last and therefore destroyed first: while the form goes down, the strings and lists
  // that its callbacks use still exist.
  std::unique_ptr<gui::Form1> form_;
};

// Returns the full path, which is good only as long as the temporary folder lives. The bytes are
// written without text mode, so the CR LF in a test's literal reaches the file unchanged.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile file(path);
  // A short write counts as a failure too. Without the check a test would go on with half a file
  // and fail later in a place that says nothing about the cause.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    qFatal("cannot write %s", qPrintable(path));
  return path;
}

// The letters after '&' in the captions of a menu's items.
QString AccessKeys(const QMenu* menu) {
  // Lower case makes "&D" and "&d" the same key, as they are for the user.
  QString keys;
  for (const QAction* action : menu->actions()) {
    const QString text = action->text();
    const qsizetype at = text.indexOf(u'&');
    // The length test comes before the look at the next letter, so an '&' at the end of a caption
    // is passed over, and "&&" stands for a plain ampersand and gives no key. "&1 b.pas" adds "1",
    // a caption without '&' adds nothing.
    if (at >= 0 && at + 1 < text.size() && text[at + 1] != u'&') keys += text[at + 1].toLower();
  }
  return keys;
}

}  // namespace

// Qt Test runs the private slots in the order they stand here, and calls a slot ending in _data
// first to get the rows for its namesake. Each test has its own settings in memory and its own
// windows. What they share is the QApplication, with the translations installed at the start and
// with its palette.
class DesktopHabitsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the tests. The translations must be there before the first widget is made,
  // since captions are translated as a widget is built.
  void initTestCase() { QVERIFY(gui::InstallGermanTranslations(*qApp)); }

  void qtsOwnDialogsSpeakGerman() {
    // The box is not shown or executed; its standard buttons get their captions when they are
    // created, so they can be read at once.
    QMessageBox question(QMessageBox::Question, QStringLiteral("Tessaline"), QStringLiteral("?"),
                         QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(question.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
    QCOMPARE(question.button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    // Qt's own file dialog, as the window shows it without a desktop's native one.
    QFileDialog files(nullptr, QStringLiteral("Dateien"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    QCOMPARE(files.labelText(QFileDialog::Accept), QString::fromUtf8("&Öffnen"));
    QCOMPARE(files.labelText(QFileDialog::FileType), QStringLiteral("Dateien des Typs:"));
    // A default-constructed QLocale is the program's default locale, so this checks that the
    // installation switched that as well and not only the dialog texts.
    QCOMPARE(QLocale().language(), QLocale::German);
  }

  void codeStaysOnAWhitePageOnADarkTheme() {
    // The palette belongs to the application that later tests share, so it is kept here and put
    // back at the end.
    const QPalette before = QApplication::palette();
    // The constructor takes the button and the window colour and derives the other roles from
    // them. Base, Text and Window are then set outright, so that the values the checks rely on do
    // not depend on that derivation.
    QPalette dark(QColor(0x30, 0x30, 0x30), QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    QApplication::setPalette(dark);
    {
      // The inner block ends the window's life before the old palette returns, so the window lives
      // under the dark one from start to finish.
      platform::MemorySettings store;
      Window w(store);
      w.Editor()->setPlainText(QStringLiteral("Dim x"));
      w.Click("Command1");
      QCOMPARE(w.ColorOf(U"Dim"), std::optional<Color>(kBlue));
      const QPalette page = w.Editor()->palette();
      // Qt picks the group by the widget's state. With the colours fixed for Active alone, the
      // page would turn dark as soon as the window lost the focus or the editor was disabled.
      for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QCOMPARE(page.color(group, QPalette::Base), QColor(Qt::white));
        QCOMPARE(page.color(group, QPalette::Text), QColor(Qt::black));
      }
      // As it is drawn: a white page, and the uncoloured "x" in black.
      const QImage image = w.Editor()->viewport()->grab().toImage();
      // A point close to the bottom right corner, far from the five letters at the top left, so it
      // shows bare page.
      QCOMPARE(image.pixelColor(image.width() - 2, image.height() - 2), QColor(Qt::white));
      bool black = false;
      for (int y = 0; y < image.height() && !black; ++y) {
        for (int x = 0; x < image.width() && !black; ++x) {
          const QColor c = image.pixelColor(x, y);
          // Each channel must be below 0x50, not exactly zero, because smoothed letters are seldom
          // pure black. The blue of "Dim" has 0xFF in one channel and is not counted. The dark
          // theme's page, 0x20 in all three, would be, which is why the white corner is checked
          // first.
          black = c.red() < 0x50 && c.green() < 0x50 && c.blue() < 0x50;
        }
      }
      QVERIFY(black);
      // The rest of the window follows the theme.
      QCOMPARE(w.Get<QPushButton>("Command1")->palette().color(QPalette::Window), QColor(0x30, 0x30, 0x30));
    }
    QApplication::setPalette(before);
  }

  // One row for each export button, by object name. The plain literals fit the QString column
  // because QTestData converts a const char* when it is streamed in.
  void undoAfterAnExportBringsTheSourceBack_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("FONT fragment") << "Command2";
    QTest::newRow("Brisel") << "Command4";
    QTest::newRow("Spotlight") << "Command5";
    QTest::newRow("HTML document") << "Command9";
    QTest::newRow("XHTML document") << "Command10";
  }
  void undoAfterAnExportBringsTheSourceBack() {
    QFETCH(QString, button);
    QTemporaryDir dir;
    platform::MemorySettings store;
    // Command9 and Command10 write a file besides changing the editor. Pointing the output folder
    // at the temporary one keeps them out of the user's own folders.
    store.Write(key::kAusgabe.section, key::kAusgabe.key, dir.path().toStdString());
    Window w(store);
    // Needed for the two document buttons, which ask for a name and stop when the answer is empty.
    w.answer = QStringLiteral("Doku");
    w.Editor()->setPlainText(QStringLiteral("Dim a\nx = 1"));
    w.Click("Command1");
    // Taken after Command1, because the highlighted text is the state that Undo has to restore.
    const QString source = w.Text();
    // The temporary byte array lives until the end of the statement, so the pointer stays good for
    // the whole of Click.
    w.Click(button.toLatin1().constData());
    // Neither word occurs in the source, so finding one shows that the editor now holds markup.
    // Without this check an export that did nothing would pass the comparison after Undo.
    QVERIFY(w.Text().contains(QStringLiteral("FONT")) || w.Text().contains(QStringLiteral("span")));
    QVERIFY(w.messages.isEmpty());

    QTest::keyClick(w.Editor(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.Text(), source);
    QCOMPARE(w.ColorOf(U"Dim"), std::optional<Color>(kBlue));  // as it was, colours and all
    QTest::keyClick(w.Editor(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.Text(), source);  // one step: nothing older to take back
    // "Rückgängig" in the editor's menu does the same.
    QAction* undo = w.Get<QAction>("mKonUndo");
    // After the export has been taken back, the menu item has to be grey. The second export then
    // has to enable it again, which shows that the step is offered each time and not just once.
    QVERIFY(!undo->isEnabled());
    w.Click(button.toLatin1().constData());
    QVERIFY(undo->isEnabled());
    undo->trigger();
    QCOMPARE(w.Text(), source);
  }

  void aWrittenDocumentIsNamedInTheStatusBar() {
    QTemporaryDir dir;
    platform::MemorySettings store;
    store.Write(key::kAusgabe.section, key::kAusgabe.key, dir.path().toStdString());
    Window w(store);
    auto* label = w.Get<QLabel>("ExportWritten");
    auto* folder = w.Get<QToolButton>("OpenExportFolder");
    // isHidden() asks about the widget's own state, so it tells a control that was hidden on
    // purpose from one whose parent is simply not on the screen.
    QVERIFY(label->isHidden() && folder->isHidden());
    w.answer = QStringLiteral("Doku");
    w.Editor()->setPlainText(QStringLiteral("Dim a"));
    // No Command1 comes before it, so the export also has to work from text that has not been
    // highlighted.
    w.Click("Command10");
    // The file name is the answer to the prompt with ".htm" added: "Doku" gives "Doku.htm" in the
    // output folder.
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Doku.htm"));
    QVERIFY(QFile::exists(path));
    QVERIFY(label->isVisible() && folder->isVisible());
    QCOMPARE(label->text(), QStringLiteral("Erstellt: ") + path);
    folder->click();
    // The button opens the folder, not the document, and the address is a file URL built from the
    // absolute path.
    QCOMPARE(w.opened, QList<QUrl>{QUrl::fromLocalFile(QDir(dir.path()).absolutePath())});
  }

  void aDroppedFileOpensAndDroppedTextStaysText() {
    QTemporaryDir dir;
    const QString module = WriteFile(dir, QStringLiteral("Module1.bas"),
                                     "Attribute VB_Name = \"Module1\"\r\nDim a As String\r\n");
    platform::MemorySettings store;
    Window w(store);
    w.Editor()->setPlainText(QStringLiteral("old"));
    auto* file = new QMimeData;
    file->setUrls({QUrl::fromLocalFile(module)});
    // The address is offered as text too, so an editor that looked at the text first would insert
    // the file's URL instead of opening the file.
    file->setText(QUrl::fromLocalFile(module).toString());  // a file manager offers both
    w.Drop(file);
    delete file;
    // The line of five blanks comes from opening a file and not from the removed header: a.cs,
    // which has no header, gets the same line in a later test. The CR LF of the file reads as a
    // single line feed here, since that is how toPlainText() ends a line.
    QCOMPARE(w.Text(), QStringLiteral("     \nDim a As String\n"));  // header gone, highlighted
    // No highlight button was clicked, so opening a file by drop has to highlight it by itself.
    QVERIFY(w.form().Highlighted());
    QCOMPARE(w.ColorOf(U"Dim"), std::optional<Color>(kBlue));
    QCOMPARE(w.form().windowTitle(), QStringLiteral("Module1.bas -") + kTitle);

    // This time there is no URL, so the data is text to insert. Both lines are looked for because
    // the drop must add to the content and not replace it; where it lands is left open.
    auto* text = new QMimeData;
    text->setText(QStringLiteral("Const B = 2"));
    w.Drop(text);
    delete text;
    QVERIFY(w.Text().contains(QStringLiteral("Const B = 2")));
    QVERIFY(w.Text().contains(QStringLiteral("Dim a As String")));
  }

  void theWindowRemembersWhereItWasAndWhatWasOpen() {
    QTemporaryDir dir;
    const QString first = WriteFile(dir, QStringLiteral("a.cs"), "this.x = 1;\n");
    const QString second = WriteFile(dir, QStringLiteral("b.pas"), "begin end.\n");
    platform::MemorySettings store;
    {
      // The first window fills the store and is gone at the end of the block. What the second one
      // knows can therefore come only from the store.
      Window w(store);
      QCOMPARE(w.form().windowTitle(), kTitle);
      QCOMPARE(w.dialog_folders.size(), 0);
      w.chosen = first;
      w.Get<QAction>("mFile_1")->trigger();
      // With nothing remembered yet, the dialog starts in the home folder.
      QCOMPARE(w.dialog_folders, QStringList{QDir::homePath()});
      QCOMPARE(w.form().windowTitle(), QStringLiteral("a.cs -") + kTitle);
      // Opens the second file without the dialog, so the folder and the list of recent files have
      // to be kept on this path as well.
      w.form().OpenHandedOverFile(second);
      QCOMPARE(w.form().windowTitle(), QStringLiteral("b.pas -") + kTitle);
      // The odd size is unlikely to be a default, so finding it again in the second window means
      // that it was stored.
      w.form().setGeometry(60, 80, 1010, 790);
      w.form().close();
    }
    Window w(store);
    QCOMPARE(w.form().size(), QSize(1010, 790));
    // The open dialog starts where the last file came from.
    w.chosen.clear();
    // The choice is empty now, so no file comes back from the dialog, but the start folder has
    // been recorded before it returns.
    w.Get<QAction>("mFile_1")->trigger();
    QCOMPARE(w.dialog_folders, QStringList{dir.path()});
    // "Zuletzt geöffnet": the newest first; choosing one opens it.
    QMenu* recent = w.Get<QMenu>("mRecent");
    QCOMPARE(recent->title(), QString::fromUtf8("&Zuletzt geöffnet"));
    QStringList items;
    for (const QAction* a : recent->actions()) {
      // Entries that are in the menu but hidden do not count as part of the list the user sees.
      if (a->isVisible()) items << a->text();
    }
    QCOMPARE(items, (QStringList{QStringLiteral("&1 b.pas"), QStringLiteral("&2 a.cs")}));
    // Index 1 is the second entry, "&2 a.cs". It counts hidden actions too, so the visible files
    // have to stand at the front of the menu.
    recent->actions().at(1)->trigger();
    QCOMPARE(w.Text(), QStringLiteral("     \nthis.x = 1;\n"));
    // The schema follows the file's extension: b.pas was opened last, and .cs has to switch the
    // window to number 4.
    QCOMPARE(w.form().CurrentSchema(), 4);  // C#
    QCOMPARE(w.form().windowTitle(), QStringLiteral("a.cs -") + kTitle);
    // A cleared editor names no file.
    w.Click("Command3");
    QCOMPARE(w.form().windowTitle(), kTitle);
  }

  void shortcutsAndAccessKeys() {
    platform::MemorySettings store;
    Window w(store);
    // Open and Print are compared with Qt's standard keys for the platform, while Ctrl+Q and F1
    // are fixed combinations.
    QCOMPARE(w.Get<QAction>("mFile_1")->shortcut(), QKeySequence(QKeySequence::Open));
    QCOMPARE(w.Get<QAction>("mFilePrint")->shortcut(), QKeySequence(QKeySequence::Print));
    QCOMPARE(w.Get<QAction>("mFile_3")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QCOMPARE(w.Get<QAction>("mInfos_3")->shortcut(), QKeySequence(Qt::Key_F1));
    w.Editor()->setPlainText(QStringLiteral("Dim a"));
    QVERIFY(!w.form().Highlighted());
    w.form().activateWindow();
    // Qt delivers a shortcut only in the active window. Activation may arrive late, so the test
    // waits for it before it presses F5.
    QVERIFY(QTest::qWaitForWindowActive(&w.form()));
    QTest::keyClick(w.Editor(), Qt::Key_F5);
    QVERIFY(w.form().Highlighted());
    // In the menus that have captions of the program's own, an access key leads to one item
    // (the other captions are as they always were; Qt cycles through twins).
    for (const char* name : {"mFiles", "mRecent", "mKontext", "mHelp"}) {
      const QString keys = AccessKeys(w.Get<QMenu>(name));
      // Each key must occur once in its menu: letters "oqo" would fail at the first "o" with a
      // count of 2, and the message then names the menu and lists its keys.
      for (const QChar k : keys) QVERIFY2(keys.count(k) == 1, qPrintable(QLatin1String(name) + u' ' + keys));
    }
    // Asks for a drawn pixmap, because an icon object can exist although its image cannot be
    // loaded.
    QVERIFY(!w.form().windowIcon().pixmap(32).isNull());
  }

  void fontListAndSizeBox() {
    const QList<QFontDatabase::WritingSystem> latin{QFontDatabase::Latin, QFontDatabase::Greek};
    // The rule is fed with made-up descriptions instead of the fonts installed on the machine, so
    // the result is the same everywhere. Several rows differ in one point only: "Internal" has the
    // same writing systems as the accepted ones and is refused for being private.
    const struct {
      const char* family;
      bool is_private;
      QList<QFontDatabase::WritingSystem> systems;
      bool offered;
    } rows[] = {
        {"DejaVu Sans Mono", false, latin, true},
        {"Liberation Mono", false, {QFontDatabase::Latin}, true},
        {"cmr10", false, latin, false},         // TeX's own names
        {"msbm10", false, latin, false},
        {"D050000L [urw]", false, {QFontDatabase::Latin, QFontDatabase::Symbol}, false},  // dingbats
        {"OpenSymbol", false, {QFontDatabase::Symbol}, false},
        {"DejaVu Math TeX Gyre", false, {QFontDatabase::Latin}, false},
        {"TeX Gyre Termes", false, latin, true},  // a text font made for TeX is a text font
        {"Nimbus Mono PS [urw]", false, latin, true},
        {"Internal", true, latin, false},
    };
    for (const auto& r : rows) {
      QCOMPARE(gui::IsOfferedFontFamily(QString::fromUtf8(r.family), r.is_private, r.systems), r.offered);
    }
    // The foundry in square brackets goes together with the space before it; a name without
    // brackets comes back unchanged.
    QCOMPARE(gui::WithoutFoundry(QStringLiteral("Nimbus Mono PS [urw]")), QStringLiteral("Nimbus Mono PS"));
    QCOMPARE(gui::WithoutFoundry(QStringLiteral("Courier New")), QStringLiteral("Courier New"));
    platform::MemorySettings store;
    Window w(store);
    auto* fonts = w.Get<QComboBox>("Combo1");
    // An empty list would pass the loop below without testing anything.
    QVERIFY(fonts->count() > 0);
    QStringList listed;
    for (int i = 0; i < fonts->count(); ++i) listed << fonts->itemText(i);
    QCOMPARE(listed, gui::OfferedFontFamilies());
    // removeDuplicates() returns how many entries it dropped, so 0 means that each family is
    // listed once. That matters because two foundries' versions of a font have the same name once
    // the brackets are gone.
    QCOMPARE(listed.removeDuplicates(), 0);
    for (const QString& family : listed) QVERIFY2(!family.contains(u'['), qPrintable(family));

    // A size that is no number is refused where it can be seen; the size in force stays.
    auto* size = w.Get<QComboBox>("Combo2");
    size->setCurrentText(QStringLiteral("zehn"));
    // Setting the text from code does not send activated(), which Qt keeps for the user's own
    // choice, so the test sends it by hand.
    emit size->activated(size->currentIndex());
    QVERIFY2(w.form().statusBar()->currentMessage().contains(QString::fromUtf8("„zehn“ ist keine Schriftgröße")),
             qPrintable(w.form().statusBar()->currentMessage()));
    QCOMPARE(size->currentText(), QStringLiteral("10"));
    QCOMPARE(w.Editor()->font().pointSizeF(), 10.0);
    // The refused value must not reach the settings. An empty optional means that the key was not
    // written at all, not even with the old size.
    QVERIFY(!store.Read(key::kSize.section, key::kSize.key));
  }
};

// Supplies main() with a QApplication, which widgets need. The .moc file is included below because
// the Q_OBJECT class stands in this source file and not in a header.
QTEST_MAIN(DesktopHabitsTest)

#include "desktop_habits_test.moc"
