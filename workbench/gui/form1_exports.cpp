// The export buttons: FONT fragment, forum snippets, and the HTML and XHTML document files.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QToolButton>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QSaveFile>
#include <QUrl>
#include <cmath>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "gui/editor_bridge.h"
#include "gui/form1_private.h"
#include "gui/rich_text_box.h"

namespace tessaline::gui {
namespace {

namespace key = workbench::settings;

const QString kBoxTitle = QStringLiteral("Tessaline");
const char* const kFailure = "Dokumentation konnte nicht erstellt werden.";
const QString kStyleSheetName = QStringLiteral("orvane.css");
const char* const kExportFailed = "Der Text lässt sich nicht umwandeln.";

// Wait cursor and IsHighlighting for the life of the object.
class Busy {
 public:
  // Holds a reference, so the flag must outlive the object. Two of these must not overlap on one
  // flag: the inner one's end would clear it while the outer one still runs.
  explicit Busy(bool& is_highlighting) : is_highlighting_(is_highlighting) {
    is_highlighting_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  // Being a destructor, this also runs when an exception leaves the scope, so neither the cursor
  // nor the flag can stay behind.
  ~Busy() {
    QApplication::restoreOverrideCursor();
    is_highlighting_ = false;
  }
  // A copy would restore the cursor a second time for a single override.
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  bool& is_highlighting_;
};

// All or nothing: the old file stays until the new one is complete. `why` gets the system's
// reason for a failure.
bool WriteAtomically(const QString& path, std::string_view bytes, QString& why) {
  QSaveFile file(path);
  const auto size = static_cast<qint64>(bytes.size());
  // QSaveFile writes to a temporary file, and commit() puts it in place of the old one. A short
  // write counts as a failure; without the commit the temporary file is dropped.
  if (file.open(QIODevice::WriteOnly) && file.write(bytes.data(), size) == size && file.commit()) {
    return true;
  }
  why = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
  return false;
}

// Joins surrogate pairs, so a character outside the basic plane is one element here where QString
// holds two.
std::u32string Ucs4(const QString& text) {
  const QList<uint> units = text.toUcs4();
  return std::u32string(units.begin(), units.end());
}

}  // namespace

void Form1::SetInputBox(InputBox box) { d_->input_box = std::move(box); }
void Form1::SetMessageBox(MessageBox box) { d_->message_box = std::move(box); }

workbench::ExportOptions Form1::Private::CurrentExportOptions() {
  workbench::ExportOptions options;
  options.font_name = editor_font_name.toStdString();
  // Rounds to whole points, halves upwards: 10.5 becomes 11, 9.4 becomes 9.
  options.font_size = static_cast<int>(std::lround(editor_font_size));
  options.border = settings.Bool(key::kBorder);
  options.indent_width = static_cast<std::size_t>(beautyfier.IndentWidth());
  options.beautyfier = settings_items[5]->isChecked() ? &beautyfier : nullptr;
  return options;
}

// The exports follow CurrentSchema, not the checked option button; a stored number outside the
// table colours nothing.
const workbench::Schema& Form1::Private::ExportSchema() const {
  const workbench::Schema* schema = workbench::SchemaByNumber(current_schema);
  return schema ? *schema : workbench::PlainTextSchema();
}

// after is called only if the work was attempted. When another step is running or the text is
// empty, the export ends without calling it, so it must not be relied on for clean-up.
void Form1::Private::Export(ExportWork work, std::function<void(bool done)> after) {
  if (BackgroundStepRunning()) {
    q->statusBar()->showMessage(QString::fromUtf8("Der Text wird noch bearbeitet."), 3000);
    return;
  }
  if (static_cast<std::size_t>(editor->document()->characterCount()) > background_highlight_size) {
    ReadEditorInBackground(BackgroundStep::Export,
                           [this, work = std::move(work), after = std::move(after)](
                               RichTextDocument content) mutable {
                             ExportContent(std::move(content), std::move(work), std::move(after));
                           });
    return;
  }
  ExportContent(ReadDocument(*editor->document()), std::move(work), std::move(after));
}

void Form1::Private::ExportContent(RichTextDocument content, ExportWork work,
                                   std::function<void(bool done)> after) {
  if (content.Text().empty()) {
    editor->setFocus();
    return;
  }
  const workbench::ExportOptions options = CurrentExportOptions();
  if (content.Text().size() > background_highlight_size) {
    RunInBackground(
        std::move(content),
        [work = std::move(work), options](BackgroundRun& run) {
          workbench::ExportOptions own = options;
          // The pointer in options belongs to the window. On the worker it only says whether
          // indenting is wanted and is exchanged for the run's own beautyfier, so that two threads
          // do not share one.
          if (own.beautyfier) own.beautyfier = &run.beautyfier;
          work(run.engine, run.content, run.scratch, own);
        },
        BackgroundStep::Export,
        after ? [after = std::move(after)](bool done, RichTextDocument&) { after(done); }
              : std::function<void(bool, RichTextDocument&)>());
    return;
  }
  bool done = false;
  {
    // The inner scope ends Busy before after is called: that function may open a message box or a
    // file, which must not happen under the wait cursor.
    Busy busy(is_highlighting);
    try {
      work(engine, content, scratch, options);
      done = true;
    } catch (const std::exception&) {
    }
    ShowExported(content);
    RenderDocument(scratch, *scratch_box);
  }
  if (after) {
    // A caller that passes after reports the failure itself, as ExportDocument does with its
    // message box; the status bar serves the exports without one.
    after(done);
  } else if (!done) {
    q->statusBar()->showMessage(QString::fromUtf8(kExportFailed), 5000);
  }
}

// Swaps in a newly built document in a way that can be undone, and translates the caret from a
// position in content to one in the widget.
void Form1::Private::ShowExported(const RichTextDocument& content) {
  editor->ReplaceDocumentUndoably(BuildDocument(content, LookOf(*editor)),
                                  WidgetPosition(content, content.Caret()));
}

void Form1::Private::ExportFragment() {
  // Copied at the click, so a change of the option buttons during a long background export does
  // not affect it. ExportForumSnippet does the same.
  const workbench::Schema schema = ExportSchema();
  Export([schema](CSyntaxparser& with, RichTextDocument& content, RichTextDocument& second,
                  const workbench::ExportOptions& options) {
    workbench::FontFragment(with, content, second, schema, options);
  });
}

void Form1::Private::ExportForumSnippet(workbench::Forum forum) {
  const workbench::Schema schema = ExportSchema();
  Export([schema, forum](CSyntaxparser& with, RichTextDocument& content, RichTextDocument& second,
                         const workbench::ExportOptions& options) {
    workbench::ForumSnippet(with, content, second, schema, options, forum);
  });
}

void Form1::Private::ExportHtmlDocument() { ExportDocument(false); }
void Form1::Private::ExportXhtmlDocument() { ExportDocument(true); }

// Asks for the name, runs the export and writes the file once the bytes are complete. Export tests
// for a running step and an empty text as well; testing here first spares the user a prompt that
// leads nowhere.
void Form1::Private::ExportDocument(bool xhtml) {
  if (BackgroundStepRunning()) {
    q->statusBar()->showMessage(QString::fromUtf8("Der Text wird noch bearbeitet."), 3000);
    return;
  }
  if (editor->document()->isEmpty()) {
    editor->setFocus();
    return;
  }
  const QString prompt = QString::fromUtf8(xhtml ? "Geben Sie einen Titel für die Datei ein ..."
                                                 : "Geben Sie einen Namen für die Datei ein ...");
  const QString proposal = QString::fromStdString(settings.String(key::kTitel));
  QString name;
  if (input_box) {
    name = input_box(q, prompt, kBoxTitle, proposal);
  } else {
    bool ok = false;
    name = QInputDialog::getText(q, kBoxTitle, prompt, QLineEdit::Normal, proposal, &ok);
    // Cancelling is treated like an empty name: the export ends without a message.
    if (!ok) name.clear();
  }
  if (name.isEmpty()) return;

  // The failure's message, and under it why.
  const auto fail = [this](const QString& why) {
    // The label and the button belong to an earlier successful export and would be misleading
    // beside the failure.
    export_label->hide();
    open_folder_button->hide();
    const QString text = QString::fromUtf8(kFailure) + QStringLiteral("\n\n") + why;
    if (message_box) {
      message_box(q, text, kBoxTitle);
    } else {
      QMessageBox::warning(q, kBoxTitle, text);
    }
  };
  // The name becomes a file name in the output folder, never a path out of it.
  if (name.contains(u'/') || name.contains(QChar(u'\0'))) {
    fail(QString::fromUtf8("Der Name darf weder „/“ noch ein NUL-Zeichen enthalten."));
    return;
  }
  const QString folder = QString::fromStdString(settings.OutputFolder());
  // The default folder lives in the user's data folder and is made on first use; a folder the
  // user chose has to exist.
  if (settings.String(key::kAusgabe).empty()) QDir().mkpath(folder);
  // The parts are simply joined, so the folder has to end in a separator: "/home/u/out/" and
  // "Demo" give "/home/u/out/Demo.htm".
  const QString path = folder + name + QStringLiteral(".htm");

  // Made where the engine runs (perhaps a worker), written here afterwards.
  auto bytes = std::make_shared<std::string>();
  const workbench::Schema schema = ExportSchema();
  const std::u32string title = Ucs4(name);
  // name serves twice, as the file name and, in UCS-4, as the title in the document. XHTML is
  // encoded as Latin-1, HTML as Windows-1252.
  ExportWork work = [bytes, schema, title, xhtml](CSyntaxparser& with, RichTextDocument& content,
                                                  RichTextDocument& second,
                                                  const workbench::ExportOptions& options) {
    *bytes = xhtml ? workbench::DocumentFileBytes(
                         workbench::XhtmlDocument(with, content, second, schema, options, title),
                         workbench::Charset::Latin1)
                   : workbench::DocumentFileBytes(
                         workbench::HtmlDocument(with, content, second, schema, options, title),
                         workbench::Charset::Windows1252);
  };
  Export(std::move(work), [this, bytes, folder, path, xhtml, fail](bool done) {
    QString why = QString::fromUtf8(kExportFailed);
    bool written = false;
    // An export that ran but produced no bytes counts as failed and keeps the general reason set
    // above.
    if (done && !bytes->empty()) {
      // The document is complete before the style sheet is put beside it, and replaces the old
      // file only after that: a failure leaves at most a whole style sheet behind.
      QSaveFile document(path);
      const auto size = static_cast<qint64>(bytes->size());
      written = document.open(QIODevice::WriteOnly) && document.write(bytes->data(), size) == size;
      if (!written) why = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), document.errorString());
      const QString sheet = folder + kStyleSheetName;
      // An existing style sheet is never overwritten, so changes made to it survive later exports.
      if (written && xhtml && !QFileInfo::exists(sheet)) {
        written = WriteAtomically(sheet, workbench::StyleSheet(), why);
      }
      if (written && !document.commit()) {
        written = false;
        why = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), document.errorString());
      }
    }
    if (!written) {
      fail(why);
      return;
    }
    // The editor now shows the export's result; a later change of colour or font must not
    // highlight that again.
    highlighted = false;
    ShowExportWritten(path);
    if (settings.Bool(key::kShowFile)) OpenUrl(QUrl::fromLocalFile(path));
  });
}

void Form1::Private::ShowExportWritten(const QString& path) {
  export_folder = QFileInfo(path).absolutePath();
  export_label->setText(QString::fromUtf8("Erstellt: %1").arg(QDir::toNativeSeparators(path)));
  export_label->show();
  open_folder_button->show();
  // Removes an older message, such as that of a failed attempt, which would contradict the label.
  q->statusBar()->clearMessage();
}

}  // namespace tessaline::gui
