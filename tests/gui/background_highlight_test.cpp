// The highlight command and the exports on a large module: they run beside the event loop
// with their progress in the status bar, "Abbrechen" leaves the editor as it was, the result is
// the one the synchronous path gives, one undo after an export brings the source back, and the
// window may close while a step runs.

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <limits>
#include <memory>

#include "core/workbench_settings.h"
#include "gui/editor_bridge.h"
#include "gui/form1.h"
#include "tessaline/platform/ini_settings.h"

using namespace tessaline;
namespace key = tessaline::workbench::settings;

namespace {

// About 1.5 MB of classic VB: keywords, strings, comments.
QString LargeModule() {
  const QString line = QStringLiteral(
      "Private Sub Work%1()\n  Dim s As String ' a comment\n  s = \"text\" & CStr(%1)\nEnd Sub\n");
  QString text;
  for (int i = 0; text.size() < 1'500'000; ++i) text += line.arg(i);
  return text;
}

// A few kilobytes: with the size limit set below it, the threaded path in a fraction of the time.
QString SmallModule() {
  QString text;
  for (int i = 0; i < 60; ++i) {
    text += QStringLiteral("Sub A%1()\n  MsgBox \"Grüße\" ' done\n  x = 1\nEnd Sub\n").arg(i);
  }
  return text;
}

class Window {
 public:
  explicit Window(std::size_t background_size = std::size_t{1} << 20) {
    store_.Write(key::kAusgabe.section, key::kAusgabe.key, (folder_.path() + u'/').toStdString());
    form_ = std::make_unique<gui::Form1>(store_);
    form_->SetBackgroundHighlightSize(background_size);
    form_->SetInputBox([](QWidget*, const QString&, const QString&, const QString&) {
      return QStringLiteral("Doku");
    });
    form_->SetMessageBox([this](QWidget*, const QString& text, const QString&) { messages << text; });
    form_->show();
  }
  gui::Form1& form() { return *form_; }
  QPlainTextEdit* Editor() { return Get<QPlainTextEdit>("RichTextBox1"); }
  QAbstractButton* Cancel() { return Get<QAbstractButton>("CancelHighlight"); }
  QProgressBar* Progress() { return Get<QProgressBar>("BackgroundProgress"); }
  void Click(const char* name) { Get<QAbstractButton>(name)->click(); }
  void Highlight() { Click("Command1"); }
  QString Message() { return form_->statusBar()->currentMessage(); }
  RichTextDocument Shown() { return gui::ReadDocument(*Editor()->document()); }
  QString WrittenFile() {
    QFile file(QDir(folder_.path()).filePath(QStringLiteral("Doku.htm")));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
  }
  template <class T>
  T* Get(const char* name) {
    T* control = form_->findChild<T*>(QLatin1String(name));
    if (!control) qFatal("no control %s", name);
    return control;
  }
  QStringList messages;

 private:
  QTemporaryDir folder_;
  platform::MemorySettings store_;
  std::unique_ptr<gui::Form1> form_;
};

constexpr int kWait = 120'000;  // generous: sanitizer builds are slow

bool SameDocument(const RichTextDocument& a, const RichTextDocument& b) {
  if (a.Text() != b.Text() || a.Length() != b.Length()) return false;
  for (std::size_t i = 0; i < a.Length(); ++i) {
    if (!(a.FormatAt(i) == b.FormatAt(i))) return false;
  }
  return true;
}

}  // namespace

class BackgroundHighlightTest : public QObject {
  Q_OBJECT

 private slots:
  void RunsBesideTheEventLoopAndMatchesTheSynchronousResult() {
    const QString module = LargeModule();
    Window w;
    w.Editor()->setPlainText(module);
    // The click comes back while the text is read and coloured: the event loop is free.
    w.Highlight();
    QVERIFY(w.form().HighlightRunning());
    QCOMPARE(w.Message(), QString::fromUtf8("Färbe den Text ein …"));
    QVERIFY(w.Cancel()->isVisible());
    QVERIFY(w.Progress()->isVisible());
    QVERIFY(w.Editor()->isReadOnly());
    QVERIFY(w.Editor()->toPlainText() == module);
    bool timer_fired = false;
    QTimer::singleShot(0, [&] { timer_fired = true; });
    QTRY_VERIFY_WITH_TIMEOUT(!w.form().HighlightRunning(), kWait);
    QVERIFY(timer_fired);
    QVERIFY(w.form().Highlighted());
    QVERIFY(!w.Cancel()->isVisible());
    QVERIFY(!w.Progress()->isVisible());
    QVERIFY(!w.Editor()->isReadOnly());

    Window synchronous(std::numeric_limits<std::size_t>::max());
    synchronous.Editor()->setPlainText(module);
    synchronous.Highlight();
    QVERIFY(!synchronous.form().HighlightRunning());
    QVERIFY(synchronous.form().Highlighted());
    QVERIFY(SameDocument(w.Shown(), synchronous.Shown()));
  }

  void CancellingKeepsTheOldText_data() {
    QTest::addColumn<bool>("by_key");
    QTest::newRow("Abbrechen") << false;
    QTest::newRow("Escape") << true;
  }
  void CancellingKeepsTheOldText() {
    QFETCH(bool, by_key);
    const QString module = LargeModule();
    Window w;
    w.Editor()->setPlainText(module);
    w.form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.form()));
    w.Highlight();
    QVERIFY(w.form().HighlightRunning());
    if (by_key) {
      QTest::keyClick(w.Editor(), Qt::Key_Escape);
    } else {
      w.Cancel()->click();
    }
    QCOMPARE(w.Message(), QString::fromUtf8("Einfärben abgebrochen"));
    QVERIFY(!w.Cancel()->isVisible());
    QVERIFY(!w.Editor()->isReadOnly());
    QTRY_VERIFY_WITH_TIMEOUT(!w.form().HighlightRunning(), kWait);
    QVERIFY(!w.form().Highlighted());
    QVERIFY(w.Editor()->toPlainText() == module);
  }

  // Cancelled once the engine runs: the worker's build of the documents stops, and the
  // editor still shows the text as it was.
  void CancellingOnTheWorkerKeepsTheOldText() {
    const QString module = LargeModule();
    Window w;
    w.Editor()->setPlainText(module);
    w.Highlight();
    QTRY_VERIFY_WITH_TIMEOUT(w.Progress()->value() >= 20, kWait);  // the text is read
    w.Cancel()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!w.form().HighlightRunning(), kWait);
    QVERIFY(w.Editor()->toPlainText() == module);
    QVERIFY(!w.form().Highlighted());
  }

  void TextPutInMeanwhileWinsOverTheResult() {
    Window w;
    w.Editor()->setPlainText(LargeModule());
    w.Highlight();
    const QString typed = QStringLiteral("Dim x As Integer");
    w.Editor()->setPlainText(typed);
    QTRY_VERIFY_WITH_TIMEOUT(!w.form().HighlightRunning(), kWait);
    QCOMPARE(w.Editor()->toPlainText(), typed);
    QVERIFY(!w.form().Highlighted());
  }

  void ClosingTheWindowWaitsForTheWorker_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("highlight") << "Command1";
    QTest::newRow("export") << "Command2";
  }
  void ClosingTheWindowWaitsForTheWorker() {
    QFETCH(QString, button);
    auto w = std::make_unique<Window>(1000);
    w->Editor()->setPlainText(LargeModule());
    w->Click(button.toLatin1().constData());
    QVERIFY(w->form().HighlightRunning());
    QTRY_VERIFY_WITH_TIMEOUT(w->Progress()->value() >= 20, kWait);  // on the worker by now
    w.reset();  // no crash, no access to freed memory under the sanitizers
  }

  // Every export on the threaded path gives what the synchronous path gives, and one undo
  // brings back the coloured source, formats and all.
  void ExportsBesideTheEventLoopMatchTheSynchronousResult_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("FONT fragment") << "Command2";
    QTest::newRow("Brisel") << "Command4";
    QTest::newRow("Spotlight") << "Command5";
    QTest::newRow("HTML document") << "Command9";
    QTest::newRow("XHTML document") << "Command10";
  }
  void ExportsBesideTheEventLoopMatchTheSynchronousResult() {
    QFETCH(QString, button);
    const QByteArray name = button.toLatin1();
    const QString module = SmallModule();
    Window w(1000);
    w.Editor()->setPlainText(module);
    w.Highlight();
    QTRY_VERIFY_WITH_TIMEOUT(!w.form().HighlightRunning(), kWait);
    const RichTextDocument source = w.Shown();
    w.Click(name.constData());
    QVERIFY(w.form().HighlightRunning());
    QCOMPARE(w.Message(), QString::fromUtf8("Wandle den Text um …"));
    QVERIFY(w.Editor()->isReadOnly());
    QTRY_VERIFY_WITH_TIMEOUT(!w.form().HighlightRunning(), kWait);
    QVERIFY(w.messages.isEmpty());

    Window synchronous(std::numeric_limits<std::size_t>::max());
    synchronous.Editor()->setPlainText(module);
    synchronous.Highlight();
    synchronous.Click(name.constData());
    QVERIFY(SameDocument(w.Shown(), synchronous.Shown()));
    QCOMPARE(w.WrittenFile(), synchronous.WrittenFile());

    QTest::keyClick(w.Editor(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(SameDocument(w.Shown(), source));
    QVERIFY(!w.Get<QAction>("mKonUndo")->isEnabled());
    // Redo brings the export's text back, and undo the source again.
    QTest::keyClick(w.Editor(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(SameDocument(w.Shown(), synchronous.Shown()));
    QTest::keyClick(w.Editor(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(SameDocument(w.Shown(), source));
  }

  void CancellingAnExportKeepsTheText() {
    Window w(1000);
    w.Editor()->setPlainText(SmallModule());
    w.Highlight();
    QTRY_VERIFY_WITH_TIMEOUT(!w.form().HighlightRunning(), kWait);
    const RichTextDocument source = w.Shown();
    w.Click("Command2");
    w.Cancel()->click();
    QCOMPARE(w.Message(), QString::fromUtf8("Umwandeln abgebrochen"));
    QTRY_VERIFY_WITH_TIMEOUT(!w.form().HighlightRunning(), kWait);
    QVERIFY(SameDocument(w.Shown(), source));
    QVERIFY(w.form().Highlighted());
  }

  // A large file is read and shown beside the event loop, then highlighted by its extension;
  // the result is the one the synchronous path gives. Cancelled, the old text stays; a file
  // that is no text is refused as on the synchronous path.
  void OpeningALargeFile() {
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
      QFile file(QDir(dir.path()).filePath(name));
      file.open(QIODevice::WriteOnly);
      file.write(bytes);
      return file.fileName();
    };
    const QString module = write(QStringLiteral("Module1.bas"), SmallModule().toUtf8());
    Window w(1000);
    w.form().OpenHandedOverFile(module);
    QVERIFY(w.form().HighlightRunning());
    QCOMPARE(w.Message(), QString::fromUtf8("Öffne die Datei …"));
    QTRY_VERIFY_WITH_TIMEOUT(!w.form().HighlightRunning(), kWait);
    QVERIFY(w.form().Highlighted());
    Window synchronous(std::numeric_limits<std::size_t>::max());
    synchronous.form().OpenHandedOverFile(module);
    QVERIFY(synchronous.form().Highlighted());
    QVERIFY(SameDocument(w.Shown(), synchronous.Shown()));

    const RichTextDocument before = w.Shown();
    w.form().OpenHandedOverFile(module);
    w.Cancel()->click();
    QCOMPARE(w.Message(), QString::fromUtf8("Öffnen abgebrochen"));
    QTRY_VERIFY_WITH_TIMEOUT(!w.form().HighlightRunning(), kWait);
    QVERIFY(SameDocument(w.Shown(), before));

    // Larger than the first screen shown while the whole is built: the whole comes after it.
    const QString large = write(QStringLiteral("Large.bas"), LargeModule().left(200'000).toUtf8());
    w.form().OpenHandedOverFile(large);
    QTRY_VERIFY_WITH_TIMEOUT(!w.form().HighlightRunning(), kWait);
    synchronous.form().OpenHandedOverFile(large);
    QVERIFY(SameDocument(w.Shown(), synchronous.Shown()));
    w.Get<QAction>("mKonUndo")->trigger();  // the first screen's swap left nothing to undo
    QVERIFY(SameDocument(w.Shown(), synchronous.Shown()));
    w.form().OpenHandedOverFile(module);
    QTRY_VERIFY_WITH_TIMEOUT(!w.form().HighlightRunning(), kWait);

    QByteArray binary(4000, 'a');
    binary[10] = '\0';
    const QString data = write(QStringLiteral("data.bas"), binary);
    w.form().OpenHandedOverFile(data);
    QTRY_VERIFY_WITH_TIMEOUT(!w.form().HighlightRunning(), kWait);
    synchronous.form().OpenHandedOverFile(data);
    QCOMPARE(w.Message(), synchronous.Message());
    QVERIFY(w.Message().contains(QStringLiteral("Binärdatei")));
    QVERIFY(SameDocument(w.Shown(), before));
  }

  // Edits made to the export's text are undone first, then the source comes back.
  void UndoTakesBackEditsBeforeTheExport() {
    Window w;
    w.Editor()->setPlainText(QStringLiteral("Dim a\nx = 1"));
    w.Highlight();
    const RichTextDocument source = w.Shown();
    w.Click("Command2");
    const QString html = w.Editor()->toPlainText();
    QTest::keyClicks(w.Editor(), QStringLiteral("zz"));
    QVERIFY(w.Editor()->toPlainText() != html);
    w.Get<QAction>("mKonUndo")->trigger();
    QCOMPARE(w.Editor()->toPlainText(), html);
    QVERIFY(w.Get<QAction>("mKonUndo")->isEnabled());
    w.Get<QAction>("mKonUndo")->trigger();
    QVERIFY(SameDocument(w.Shown(), source));
    // Once the source is edited, redo has nothing to bring back.
    QTest::keyClicks(w.Editor(), QStringLiteral("y"));
    const QString edited = w.Editor()->toPlainText();
    QTest::keyClick(w.Editor(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(w.Editor(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(w.Editor(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.Editor()->toPlainText(), edited);
    // A text put in otherwise starts afresh: nothing to bring back.
    w.Click("Command2");
    w.Editor()->setPlainText(QStringLiteral("neu"));
    QTest::keyClick(w.Editor(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.Editor()->toPlainText(), QStringLiteral("neu"));
  }
};

QTEST_MAIN(BackgroundHighlightTest)
#include "background_highlight_test.moc"
