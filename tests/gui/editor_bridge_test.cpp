// The crossing between the engine's document and the editor widget: what is rendered reads
// back unchanged, formats made in the widget reach the document, positions map across.

#include "gui/editor_bridge.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QPlainTextEdit>
#include <QtTest>
#include <string>

#include "core/highlight_command.h"
#include "core/schema.h"
#include "tessaline/text_encoding.h"

using namespace tessaline;
using tessaline::gui::ReadDocument;
using tessaline::gui::RenderDocument;

namespace {

// Reads the raw bytes and leaves line ends and encoding to the library's decoder. The view is
// given its length, so a zero byte would not cut the text short, and it is used while the byte
// array still exists.
std::u32string ReadSource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
  const QByteArray bytes = file.readAll();
  return DecodeInputText(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// Writes the document into a fresh editor that is not shown and reads it back. The result is a
// document of its own and stays good after the editor is gone.
RichTextDocument RoundTrip(const RichTextDocument& document) {
  QPlainTextEdit editor;
  RenderDocument(document, editor);
  return ReadDocument(*editor.document());
}

}  // namespace

// Most tests build a document, send it through RoundTrip and compare both sides. The others start
// from one end: formats made with a cursor in the widget, or positions calculated from the
// document. No state is shared between the tests.
class EditorBridgeTest : public QObject {
  Q_OBJECT

 private slots:
  void highlightedSourcesRoundTrip_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("schema");
    // The macro has to be a string literal, since it is joined with the next literal at compile
    // time. The schema column holds names that SchemaByName must know, because its result is
    // dereferenced unchecked.
    const QString data = QStringLiteral(TESSALINE_TEST_DATA "/engine/");
    QTest::newRow("vb") << data + "vb/record_loader.bas"
                        << "vb";
    QTest::newRow("c") << data + "c/matrix.c"
                       << "c";
    QTest::newRow("csharp") << data + "csharp/greeter.cs"
                            << "csharp";
    QTest::newRow("delphi") << data + "delphi/shapes.pas"
                            << "delphi";
    QTest::newRow("perl") << data + "perl/count_words.pl"
                          << "perl";
    QTest::newRow("tsql") << data + "tsql/report.sql"
                          << "tsql";
  }

  // Every colour the highlighters set, the colour of line ends included, survives the widget.
  void highlightedSourcesRoundTrip() {
    QFETCH(QString, source);
    QFETCH(QString, schema);
    CSyntaxparser engine;
    RichTextDocument document, scratch;
    document.SetText(ReadSource(source));
    workbench::HighlightOptions options;
    // Both options are switched on so that the colours for strings and SQL are part of what has to
    // survive the trip.
    options.text_highlighting = true;
    options.sql_highlighting = true;
    workbench::RunHighlightCommand(engine, document, scratch,
                                   *workbench::SchemaByName(schema.toStdString()), options);

    const RichTextDocument back = RoundTrip(document);
    QVERIFY(back.Text() == document.Text());
    // The RTF carries the formats as well as the text, so one comparison covers every run of the
    // document.
    QCOMPARE(back.Rtf(), document.Rtf());
  }

  void stylesUncolouredTextAndWideCharactersRoundTrip() {
    RichTextDocument document;
    document.SetText(U"plain \U0001F600 B\u00F6ld\r\nit and under\r\n\r\nend");
    // Positions count code points, with CR and LF as one each: the emoji is 6, "B" is 8, "d" is
    // 11, CR is 12 and LF is 13. Five characters from 8 therefore end with the CR.
    document.SetBold(8, 5, true);          // "Böld" and its line end
    document.ColorRange(11, 4, 0x0000C0);  // across a line end into the next line
    document.SetItalic(15, 2, true);
    document.SetUnderline(22, 5, true);
    const RichTextDocument back = RoundTrip(document);
    QVERIFY(back.Text() == document.Text());
    for (std::size_t i = 0; i < document.Length(); ++i) {
      // Compared character by character as well, because a failure then names the position, which
      // a difference between two long RTF strings does not.
      QVERIFY2(back.FormatAt(i) == document.FormatAt(i), qPrintable(QString::number(i)));
    }
    QVERIFY(!back.FormatAt(0).color);  // never coloured stays without a colour
    QCOMPARE(back.Rtf(), document.Rtf());
  }

  // What the user does in the widget: bold through a cursor, a soft line break.
  void widgetFormatsReachTheDocument() {
    QPlainTextEdit editor;
    editor.setPlainText(QStringLiteral("alpha beta\ngamma"));
    QTextCursor cursor(editor.document());
    cursor.setPosition(6);
    // Keeping the anchor at 6 selects the characters 6 to 9, "beta", so 5 and 10 lie just outside
    // the bold run.
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(bold);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString(QChar::LineSeparator) + QStringLiteral("delta"));

    const RichTextDocument document = ReadDocument(*editor.document());
    // The block break and the soft line break both have to arrive as CR LF; a reader that passed
    // U+2028 through would fail here.
    QVERIFY(document.Text() == U"alpha beta\r\ngamma\r\ndelta");
    QVERIFY(!document.FormatAt(5).bold);
    QVERIFY(document.FormatAt(6).bold && document.FormatAt(9).bold);
    // Position 12 is the "g" of "gamma": ten characters in the first line, then CR at 10 and LF at
    // 11.
    QVERIFY(!document.FormatAt(12).bold);
    QVERIFY(document.Rtf().find("\\b beta\\b0 ") != std::string::npos);
  }

  void positionsAndCaretMapAcross() {
    RichTextDocument document;
    document.SetText(U"ab\r\n\U0001F600c\r\nd");
    QCOMPARE(gui::WidgetPosition(document, 0), 0);
    QCOMPARE(gui::WidgetPosition(document, 4), 3);  // CR LF is one block separator
    QCOMPARE(gui::WidgetPosition(document, 5), 5);  // the emoji is two UTF-16 units
    // Position 9 is the end of the text. Two line feeds drop out and the emoji adds one unit, so 9
    // - 2 + 1 = 8.
    QCOMPARE(gui::WidgetPosition(document, 9), 8);
    document.SetCaret(8);
    QPlainTextEdit editor;
    RenderDocument(document, editor);
    // The same sum for the caret in front of "d": 8 - 2 + 1 = 7.
    QCOMPARE(editor.textCursor().position(), 7);
    QCOMPARE(editor.textCursor().block().text(), QStringLiteral("d"));
  }

  // A rendering replaces the content as one change that cannot be undone into a half state.
  void renderingIsNoUndoStep() {
    QPlainTextEdit editor;
    editor.setPlainText(QStringLiteral("typed"));
    RichTextDocument document;
    document.SetText(U"rendered");
    RenderDocument(document, editor);
    // Undo must bring back neither "typed" nor an empty or half-filled page.
    editor.undo();
    QCOMPARE(editor.toPlainText(), QStringLiteral("rendered"));
    // Undo has to stay switched on after the rendering, or the user's next typing could not be
    // taken back.
    QVERIFY(editor.isUndoRedoEnabled());
  }

  void megabyteRendersAndReadsBack() {
    const std::u32string module =
        ReadSource(QStringLiteral(TESSALINE_TEST_DATA "/engine/vb/record_loader.bas"));
    std::u32string text;
    while (text.size() < 1'000'000) text += module;
    CSyntaxparser engine;
    // The limit is raised to the number of characters, so that the token count of so long a text
    // does not end the highlighting early.
    engine.SetMaxTokens(text.size());
    RichTextDocument document, scratch;
    document.SetText(text);
    workbench::RunHighlightCommand(engine, document, scratch, *workbench::SchemaByName("vb"), {});

    QPlainTextEdit editor;
    QElapsedTimer timer;
    timer.start();
    RenderDocument(document, editor);
    // restart() returns the time so far and begins again at zero, so the reading time does not
    // include the rendering.
    const qint64 render_ms = timer.restart();
    const RichTextDocument back = ReadDocument(*editor.document());
    const qint64 read_ms = timer.elapsed();
    // The times are printed and not checked, since they depend on the machine. What can fail is
    // the comparison of the content.
    qInfo("%zu characters: render %lld ms, read %lld ms", document.Length(), render_ms, read_ms);
    QCOMPARE(back.Rtf(), document.Rtf());
  }
};

QTEST_MAIN(EditorBridgeTest)
#include "editor_bridge_test.moc"
