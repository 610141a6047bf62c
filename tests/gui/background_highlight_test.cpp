// The highlight command on a large module: it runs beside the event loop with its progress in
// the status bar, "Abbrechen" leaves the editor as it was, and the result is the one the
// synchronous path gives.

#include <QAbstractButton>
#include <QStatusBar>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>
#include <limits>
#include <memory>

#include "gui/editor_bridge.h"
#include "gui/form1.h"
#include "tessaline/platform/ini_settings.h"

using namespace tessaline;

namespace {

// About 1.5 MB of classic VB: keywords, strings, comments.
QString LargeModule() {
  const QString line = QStringLiteral(
      "Private Sub Work%1()\n  Dim s As String ' a comment\n  s = \"text\" & CStr(%1)\nEnd Sub\n");
  QString text;
  for (int i = 0; text.size() < 1'500'000; ++i) text += line.arg(i);
  return text;
}

class Window {
 public:
  Window() : form_(std::make_unique<gui::Form1>(store_)) { form_->show(); }
  gui::Form1& form() { return *form_; }
  QPlainTextEdit* Editor() { return Get<QPlainTextEdit>("RichTextBox1"); }
  QAbstractButton* Cancel() { return Get<QAbstractButton>("CancelHighlight"); }
  void Highlight() { Get<QAbstractButton>("Command1")->click(); }
  QString Message() { return form_->statusBar()->currentMessage(); }

 private:
  template <class T>
  T* Get(const char* name) {
    T* control = form_->findChild<T*>(QLatin1String(name));
    if (!control) qFatal("no control %s", name);
    return control;
  }
  platform::MemorySettings store_;
  std::unique_ptr<gui::Form1> form_;
};

constexpr int kWait = 120'000;  // generous: sanitizer builds are slow

}  // namespace

class BackgroundHighlightTest : public QObject {
  Q_OBJECT

 private slots:
  void RunsBesideTheEventLoopAndMatchesTheSynchronousResult() {
    const QString module = LargeModule();
    Window w;
    w.Editor()->setPlainText(module);
    // The click comes back while the engine works: the event loop is free meanwhile.
    w.Highlight();
    QVERIFY(w.form().HighlightRunning());
    QCOMPARE(w.Message(), QString::fromUtf8("Färbe den Text ein …"));
    QVERIFY(w.Cancel()->isVisible());
    QVERIFY(w.Editor()->isReadOnly());
    QVERIFY(w.Editor()->toPlainText() == module);
    bool timer_fired = false;
    QTimer::singleShot(0, [&] { timer_fired = true; });
    QTRY_VERIFY_WITH_TIMEOUT(!w.form().HighlightRunning(), kWait);
    QVERIFY(timer_fired);
    QVERIFY(w.form().Highlighted());
    QVERIFY(!w.Cancel()->isVisible());
    QVERIFY(!w.Editor()->isReadOnly());

    Window synchronous;
    synchronous.form().SetBackgroundHighlightSize(std::numeric_limits<std::size_t>::max());
    synchronous.Editor()->setPlainText(module);
    synchronous.Highlight();
    QVERIFY(!synchronous.form().HighlightRunning());
    QVERIFY(synchronous.form().Highlighted());

    const RichTextDocument background = gui::ReadDocument(*w.Editor()->document());
    const RichTextDocument expected = gui::ReadDocument(*synchronous.Editor()->document());
    QVERIFY(background.Text() == expected.Text());
    QCOMPARE(background.Length(), expected.Length());
    bool same_formats = true;
    for (std::size_t i = 0; i < expected.Length() && same_formats; ++i)
      same_formats = background.FormatAt(i) == expected.FormatAt(i);
    QVERIFY(same_formats);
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

  void ClosingTheWindowWaitsForTheWorker() {
    auto w = std::make_unique<Window>();
    w->Editor()->setPlainText(LargeModule());
    w->Highlight();
    QVERIFY(w->form().HighlightRunning());
    w.reset();  // no crash, no access to freed memory under the sanitizers
  }
};

QTEST_MAIN(BackgroundHighlightTest)
#include "background_highlight_test.moc"
