#pragma once
// Form1's controls and state, shared by form1.cpp (building, loading, closing) and
// form1_commands.cpp (what the controls do).

#include <QObject>
#include <QStatusBar>
#include <QString>
#include <QUrl>
#include <QPointer>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/file_kind.h"
#include "core/highlight_command.h"
#include "core/schema.h"
#include "core/workbench_settings.h"
#include "core/code_sources/records.h"
#include "core/document_exports.h"
#include "gui/color_class.h"
#include "gui/editor_bridge.h"
#include "gui/form1.h"
#include "hosts/code_host.h"
#include "tessaline/cbeautyfier.h"
#include "tessaline/csyntaxparser.h"
#include "tessaline/rich_text_document.h"

class QAction;
class QShortcut;
class QThread;
class QComboBox;
class QLabel;
class QProgressBar;
class QTextDocument;
class QTimer;
class QToolButton;
class QMenu;
class QPushButton;
class QRadioButton;
class QPlainTextEdit;
class QToolBar;

namespace tessaline::gui {

class RichTextBox;

enum class TextStyle { Bold, Italic, Underline };
// What a step beside the event loop does with its result: a highlight and an opened file show
// it as a new text, an export as a replacement that one undo takes back.
enum class BackgroundStep { Highlight, Export, Open };

struct Form1::Private {
  Private(Form1* window, platform::SettingsStore& store);
  ~Private();  // waits for a background highlight still under way

  // Building and loading (form1.cpp).
  void CreateControls();
  void CreateMenus();
  void CreateToolbars();
  void LayOut();
  void Connect();
  void Load();

  // Commands (form1_commands.cpp).
  void Highlight();                          // Command1 on the editor's content
  void Highlight(RichTextDocument content);  // Command1 on content already read from the editor
  // A large text is coloured on a thread of its own with an engine of its own, which also
  // builds the coloured document, so that the window keeps painting and the status bar's
  // "Abbrechen" works; the editor stays read-only meanwhile and keeps its text when the run is
  // cancelled. The editor's text is read beforehand on the UI thread, a slice per event-loop
  // turn (form1_background_steps.cpp).
  void HighlightInBackground(RichTextDocument content, const workbench::Schema& schema,
                             const workbench::HighlightOptions& options);
  void ReadEditorInBackground(BackgroundStep step, std::function<void(RichTextDocument)> then);
  void ReadSomeOfEditor();
  // Characters above which the highlight, the exports and opening a file leave the UI thread.
  std::size_t background_highlight_size = std::size_t{1} << 20;
  void FinishBackgroundStep();
  void CancelBackgroundStep();
  void BeginBackgroundStep(BackgroundStep step);
  void EndBackgroundStep();
  void ShowBackgroundProgress(int percent);
  void ShowPreview();
  bool showing_preview = false;  // the preview's swap is no text put in meanwhile
  bool BackgroundStepRunning() const;
  void RehighlightIfHighlighted();
  void Clear();
  void CopyAll();
  void CutSelection();
  void CopySelection();
  void PasteClipboard();
  void DeleteSelection();
  void ToggleStyle(TextStyle style);
  void OnSelectionChanged();
  void UpdateStyleButtons();
  void OnSchemaClicked(int schema);
  void CheckSchema(int schema);
  void ShowSchemaTooltip(int schema);
  void OnFontChosen();
  void OnSizeChosen();
  void OnSettingsItem(int index);
  void ApplyHighlightSwitches();
  void ChangeColor(int item);
  void ResetColors();
  void OpenFile();

  // Exports (form1_exports.cpp): Command2, Command4/5, Command9, Command10.
  void ExportFragment();
  void ExportForumSnippet(workbench::Forum forum);
  void ExportHtmlDocument();
  void ExportXhtmlDocument();
  // Dialogs (form1_dialogs.cpp): About box, the two option dialogs, help.
  void ShowAbout();
  void ShowGeneralOptions();
  void ShowScriptingOptions();
  void ShowHelp();
  // Printing (form1_printing.cpp): Toolbar1 button 2.
  void PrintEditor();
  // Running code (form1_scripting.cpp): Toolbar3 button 4 with the selected code-source
  // entry's language.
  void RunScript(const QString& language);
  // Reads `path` into the editor (on a worker when it is large), then calls `opened` with what
  // it read; a file that cannot be read leaves the editor as it was, the reason in the status
  // bar, and `opened` is not called.
  void LoadFile(const QString& path, std::function<void(RichTextDocument)> opened);
  // The file's text, or why there is none (any thread).
  static QString ReadFileContent(const QString& path, std::uintmax_t max_bytes,
                                 RichTextDocument& content);
  // A file named by a hand-over, a drop or the recent-files list: read, then HiglightFile.
  // False (the editor as it was, the reason in the status bar) when it cannot be read.
  void OpenNamedFile(const QString& path, bool focus);
  // The editor now holds `path`'s text: the title names it, the recent-files list leads with
  // it. An empty path: text from elsewhere (the title names no file).
  void ShowOpenedFile(const QString& path);
  void RebuildRecentMenu();
  // The run button stays enabled only while the editor holds the chosen entry's code.
  void OnEditorTextChanged();
  // After a document export: the written file in the status bar, with a button that opens its
  // folder.
  void ShowExportWritten(const QString& path);
  void OpenUrl(const QUrl& url);
  void ApplyFileKind(const workbench::FileKind& kind);  // on the editor's text
  void ApplyFileKind(const workbench::FileKind& kind, RichTextDocument content);
  void ApplyEditorFont();
  void NotYetAvailable();
  // Writes a setting; a store that cannot be written is reported in the status bar only.
  template <class Write>
  void Save(Write write);

  Form1* q;
  workbench::WorkbenchSettings settings;
  CBeautyfier beautyfier;
  CSyntaxparser engine;
  RichTextDocument scratch;  // what the engine leaves for RichTextBox2
  ColorClass colors;
  OpenFileDialog open_file_dialog;

  RichTextBox* editor = nullptr;                   // RichTextBox1
  QPlainTextEdit* scratch_box = nullptr;                // RichTextBox2, hidden
  std::array<QPushButton*, 12> commands{};         // Command1..Command11 at [1..11]
  std::array<QRadioButton*, 11> schema_buttons{};  // by schema number 1..10
  std::array<QComboBox*, 6> combos{};              // Combo1..Combo5 at [1..5]
  QWidget* coolbar = nullptr;
  std::array<QToolBar*, 4> toolbars{};        // Toolbar1..Toolbar3 at [1..3]
  std::array<QAction*, 13> toolbar1{};        // Toolbar1's buttons by index 1..12
  std::array<QAction*, 11> settings_items{};  // mSettings items 1..10
  QMenu* kontext = nullptr;                   // mKontext
  QMenu* recent_menu = nullptr;               // "Zuletzt geöffnet" in mFiles
  QLabel* export_label = nullptr;             // status bar: the document last written
  QToolButton* open_folder_button = nullptr;  // status bar: opens that document's folder
  QToolButton* cancel_button = nullptr;       // status bar: cancels a background highlight
  QShortcut* cancel_key = nullptr;            // Escape does the same while one runs
  QProgressBar* progress = nullptr;           // status bar: how far a background step is
  QTimer* progress_timer = nullptr;           // asks the worker how far it is
  QTimer* read_timer = nullptr;               // reads the next slice of the editor
  bool step_was_read_only = false;
  QString step_cancelled;  // what the status bar says when the step is cancelled
  // The editor's text being read for a background step.
  struct BackgroundRead {
    QPointer<QTextDocument> document;
    std::unique_ptr<DocumentReader> reader;
    std::function<void(RichTextDocument)> then;
  };
  std::unique_ptr<BackgroundRead> reading;
  // Everything the worker touches: its own engine and indenter with the window's settings, so
  // that the UI may change the window's own ones meanwhile.
  struct BackgroundRun {
    CSyntaxparser engine;
    CBeautyfier beautyfier;
    RichTextDocument content;
    RichTextDocument scratch;
    workbench::Schema schema;
    workbench::HighlightOptions options;
    EditorLook editor_look;
    EditorLook scratch_look;
    QThread* ui_thread = nullptr;
    // Written by the worker, read after it ended: the documents to show (moved to the UI
    // thread), the editor's caret.
    std::unique_ptr<QTextDocument> shown;
    std::unique_ptr<QTextDocument> preview;  // an opened file's first lines, shown at once
    bool preview_shown = false;              // UI thread only
    std::unique_ptr<QTextDocument> scratch_shown;
    int caret = 0;
    bool done = false;
    std::atomic<bool> stop{false};   // asked for by the UI: the build ends early
    std::atomic<int> percent{0};
    bool cancelled = false;  // UI thread only
    // The engine's part, on the worker, on the run's own engine, indenter and documents; an
    // exception leaves `done` false.
    std::function<void(BackgroundRun& run)> work;
    BackgroundStep step = BackgroundStep::Highlight;
    // On the UI thread, once the result is shown (an open shows nothing when not done).
    std::function<void(bool done, RichTextDocument& content)> after;
  };
  void RunInBackground(RichTextDocument content, std::function<void(BackgroundRun&)> work,
                       BackgroundStep step,
                       std::function<void(bool done, RichTextDocument& content)> after = {});
  std::unique_ptr<BackgroundRun> background;  // the run under way, if any
  QThread* background_thread = nullptr;
  QString export_folder;
  Form1::UrlOpener url_opener;

  int current_schema = workbench::kVisualBasicSchema;
  bool is_loading = true;
  bool is_highlighting = false;
  bool highlighted = false;
  QString editor_font_name;
  double editor_font_size = 10;
  QString last_folder;
  std::int16_t db_state_value = 0;
  bool warn_before_run = true;

  // Exports and dialogs (form1_exports.cpp, form1_dialogs.cpp); kept above `handlers`, which
  // has to stay last.
  workbench::ExportOptions CurrentExportOptions();
  const workbench::Schema& ExportSchema() const;
  void ExportDocument(bool xhtml);  // Command9 (HTML) and Command10 (XHTML)
  // An export on the editor's text: `work` turns it into the export's text (on a worker for a
  // large text), which then replaces the editor's document so that one undo brings the source
  // back; `after` runs once it is shown (done: the work succeeded).
  using ExportWork = std::function<void(CSyntaxparser& engine, RichTextDocument& content,
                                        RichTextDocument& scratch,
                                        const workbench::ExportOptions& options)>;
  void Export(ExportWork work, std::function<void(bool done)> after = {});
  void ExportContent(RichTextDocument content, ExportWork work, std::function<void(bool done)> after);
  void ShowExported(const RichTextDocument& content);
  Form1::InputBox input_box;
  Form1::MessageBox message_box;

  // Code sources (form1_code_sources.cpp): Toolbar3's provider drop-down, Combo5 and the
  // entries behind it.
  void LoadXML_Servers();
  void ShowProviders();
  void OpenProviderEntry(QAction* entry);
  void FillCodeEntries(const QString& tooltip,
                       const std::vector<workbench::code_sources::xmlCode>& items);
  void OnCodeEntryChosen();
  void ShowDescription();
  void RunCodeEntry();
  QAction* providers_button = nullptr;    // Toolbar3 button 1
  QAction* description_button = nullptr;  // Toolbar3 button 3
  QAction* run_button = nullptr;          // Toolbar3 button 4
  QMenu* providers_menu = nullptr;
  workbench::code_sources::KeyedList<workbench::code_sources::xmlCode> code_entries;
  QString server_key;
  QString entry_code;  // the editor's text as the chosen entry left it (empty: none chosen)
  QString description_author;  // what dlgDescription shows
  QString description_text;
  Form1::Fetch fetch;

  // Code hosts (form1_hosts.cpp): Toolbar2's application list Combo3, module list Combo4 and
  // the Backup button.
  void CreateHostControls();
  void RefreshApplications();  // Combo3 gets the focus
  void SelectApplication();    // Combo3 click
  void RefreshModules();       // Combo4 gets the focus
  void LoadModule();           // Combo4 click
  void Backup();               // Toolbar2 button 14
  void OpenOfficeFileModules();  // "Datei" menu: an office file's project as a host
  void AddOfficeFileEntries();
  workbench::CodeHost* SelectedHost() const;
  void FillModules(workbench::CodeHost& host);
  workbench::CodeHosts* hosts = nullptr;
  QAction* backup_button = nullptr;  // Toolbar2 button 14
  QString previous_application;
  std::map<std::string, std::string> last_projects;  // per host name: the project last listed
  // The office files opened from the "Datei" menu, by absolute path: listed in Combo3 after
  // the running applications, under their file names, for as long as the window runs.
  std::vector<std::pair<QString, std::unique_ptr<workbench::CodeHost>>> office_files;
  Form1::BackupCommand backup_command;

  // The context of every handler; declared last, so it goes first and no handler runs on a
  // half-destroyed window.
  QObject handlers;
  template <class Sender, class Signal, class Handler>
  void On(Sender* sender, Signal signal, Handler handler) {
    QObject::connect(sender, signal, &handlers, std::move(handler));
  }
};

template <class Write>
void Form1::Private::Save(Write write) {
  try {
    write(settings);
  } catch (const platform::SettingsError& e) {
    q->statusBar()->showMessage(QString::fromUtf8(e.what()), 5000);
  }
}

}  // namespace tessaline::gui
