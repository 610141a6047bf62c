// The highlight command on a large text: the engine runs on a thread of its own, the document
// is built into the widget on the UI thread afterwards, in one pass.

#include <QShortcut>
#include <QString>
#include <QPlainTextEdit>
#include <QThread>
#include <QToolButton>

#include "gui/editor_bridge.h"
#include "gui/form1_private.h"
#include "gui/rich_text_box.h"
#include "tessaline/engine_error.h"

namespace tessaline::gui {

namespace {

void CopyEngineSettings(const CSyntaxparser& from, CSyntaxparser& to) {
  to.SetSyntax(from.Syntax());
  to.SetSQLHighlighting(from.SQLHighlighting());
  to.SetTextHighlighting(from.TextHighlighting());
  to.SetColorKeyword(from.ColorKeyword());
  to.SetColorComment(from.ColorComment());
  to.SetColorNormal(from.ColorNormal());
  to.SetColorString(from.ColorString());
  to.SetColorSQL(from.ColorSQL());
  to.SetMaxTokens(from.MaxTokens());
  to.SetCopiesToSecondDocument(from.CopiesToSecondDocument());
}

}  // namespace

Form1::Private::~Private() {
  if (background_thread) {  // it works on `background`
    background_thread->wait();
    delete background_thread;
  }
}

void Form1::Private::HighlightInBackground(RichTextDocument content,
                                           const workbench::Schema& schema,
                                           const workbench::HighlightOptions& options) {
  background = std::make_unique<BackgroundHighlight>();
  BackgroundHighlight* run = background.get();
  CopyEngineSettings(engine, run->engine);
  run->content = std::move(content);
  run->scratch = RichTextDocument();
  run->schema = schema;
  run->options = options;
  if (options.beautyfier) {
    run->beautyfier.SetIndentWidth(options.beautyfier->IndentWidth());
    run->beautyfier.SetIndentMode(options.beautyfier->IndentMode());
    run->options.beautyfier = &run->beautyfier;
  }

  run->was_read_only = editor->isReadOnly();
  editor->setReadOnly(true);  // what is typed meanwhile would be lost with the result
  q->statusBar()->showMessage(QString::fromUtf8("Färbe den Text ein …"));
  cancel_button->show();
  cancel_key->setEnabled(true);

  background_thread = QThread::create([run] {
    try {
      workbench::RunHighlightCommand(run->engine, run->content, run->scratch, run->schema,
                                     run->options);
      run->done = true;
    } catch (const EngineError&) {
    } catch (const std::bad_alloc&) {
    }
  });
  QObject::connect(background_thread, &QThread::finished, q, [this] { FinishBackgroundHighlight(); });
  background_thread->start();
}

void Form1::Private::FinishBackgroundHighlight() {
  background_thread->wait();
  delete background_thread;
  background_thread = nullptr;
  if (background->cancelled) {  // the window was given back when it was cancelled
    background.reset();
    return;
  }
  EndBackgroundHighlight();
  std::unique_ptr<BackgroundHighlight> run = std::move(background);
  if (run->done) {
    q->statusBar()->clearMessage();
  } else {
    q->statusBar()->showMessage(QString::fromUtf8("Der Text lässt sich nicht einfärben."), 5000);
  }
  RenderDocument(run->content, *editor);
  RenderDocument(run->scratch, *scratch_box);
  highlighted = run->done;
  UpdateStyleButtons();
}

void Form1::Private::CancelBackgroundHighlight() {
  if (!background || background->cancelled) return;
  // The engine cannot stop midway: its result is dropped when it ends.
  background->cancelled = true;
  EndBackgroundHighlight();
  q->statusBar()->showMessage(QString::fromUtf8("Einfärben abgebrochen"), 3000);
}

void Form1::Private::EndBackgroundHighlight() {
  cancel_button->hide();
  cancel_key->setEnabled(false);
  editor->setReadOnly(background->was_read_only);
  is_highlighting = false;
}

}  // namespace tessaline::gui
