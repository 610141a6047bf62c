// What Form1's buttons, menus and editor events do.

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <new>
#include <string>

#include "core/highlight_command.h"
#include "core/source_file.h"
#include "gui/editor_bridge.h"
#include "gui/form1_private.h"
#include "gui/rich_text_box.h"
#include "tessaline/engine_error.h"

namespace tessaline::gui {
namespace {

namespace key = workbench::settings;

// Schema numbers of Option1..Option7, Option9, Option10: the order in which the highlight
// command looks for the checked button. Option8 (T-SQL CE) is not among them.
constexpr int kHighlightTestOrder[] = {1, 3, 5, 6, 7, 2, 4, 9, 10};

// The defaults matter: a selection that covers no text, such as a lone paragraph break, is
// reported as this all-false value.
struct Styles {
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

// Wholly bold, italic, underlined; a mixed selection counts as not. Without a selection, the
// format at the caret.
Styles SelectionStyles(const QTextCursor& cursor) {
  if (!cursor.hasSelection()) {
    const CharFormat f = ToCharFormat(cursor.charFormat());
    return {f.bold, f.italic, f.underline};
  }
  const int start = cursor.selectionStart();
  const int end = cursor.selectionEnd();
  Styles all{true, true, true};
  bool any = false;
  // Starts in the block that holds the selection's start and stops at the first block that begins
  // at or behind its end, so a long document is not walked as a whole.
  for (QTextBlock block = cursor.document()->findBlock(start);
       block.isValid() && block.position() < end; block = block.next()) {
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      // Both ranges are half open. For a selection from 4 to 9, a fragment at 0 with length 4 ends
      // at 4 and is skipped, and so is one that begins at 9.
      if (!fragment.isValid() || fragment.position() + fragment.length() <= start ||
          fragment.position() >= end) {
        continue;
      }
      // Tells a selection with text from one without: the flags start as true and would otherwise
      // report an empty walk as bold, italic and underlined.
      any = true;
      const CharFormat f = ToCharFormat(fragment.charFormat());
      all.bold = all.bold && f.bold;
      all.italic = all.italic && f.italic;
      all.underline = all.underline && f.underline;
      if (!all.bold && !all.italic && !all.underline) return all;
    }
  }
  return any ? all : Styles{};
}

// The window's words for why a file is no source text; the system's own reason (in the
// system's language) where it gave one.
constexpr const char* kNoMemory = "zu groß für den verfügbaren Speicher";

// Gives fixed German words where the kind alone says enough and falls through to the reader's own
// text otherwise. ReadFileContent deals with TooLarge before it calls this.
QString ProblemInGerman(const workbench::SourceText& source) {
  switch (source.problem_kind) {
    case workbench::Problem::Binary:
      return QString::fromUtf8(source.may_be_utf16
                                   ? "Binärdatei (enthält NUL-Bytes), kein Quelltext (vielleicht UTF-16 ohne Byte-Order-Mark)"
                                   : "Binärdatei (enthält NUL-Bytes), kein Quelltext");
    case workbench::Problem::Folder:
      return QString::fromUtf8("ist ein Ordner");
    case workbench::Problem::NoMemory:
      return QString::fromUtf8(kNoMemory);
    case workbench::Problem::TooLarge:  // worded by the caller, which knows the sizes
    case workbench::Problem::Unreadable:
    case workbench::Problem::None:
      break;
  }
  return QString::fromLocal8Bit(source.problem.data(), static_cast<qsizetype>(source.problem.size()));
}

QString TooLargeInGerman(std::uintmax_t size, std::uintmax_t max_bytes) {
  return QString::fromUtf8("zu groß (%1 MB; gelesen werden höchstens %2 MB, Einstellung MaxFileSize)")
      .arg(workbench::MegabytesUp(size))
      .arg(workbench::MegabytesUp(max_bytes));
}

// The pair has to go before the single character: with the steps swapped, "a\r\nb" would become
// "a\n\nb" and gain a blank line.
QString WithNewlines(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

void PutOnClipboard(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(text);
}

// Ties a colour's getter and setter in the engine to the setting it is stored under, so that
// ChangeColor and ResetColors work from one table.
struct ColorItem {
  Color (CSyntaxparser::*get)() const;
  void (CSyntaxparser::*set)(Color);
  const workbench::SettingKey* key;
};

// mColors items 1..4, then the colour that has no item of its own.
constexpr ColorItem kColorItems[] = {
    {&CSyntaxparser::ColorKeyword, &CSyntaxparser::SetColorKeyword, &key::kWords},
    {&CSyntaxparser::ColorComment, &CSyntaxparser::SetColorComment, &key::kComments},
    {&CSyntaxparser::ColorString, &CSyntaxparser::SetColorString, &key::kStrings},
    {&CSyntaxparser::ColorSQL, &CSyntaxparser::SetColorSQL, &key::kSQL},
    {&CSyntaxparser::ColorNormal, &CSyntaxparser::SetColorNormal, &key::kNormal},
};

}  // namespace

// Colours what the editor holds. A long document is read in the background first and then handed
// to the overload below. While a background step runs, that branch is skipped and the overload
// refuses with a status message.
void Form1::Private::Highlight() {
  if (!BackgroundStepRunning() &&
      static_cast<std::size_t>(editor->document()->characterCount()) > background_highlight_size) {
    ReadEditorInBackground(BackgroundStep::Highlight,
                           [this](RichTextDocument content) { Highlight(std::move(content)); });
    return;
  }
  Highlight(ReadDocument(*editor->document()));
}

// Works on the given content, which need not be in the editor yet: ApplyFileKind passes text whose
// module header it has just cut off. Short text is coloured and shown before the return, long text
// goes to HighlightInBackground.
void Form1::Private::Highlight(RichTextDocument content) {
  if (BackgroundStepRunning()) {
    q->statusBar()->showMessage(QString::fromUtf8("Der Text wird noch eingefärbt."), 3000);
    return;
  }
  if (content.Text().empty()) {
    // Empty content over a filled editor means that the new text is empty, so it still has to be
    // shown; otherwise the previous text would stay.
    if (!editor->document()->isEmpty()) RenderDocument(content, *editor);
    editor->setFocus();
    return;
  }
  // highlighted stays down until the command has succeeded, so a failed run is not repeated by
  // RehighlightIfHighlighted. is_highlighting makes OnSelectionChanged ignore the selection
  // changes that rendering causes.
  highlighted = false;
  is_highlighting = true;

  // The checked button chooses the highlighter; the indenter follows CurrentSchema, which
  // Option8 leaves as it was.
  workbench::Schema schema = workbench::PlainTextSchema();
  // The first checked button in this order wins; with Option8 checked none matches and the plain
  // text schema stays. The lookup's result is dereferenced untested, so each number in the list
  // must have a schema.
  for (int number : kHighlightTestOrder) {
    if (schema_buttons[static_cast<std::size_t>(number)]->isChecked()) {
      schema = *workbench::SchemaByNumber(number);
      break;
    }
  }
  // Example: Option5 was clicked and then Option8. current_schema is still 7, so the text gets no
  // schema colours but the indent mode of schema 7. A number without a schema gives mode 0.
  const workbench::Schema* current = workbench::SchemaByNumber(current_schema);
  schema.indent_mode = current ? current->indent_mode : 0;

  workbench::HighlightOptions options;
  options.indent_width = static_cast<std::size_t>(beautyfier.IndentWidth());
  options.text_highlighting = settings_items[3]->isChecked();
  options.sql_highlighting = settings_items[4]->isChecked();
  // The null pointer is the off switch; otherwise the options only borrow the window's own
  // beautyfier.
  options.beautyfier = settings_items[5]->isChecked() ? &beautyfier : nullptr;
  // This branch leaves before the lines below that render, set highlighted and clear
  // is_highlighting, so that work falls to the end of the background step.
  if (content.Text().size() > background_highlight_size) {
    HighlightInBackground(std::move(content), schema, options);
    return;
  }
  bool done = false;
  try {
    workbench::RunHighlightCommand(engine, content, scratch, schema, options);
    done = true;
  } catch (const EngineError&) {
    q->statusBar()->showMessage(QString::fromUtf8("Der Text lässt sich nicht einfärben."), 5000);
  }
  // Rendered after an EngineError too, because content may hold text that the editor does not show
  // yet.
  RenderDocument(content, *editor);
  RenderDocument(scratch, *scratch_box);

  highlighted = done;
  is_highlighting = false;
  // OnSelectionChanged was silent during the rendering, so the buttons are brought up to date
  // here.
  UpdateStyleButtons();
}

// Called after a change of font, size, colour or highlight option. Text with the flag down, such
// as a file shown as plain text, is left as it is.
void Form1::Private::RehighlightIfHighlighted() {
  if (highlighted) Highlight();
}

// scratch and scratch_box are emptied together because the box shows what the last highlight or
// export left in scratch. With highlighted down, a later colour change starts no new run.
void Form1::Private::Clear() {
  editor->ForgetReplacedDocument();
  editor->clear();
  scratch_box->clear();
  scratch = RichTextDocument();
  editor->setFocus();
  combos[4]->setCurrentIndex(-1);
  highlighted = false;
  ShowOpenedFile(QString());
}

void Form1::Private::CopyAll() {
  // Returning before PutOnClipboard keeps the clipboard's content, which that function would clear
  // first.
  if (editor->document()->isEmpty()) {
    editor->setFocus();
    return;
  }
  editor->selectAll();
  PutOnClipboard(SelectedPlainText(*editor));
}

// The text is copied before it is removed. textCursor() returns a copy of the cursor, but removing
// through it still edits the editor's document.
void Form1::Private::CutSelection() {
  PutOnClipboard(SelectedPlainText(*editor));
  editor->textCursor().removeSelectedText();
}

void Form1::Private::CopySelection() { PutOnClipboard(SelectedPlainText(*editor)); }

// Replaces the selection, if there is one, and adds a line break of its own: "a\r\nb" on the
// clipboard goes in as "a\nb\n".
void Form1::Private::PasteClipboard() {
  editor->textCursor().insertText(WithNewlines(QGuiApplication::clipboard()->text()) + u'\n');
}

void Form1::Private::DeleteSelection() { editor->textCursor().removeSelectedText(); }

// A mixed selection counts as not styled, so the first click makes all of it bold and the next one
// takes bold away again. Without a selection the text stays unchanged.
void Form1::Private::ToggleStyle(TextStyle style) {
  QTextCursor cursor = editor->textCursor();
  if (cursor.hasSelection()) {
    const Styles now = SelectionStyles(cursor);
    QTextCharFormat format;
    switch (style) {
      case TextStyle::Bold:
        format.setFontWeight(now.bold ? QFont::Normal : QFont::Bold);
        break;
      case TextStyle::Italic:
        format.setFontItalic(!now.italic);
        break;
      case TextStyle::Underline:
        format.setFontUnderline(!now.underline);
        break;
    }
    // Merging sets only the one property held in format, so the colours and the other styles of
    // the selected text survive.
    cursor.mergeCharFormat(format);
  }
  UpdateStyleButtons();  // the click toggled the button; show the selection's state instead
}

// Setting the shortened selection can raise the signal again; that second call finds no trailing
// blank and only updates the buttons, so the recursion ends.
void Form1::Private::OnSelectionChanged() {
  if (is_highlighting) return;
  QTextCursor cursor = editor->textCursor();
  if (cursor.hasSelection()) {
    // A selection never ends in blanks: it shrinks from the same start.
    const QString selected = cursor.selectedText();
    // selectedText() has one character for each document position, which lets kept serve as an
    // offset. Example: "int " selected from 10 to 14 gives kept 3 and a new end of 13. A line
    // break appears as a paragraph separator, not a blank, and stops the loop.
    qsizetype kept = selected.size();
    while (kept > 0 && selected[kept - 1] == u' ') --kept;
    if (kept != selected.size()) {
      const int start = cursor.selectionStart();
      const int end = start + static_cast<int>(kept);
      // Keeps the direction of the selection. One drawn from 14 back to 10 gets its anchor at 13
      // and its caret at 10, so extending it by keyboard goes on at the same end.
      const bool backward = cursor.anchor() > cursor.position();
      cursor.setPosition(backward ? end : start);
      cursor.setPosition(backward ? start : end, QTextCursor::KeepAnchor);
      editor->setTextCursor(cursor);
    }
  }
  UpdateStyleButtons();
}

void Form1::Private::UpdateStyleButtons() {
  const Styles styles = SelectionStyles(editor->textCursor());
  toolbar1[10]->setChecked(styles.bold);
  toolbar1[11]->setChecked(styles.italic);
  toolbar1[12]->setChecked(styles.underline);
}

// Only records the choice for the indent mode and the exports; the text is not recoloured until
// Highlight runs. Nothing is recorded while is_loading is set.
void Form1::Private::OnSchemaClicked(int schema) {
  if (is_loading || schema == 8) return;  // Option8 has no click action
  current_schema = schema;
  ShowSchemaTooltip(schema);
}

// Checking a button from code does not emit clicked, so the click's action is run by hand. The
// number is used as an index unchecked and must belong to an existing button.
void Form1::Private::CheckSchema(int schema) {
  schema_buttons[static_cast<std::size_t>(schema)]->setChecked(true);
  OnSchemaClicked(schema);
}

// An empty name, as left by a box without a choice, changes nothing. The font is applied and saved
// before the text is coloured again.
void Form1::Private::OnFontChosen() {
  const QString name = combos[1]->currentText();
  if (name.isEmpty()) return;
  editor_font_name = name;
  ApplyEditorFont();
  Save([&](workbench::WorkbenchSettings& s) { s.SetString(key::kFont, name.toStdString()); });
  RehighlightIfHighlighted();
}

void Form1::Private::OnSizeChosen() {
  const QString size = combos[2]->currentText().trimmed();
  if (size.isEmpty()) return;
  bool ok = false;
  const double points = size.toDouble(&ok);
  if (!ok || points <= 0 || points > 400) {
    // The size in force comes back into the box, and the status bar says why.
    q->statusBar()->showMessage(
        QString::fromUtf8("„%1“ ist keine Schriftgröße: erlaubt sind Zahlen von 1 bis 400.")
            .arg(size),
        8000);
    combos[2]->setCurrentText(QString::number(editor_font_size));
    return;
  }
  editor_font_size = points;
  ApplyEditorFont();
  // Stores the trimmed text as it was typed, not the parsed number.
  Save([&](workbench::WorkbenchSettings& s) { s.SetString(key::kSize, size.toStdString()); });
  RehighlightIfHighlighted();
}

// The switch items are saved here, while 9 and 10 open dialogs and leave saved null. Only items 3
// to 5 change how text is coloured, so only they cause a new highlight.
void Form1::Private::OnSettingsItem(int index) {
  const bool on = settings_items[static_cast<std::size_t>(index)]->isChecked();
  const workbench::SettingKey* saved = nullptr;
  switch (index) {
    case 1:
      saved = &key::kLinked;
      break;
    case 2:
      saved = &key::kStyle;
      break;
    case 3:
      saved = &key::kTexthigh;
      break;
    case 4:
      saved = &key::kSQLhigh;
      break;
    case 5:
      saved = &key::kBeautyfier;
      break;
    case 9:
      ShowGeneralOptions();
      break;
    case 10:
      ShowScriptingOptions();
      break;
    default:
      break;
  }
  if (saved) Save([&](workbench::WorkbenchSettings& s) { s.SetBool(*saved, on); });
  if (index >= 3 && index <= 5) RehighlightIfHighlighted();
  ApplyHighlightSwitches();
}

// Sets the switches in the window's engine itself. Highlight also passes them in its options, but
// CurrentExportOptions does not, so an export run here depends on the engine's own state.
void Form1::Private::ApplyHighlightSwitches() {
  engine.SetTextHighlighting(settings_items[3]->isChecked());
  engine.SetSQLHighlighting(settings_items[4]->isChecked());
}

// item counts from 1 and is not checked: 1 reads kColorItems[0], and 5 would be the last valid
// value. What the colour choice returns is applied and saved, even if it equals the old colour.
void Form1::Private::ChangeColor(int item) {
  const ColorItem& c = kColorItems[item - 1];
  const Color chosen = colors.SetColor((engine.*c.get)());
  (engine.*c.set)(chosen);
  Save([&](workbench::WorkbenchSettings& s) { s.SetInteger(*c.key, static_cast<long>(chosen)); });
  RehighlightIfHighlighted();
}

void Form1::Private::ResetColors() {
  // The loop also resets the normal colour. Each default is parsed by stoul, which throws on text
  // that does not start with a number, so the defaults must be decimal numbers.
  for (const ColorItem& c : kColorItems) {
    (engine.*c.set)(static_cast<Color>(std::stoul(std::string(c.key->default_value))));
    Save([&](workbench::WorkbenchSettings& s) { s.SetString(*c.key, c.key->default_value); });
  }
  RehighlightIfHighlighted();
}

void Form1::Private::OpenFile() {
  const QString folder = last_folder.isEmpty() ? QDir::homePath() : last_folder;
  const QString title = QStringLiteral("Dateien");
  const QString filter = QStringLiteral("Dateien (*.*)");
  const QString path = open_file_dialog ? open_file_dialog(q, title, folder, filter)
                                        : QFileDialog::getOpenFileName(q, title, folder, filter);
  if (path.isEmpty()) return;
  // The function given here runs only once the file has been read, so a failed attempt leaves the
  // folder, the title and the boxes alone. path is captured by value because a large file finishes
  // after OpenFile has returned.
  LoadFile(path, [this, path](RichTextDocument content) {
    editor->setFocus();
    last_folder = QFileInfo(path).absolutePath();
    Save([&](workbench::WorkbenchSettings& s) { s.SetString(key::kLastFolder, last_folder.toStdString()); });
    ShowOpenedFile(path);
    highlighted = false;
    combos[3]->setCurrentIndex(-1);
    combos[4]->clear();
    ApplyFileKind(workbench::FileKindOf(path.toStdString(), workbench::FileEntry::OpenDialog),
                  std::move(content));
  });
}

// Returns an empty string on success and otherwise the German reason. It touches no widget, which
// lets LoadFile call it on a worker as well as directly.
QString Form1::Private::ReadFileContent(const QString& path, std::uintmax_t max_bytes,
                                        RichTextDocument& content) {
  // A file above the size limit is not read; one that the memory cannot hold is given up
  // before the editor is touched.
  const auto size = static_cast<std::uintmax_t>(std::max<qint64>(QFileInfo(path).size(), 0));
  try {
    if (QFileInfo(path).suffix().compare(QStringLiteral("rtf"), Qt::CaseInsensitive) == 0) {
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) return file.errorString();
      if (size > max_bytes) return TooLargeInGerman(size, max_bytes);
      const QByteArray bytes = file.readAll();
      if (file.error() != QFileDevice::NoError) return file.errorString();
      try {
        content.SetRtf(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
      } catch (const std::bad_alloc&) {
        // bad_alloc is itself a std::exception. Without this rethrow the next handler would report
        // a lack of memory as unreadable RTF.
        throw;
      } catch (const std::exception&) {
        return QString::fromUtf8("kein lesbares RTF");
      }
    } else {
      workbench::SourceText source = workbench::ReadSourceFile(path.toStdString(), 0, workbench::Tabs::Keep,
                                                               workbench::TextWidth::Wide, max_bytes);
      if (source.problem_kind == workbench::Problem::TooLarge) return TooLargeInGerman(size, max_bytes);
      if (!source.problem.empty()) return ProblemInGerman(source);
      content.SetText(std::move(source.text));
    }
    content.SetCaret(0);
  } catch (const std::bad_alloc&) {
    // Drops whatever was built so far, so that the caller gets an empty document and the memory is
    // released.
    content = RichTextDocument();
    return QString::fromUtf8(kNoMemory);
  }
  return {};
}

// opened is called at most once, and only for a file that was read. OnEditorTextChanged comes
// before it, so the run button is already off if the new text differs from the entry's code.
void Form1::Private::LoadFile(const QString& path, std::function<void(RichTextDocument)> opened) {
  if (BackgroundStepRunning()) {
    q->statusBar()->showMessage(QString::fromUtf8("Der Text wird noch bearbeitet."), 3000);
    return;
  }
  // A file that cannot be read leaves the editor as it is and says why in the status bar.
  const auto refuse = [this, path](const QString& reason) {
    q->statusBar()->showMessage(
        QString::fromUtf8("%1 lässt sich nicht öffnen: %2").arg(QDir::toNativeSeparators(path), reason),
        8000);
  };
  const std::uintmax_t max_bytes = settings.MaxFileBytes();
  const auto size = static_cast<std::uintmax_t>(std::max<qint64>(QFileInfo(path).size(), 0));
  // (A file over the limit is refused at once, below.)
  if (size > background_highlight_size && size <= max_bytes) {
    // Read and built on a worker; the window shows it when it is whole.
    auto problem = std::make_shared<QString>();
    // problem is shared because the worker writes it and the completion reads it later, when
    // LoadFile has long returned.
    RunInBackground(
        RichTextDocument(),
        [path, max_bytes, problem](BackgroundRun& run) {
          *problem = ReadFileContent(path, max_bytes, run.content);
          // The exception only makes the run end with done false; its text is not shown, since the
          // reason is already in problem.
          if (!problem->isEmpty()) throw std::runtime_error("unreadable");
        },
        BackgroundStep::Open,
        [this, problem, refuse, opened = std::move(opened)](bool done, RichTextDocument& content) {
          if (!done) {
            // A failed run without a reason did not fail in ReadFileContent, and is reported as a
            // lack of memory.
            refuse(problem->isEmpty() ? QString::fromUtf8(kNoMemory) : *problem);
            return;
          }
          OnEditorTextChanged();
          opened(std::move(content));
        });
    return;
  }
  RichTextDocument content;
  if (const QString problem = ReadFileContent(path, max_bytes, content); !problem.isEmpty()) {
    refuse(problem);
    return;
  }
  try {
    RenderDocument(content, *editor);
  } catch (const std::bad_alloc&) {
    refuse(QString::fromUtf8(kNoMemory));
    return;
  }
  OnEditorTextChanged();  // a new document need not announce its text as a change
  opened(std::move(content));
}

// Applies the kind to the text now in the editor. Nothing is tested first to spare reading the
// whole document for no use.
void Form1::Private::ApplyFileKind(const workbench::FileKind& kind) {
  if (kind.action == workbench::FileKind::Action::Nothing) return;
  ApplyFileKind(kind, ReadDocument(*editor->document()));
}

void Form1::Private::ApplyFileKind(const workbench::FileKind& kind, RichTextDocument content) {
  using Action = workbench::FileKind::Action;
  if (kind.action == Action::Nothing) return;
  if (kind.action == Action::PlainText) {
    content.ColorRange(0, content.Length(), 0);
    content.SetCaret(0);
    if (content.Length() > background_highlight_size) {
      // There is nothing to compute, hence the empty work: the background step is used only for
      // the way it shows a long document.
      RunInBackground(std::move(content), [](BackgroundRun&) {}, BackgroundStep::Open);
      return;
    }
    RenderDocument(content, *editor);
    return;
  }
  // Without the marker the text stays as it is.
  if (!kind.header_marker.empty()) workbench::StripModuleHeader(content, kind.header_marker);
  // Must come before Highlight, which takes the colours from the checked button and the indent
  // mode from current_schema.
  CheckSchema(kind.schema);
  Highlight(std::move(content));
}

void Form1::Private::NotYetAvailable() {
  q->statusBar()->showMessage(QString::fromUtf8("noch nicht verfügbar"), 3000);
}

// The path serves only to pick the kind; what gets coloured is the editor's present text.
void Form1::HiglightFile(const QString& path) {
  d_->ApplyFileKind(workbench::FileKindOf(path.toStdString(), workbench::FileEntry::HighlightFile));
}

// Unlike OpenFile, this leaves last_folder and the boxes alone and classifies the path as
// HighlightFile, not as OpenDialog.
void Form1::Private::OpenNamedFile(const QString& path, bool focus) {
  // A file that cannot be read leaves the editor's text alone; the status bar says why.
  LoadFile(path, [this, path, focus](RichTextDocument content) {
    highlighted = false;
    ShowOpenedFile(path);
    ApplyFileKind(workbench::FileKindOf(path.toStdString(), workbench::FileEntry::HighlightFile),
                  std::move(content));
    if (focus) editor->setFocus();
  });
}

// Keeps the rule that the button is enabled only while the editor holds exactly entry_code. The
// cheap test comes first because toPlainText copies the whole text. Undoing an edit does not
// enable the button again, since entry_code is gone.
void Form1::Private::OnEditorTextChanged() {
  if (!run_button->isEnabled()) return;
  if (editor->toPlainText() != entry_code) {
    run_button->setEnabled(false);
    entry_code.clear();
  }
}

void Form1::OpenDroppedFile(const QString& path) {
  if (!path.isEmpty()) d_->OpenNamedFile(path, true);
}

// Quotes around the path are removed before the test for emptiness, so a bare "" opens nothing and
// does not raise the window.
void Form1::OpenHandedOverFile(const QString& path) {
  QString file = path;
  file.remove(u'"');
  if (file.isEmpty()) return;
  d_->OpenNamedFile(file, false);
  // Only the minimized bit is cleared, so a maximized window stays maximized. The window comes
  // forward even if the file is refused, which lets the status bar's reason be seen.
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  raise();
  activateWindow();
}

}  // namespace tessaline::gui
