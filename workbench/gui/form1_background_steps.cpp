// The highlight, the exports and opening a file on a large text, beside the event loop: the
// editor is read a slice per turn (only the UI thread may touch the widget's document), then
// the engine (or the file's reading) runs and the documents to show are built on a thread of
// its own; the UI only hands them to the widgets.

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QShortcut>
#include <QString>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <string>
#include <vector>

#include "gui/editor_bridge.h"
#include "gui/form1_private.h"
#include "gui/rich_text_box.h"
#include "tessaline/engine_error.h"

namespace tessaline::gui {

namespace {

// Characters read from the editor per event-loop turn: a few milliseconds' work.
constexpr std::size_t kReadSlice = std::size_t{1} << 18;
// The share of the bar that reading the editor and the engine take; building the documents
// takes the rest.
constexpr int kReadPercent = 20;
constexpr int kEnginePercent = 35;
// An opened file's first lines shown while the whole is built: more than a screen, quick.
constexpr std::size_t kPreviewCharacters = std::size_t{1} << 16;

template <class Run>
void BuildPreview(Run& run) {
  const std::u32string& text = run.content.Text();
  std::size_t end = text.rfind(U"\r\n", kPreviewCharacters);
  if (end == std::u32string::npos) end = kPreviewCharacters;
  std::vector<CharFormat> formats;
  formats.reserve(end);
  for (std::size_t i = 0; i < end; ++i) formats.push_back(run.content.FormatAt(i));
  RichTextDocument first;
  first.Assign(text.substr(0, end), std::move(formats));
  run.preview = BuildDocument(first, run.editor_look);
  run.preview->moveToThread(run.ui_thread);
}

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

// On the worker: both documents as the widgets will show them, handed to the UI thread.
template <class Run>
void BuildShownDocuments(Run& run, bool with_scratch) {
  const std::size_t total = std::max<std::size_t>(run.content.Length() + run.scratch.Length(), 1);
  std::size_t before = 0;
  const print::InsertProgress keep_going = [&run, &before, total](std::size_t done) {
    run.percent = kEnginePercent +
                  static_cast<int>(static_cast<double>(before + done) / static_cast<double>(total) *
                                   (100 - kEnginePercent));
    return !run.stop.load();
  };
  run.shown = BuildDocument(run.content, run.editor_look, keep_going);
  if (!run.shown) return;
  if (with_scratch) {
    before = run.content.Length();
    run.scratch_shown = BuildDocument(run.scratch, run.scratch_look, keep_going);
    if (!run.scratch_shown) {
      run.shown.reset();
      return;
    }
    run.scratch_shown->moveToThread(run.ui_thread);
  }
  run.caret = WidgetPosition(run.content, run.content.Caret());
  // Objects that the UI thread deletes and hands to its widgets must live in it.
  run.shown->moveToThread(run.ui_thread);
}

}  // namespace

Form1::Private::~Private() {
  if (background_thread) {  // it works on `background`
    if (background) background->stop = true;
    background_thread->wait();
    delete background_thread;
  }
}

bool Form1::Private::BackgroundStepRunning() const { return background || reading; }

void Form1::Private::BeginBackgroundStep(BackgroundStep step) {
  const char* running = "Färbe den Text ein …";
  const char* cancelled = "Einfärben abgebrochen";
  if (step == BackgroundStep::Export) {
    running = "Wandle den Text um …";
    cancelled = "Umwandeln abgebrochen";
  } else if (step == BackgroundStep::Open) {
    running = "Öffne die Datei …";
    cancelled = "Öffnen abgebrochen";
  }
  step_cancelled = QString::fromUtf8(cancelled);
  step_was_read_only = editor->isReadOnly();
  editor->setReadOnly(true);  // what is typed meanwhile would be lost with the result
  q->statusBar()->showMessage(QString::fromUtf8(running));
  cancel_button->show();
  cancel_key->setEnabled(true);
  ShowBackgroundProgress(0);
  progress->show();
}

void Form1::Private::EndBackgroundStep() {
  cancel_button->hide();
  cancel_key->setEnabled(false);
  progress->hide();
  progress_timer->stop();
  read_timer->stop();
  editor->setReadOnly(step_was_read_only);
  is_highlighting = false;
}

void Form1::Private::ShowBackgroundProgress(int percent) { progress->setValue(percent); }

void Form1::Private::ReadEditorInBackground(BackgroundStep step,
                                             std::function<void(RichTextDocument)> then) {
  reading = std::make_unique<BackgroundRead>();
  reading->document = editor->document();
  reading->reader = std::make_unique<DocumentReader>(*editor->document());
  reading->then = std::move(then);
  BeginBackgroundStep(step);
  read_timer->start();
}

void Form1::Private::ReadSomeOfEditor() {
  if (!reading) return;
  if (reading->document != editor->document()) {  // another document came meanwhile
    CancelBackgroundStep();
    return;
  }
  if (!reading->reader->ReadSome(kReadSlice)) {
    ShowBackgroundProgress(static_cast<int>(reading->reader->Fraction() * kReadPercent));
    read_timer->start();
    return;
  }
  std::unique_ptr<BackgroundRead> done = std::move(reading);
  EndBackgroundStep();
  done->then(done->reader->Take());
}

void Form1::Private::HighlightInBackground(RichTextDocument content,
                                           const workbench::Schema& schema,
                                           const workbench::HighlightOptions& options) {
  RunInBackground(
      std::move(content),
      [schema, options](BackgroundRun& run) {
        workbench::HighlightOptions own = options;
        if (own.beautyfier) own.beautyfier = &run.beautyfier;
        workbench::RunHighlightCommand(run.engine, run.content, run.scratch, schema, own);
      },
      BackgroundStep::Highlight);
}

void Form1::Private::RunInBackground(RichTextDocument content,
                                     std::function<void(BackgroundRun&)> work,
                                     BackgroundStep step,
                                     std::function<void(bool done, RichTextDocument& content)> after) {
  background = std::make_unique<BackgroundRun>();
  BackgroundRun* run = background.get();
  CopyEngineSettings(engine, run->engine);
  run->beautyfier.SetIndentWidth(beautyfier.IndentWidth());
  run->beautyfier.SetIndentMode(beautyfier.IndentMode());
  run->content = std::move(content);
  run->scratch = RichTextDocument();
  run->work = std::move(work);
  run->step = step;
  run->after = std::move(after);
  run->editor_look = LookOf(*editor);
  run->scratch_look = LookOf(*scratch_box);
  run->ui_thread = QCoreApplication::instance()->thread();
  run->percent = kReadPercent;

  BeginBackgroundStep(step);
  is_highlighting = true;
  ShowBackgroundProgress(kReadPercent);
  progress_timer->start();

  background_thread = QThread::create([this, run] {
    try {
      run->work(*run);
      run->done = true;
    } catch (const std::exception&) {  // the engine's errors, and no memory
    }
    run->percent = kEnginePercent;
    const bool opening = run->step == BackgroundStep::Open;
    if (opening && !run->done) return;  // nothing to show
    try {
      if (opening && !run->stop && run->content.Length() > kPreviewCharacters) {
        BuildPreview(*run);
        // The worker leaves the preview alone from now on.
        QMetaObject::invokeMethod(&handlers, [this] { ShowPreview(); }, Qt::QueuedConnection);
      }
    } catch (const std::bad_alloc&) {
    }
    try {
      if (!run->stop) BuildShownDocuments(*run, !opening);
    } catch (const std::bad_alloc&) {
      run->shown.reset();
      run->scratch_shown.reset();
    }
  });
  QObject::connect(background_thread, &QThread::finished, &handlers,
                   [this] { FinishBackgroundStep(); });
  background_thread->start();
}

void Form1::Private::ShowPreview() {
  if (!background || background->cancelled || !background->preview) return;
  showing_preview = true;
  editor->ReplaceDocumentUndoably(std::move(background->preview), 0);
  showing_preview = false;
  background->preview_shown = true;
}

void Form1::Private::FinishBackgroundStep() {
  background_thread->wait();
  delete background_thread;
  background_thread = nullptr;
  if (background->cancelled) {  // the window was given back when it was cancelled
    background.reset();
    return;
  }
  EndBackgroundStep();
  std::unique_ptr<BackgroundRun> run = std::move(background);
  q->statusBar()->clearMessage();
  if (run->step == BackgroundStep::Open) {  // the text as read, plain; the caller goes on
    const bool opened = run->done && run->shown;
    if (opened) {
      // Where the preview was scrolled to, the whole text stays (the view scrolls by lines).
      const int scrolled = editor->verticalScrollBar()->value();
      ShowDocument(std::move(run->shown), run->caret, *editor);
      if (run->preview_shown) editor->verticalScrollBar()->setValue(scrolled);
    } else if (run->preview_shown) {
      editor->RestoreReplacedDocument();
    }
    if (run->after) run->after(opened, run->content);
    return;
  }
  const bool exporting = run->step == BackgroundStep::Export;
  const QString failed = QString::fromUtf8(exporting ? "Der Text lässt sich nicht umwandeln."
                                                     : "Der Text lässt sich nicht einfärben.");
  if (!run->shown) {  // no memory for the documents to show: the text stays as it was
    q->statusBar()->showMessage(failed, 5000);
    UpdateStyleButtons();
    return;
  }
  if (exporting) {
    editor->ReplaceDocumentUndoably(std::move(run->shown), run->caret);
  } else {
    ShowDocument(std::move(run->shown), run->caret, *editor);
    highlighted = run->done;
  }
  ShowDocument(std::move(run->scratch_shown), 0, *scratch_box);
  UpdateStyleButtons();
  if (run->after) {
    run->after(run->done, run->content);
  } else if (!run->done) {
    q->statusBar()->showMessage(failed, 5000);
  }
}

void Form1::Private::CancelBackgroundStep() {
  if (reading) {
    reading.reset();
  } else if (background && !background->cancelled) {
    // The engine cannot stop midway; the build of the documents after it can.
    background->cancelled = true;
    background->stop = true;
    if (background->preview_shown) editor->RestoreReplacedDocument();
  } else {
    return;
  }
  EndBackgroundStep();
  q->statusBar()->showMessage(step_cancelled, 3000);
}

}  // namespace tessaline::gui
