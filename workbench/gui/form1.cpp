/*
 * Builds the main window and ties its controls to the actions behind them. Tables of buttons drive
 * creation, layout and connection alike, and a widget's number is also its index in the private
 * object's arrays. The constructor creates the controls first, then the menus and toolbars that
 * use them, lays them out, connects the signals and loads the saved settings last. Opening a file
 * updates the title, the stored list of recent files and the menu made from it. Closing writes the
 * schema, the database state and the window geometry back.
 */
#include "gui/form1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QShortcut>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

#include "gui/font_families.h"
#include "gui/form1_private.h"
#include "gui/pictures.h"
#include "gui/rich_text_box.h"

namespace tessaline::gui {
namespace {

namespace key = workbench::settings;

// Both numbers go into the window title, as "4.15".
constexpr int kVersionMajor = 4;
constexpr int kVersionMinor = 15;

// The captions contain umlauts and are UTF-8, so a Latin-1 conversion would garble them.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// The index is both the place in `commands` and the number in the object name, so {7, ...} becomes
// commands[7], named Command7. An empty tooltip means that none is set.
struct CommandButton {
  int index;
  const char* caption;
  const char* tooltip;
};

// In the order of the column at the right; Command8 and Command6 sit at its foot.
constexpr CommandButton kColumnCommands[] = {
    {1, "&SyntaxHighlighting", "Färbt den Quellcode ein (F5)"},
    {2, "Code --> &HTML", "Quellcode nach HTML"},
    {11, "&Ausführen", ""},
    {4, "Brisel - &Forum", "Quellcode für Brisel-Forum"},
    {5, "S&potlight - Forum", "Quellcode für Spotlight-Forum"},
    {9, "&Doku / HTML", "Erstellt eine HTML-Datei"},
    {10, "&Doku / CSS ", "Erstellt eine HTML/CSS-Datei"},
    {7, "&Kopieren", "Kopiert Inhalt des Codebereiches"},
    {3, "&Löschen", "Löscht den Codebereich"},
};
constexpr CommandButton kFootCommands[] = {
    {8, "A&bout ...", ""},
    {6, "&Abbrechen", ""},
};

// The schema number is the index in `schema_buttons`; the object name is numbered differently, so
// schema 2 is the button Option6.
struct SchemaButton {
  int schema;
  const char* name;
  const char* caption;
  const char* tooltip;  // of Toolbar1 button 4 while the schema is selected
};

// By schema number, which is also their order on screen.
constexpr SchemaButton kSchemaButtons[] = {
    {1, "Option1", "&VB Classic", "Syntaxschema: Visual Basic"},
    {2, "Option6", "VB.&Net", "Syntaxschema: VB.Net"},
    {3, "Option2", "D&elphi", "Syntaxschema: Delphi"},
    {4, "Option7", "C&#.Net", "Syntaxschema: C#.Net"},
    {5, "Option3", "&C/C++", "Syntaxschema: C/C++"},
    {6, "Option4", "&Perl", "Syntaxschema: Perl"},
    {7, "Option5", "&T-SQL", "Syntaxschema: T-SQL"},
    {8, "Option8", "T-&SQL (CE)", "Syntaxschema: T-SQL(CE)"},
    {9, "Option9", "&Java", "Syntaxschema: Java"},
    {10, "Option10", "P&HP", "Syntaxschema: PHP"},
};

constexpr const char* kSchemaTooltip = "Syntaxschema";

// A caption that starts with '-' makes a separator, which is named and numbered like an item:
// ("mFile", 2, "-") gives a separator called mFile_2.
QAction* AddItem(QMenu* menu, const char* array, int index, const char* caption) {
  QAction* action = caption[0] == '-' ? menu->addSeparator() : menu->addAction(Text(caption));
  action->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(array)).arg(index));
  return action;
}

QAction* AddCheckItem(QMenu* menu, const char* array, int index, const char* caption) {
  QAction* action = AddItem(menu, array, index, caption);
  action->setCheckable(true);
  return action;
}

}  // namespace

// The constructor of `colors` reads the saved colours from `settings`, so `settings` has to be
// declared before it in the class, whatever the order written here.
Form1::Private::Private(Form1* window, platform::SettingsStore& store)
    : q(window), settings(store), colors(settings, window) {}

Form1::Form1(platform::SettingsStore& settings, QWidget* parent)
    : QMainWindow(parent), d_(new Private(this, settings)) {
  setObjectName(QStringLiteral("Form1"));
  // The order of these calls is binding. The menus connect to the editor, the toolbars take in the
  // combo boxes, and LayOut places the buttons and the toolbar panel, so each needs what was
  // created before it. Load comes last because it fills all of these.
  d_->CreateControls();
  d_->CreateMenus();
  d_->CreateToolbars();
  d_->LayOut();
  d_->Connect();
  d_->Load();
}

// Runs before the base class destructor, so the private object goes while the window's child
// widgets still exist.
Form1::~Form1() { delete d_; }

int Form1::CurrentSchema() const { return d_->current_schema; }
bool Form1::Highlighted() const { return d_->highlighted; }
void Form1::SetBackgroundHighlightSize(std::size_t characters) {
  d_->background_highlight_size = characters;
}
bool Form1::HighlightRunning() const { return d_->BackgroundStepRunning(); }

void Form1::SetOpenFileDialog(OpenFileDialog dialog) { d_->open_file_dialog = std::move(dialog); }
void Form1::SetColorDialog(ColorClass::Dialog dialog) { d_->colors.SetDialog(std::move(dialog)); }
void Form1::SetUrlOpener(UrlOpener opener) { d_->url_opener = std::move(opener); }

void Form1::closeEvent(QCloseEvent* event) {
  // The values are handed over in one function, so that they go through a single Save.
  d_->Save([this](workbench::WorkbenchSettings& s) {
    s.SetInteger(key::kDBState, d_->db_state_value);
    s.SetInteger(key::kSchema, d_->current_schema);
    // The geometry is binary data; Base64 makes it text that a string setting can hold, and Load
    // decodes it again.
    s.SetString(key::kGeometry, saveGeometry().toBase64().toStdString());
  });
  event->accept();
}

void Form1::Private::CreateControls() {
  // The window's text grows without limit; the engine's token list has to as well.
  engine.SetMaxTokens(std::numeric_limits<std::size_t>::max());

  // These widgets are created without a parent. They get one, and with it an owner, when LayOut
  // and CreateToolbars put them in place.
  editor = new RichTextBox;
  editor->setObjectName(QStringLiteral("RichTextBox1"));
  editor->setFont(QFont(QStringLiteral("Courier New")));
  scratch_box = new QPlainTextEdit;
  scratch_box->setObjectName(QStringLiteral("RichTextBox2"));

  // Stores each button under its own number rather than its place in the table, so `commands` must
  // reach up to the highest index, 11.
  const auto make_command = [this](const CommandButton& c) {
    auto* button = new QPushButton(Text(c.caption));
    button->setObjectName(QStringLiteral("Command%1").arg(c.index));
    if (c.tooltip[0] != '\0') button->setToolTip(Text(c.tooltip));
    commands[static_cast<std::size_t>(c.index)] = button;
  };
  for (const CommandButton& c : kColumnCommands) make_command(c);
  for (const CommandButton& c : kFootCommands) make_command(c);

  for (const SchemaButton& s : kSchemaButtons) {
    auto* button = new QRadioButton(Text(s.caption));
    button->setObjectName(QLatin1String(s.name));
    schema_buttons[static_cast<std::size_t>(s.schema)] = button;
  }
  // The choice that stands unless Load finds a valid saved schema.
  schema_buttons[workbench::kVisualBasicSchema]->setChecked(true);

  for (int i = 1; i <= 5; ++i) {
    auto* combo = new QComboBox;
    combo->setObjectName(QStringLiteral("Combo%1").arg(i));
    combos[static_cast<std::size_t>(i)] = combo;
  }
  // Being editable, these two accept a font or size that is not in the list; NoInsert keeps such
  // typed text from becoming a list entry.
  for (QComboBox* combo : {combos[1], combos[2]}) {
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
  }
  // Both captions only fill the fields until Load puts the saved font and size there.
  combos[1]->lineEdit()->setText(Text("Schriftart"));
  combos[1]->setMinimumContentsLength(16);
  combos[2]->lineEdit()->setText(Text("Schriftgrad"));
  combos[2]->setMinimumContentsLength(4);
  combos[3]->setToolTip(Text("Verfügbare Anwendungen"));
  combos[4]->setToolTip(Text("Codemodule"));
  combos[5]->setToolTip(Text("Verfügbare Quellcodes"));
  for (int i = 3; i <= 5; ++i) combos[static_cast<std::size_t>(i)]->setMinimumContentsLength(20);

  RegisterPictures();
  q->setWindowIcon(QIcon(QStringLiteral(":/tessaline/tessaline.svg")));
  // Created now, so that a first message does not shift the layout. The last document written
  // stays named there, with a button to its folder.
  QStatusBar* status = q->statusBar();
  export_label = new QLabel;
  export_label->setObjectName(QStringLiteral("ExportWritten"));
  export_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  open_folder_button = new QToolButton;
  open_folder_button->setObjectName(QStringLiteral("OpenExportFolder"));
  open_folder_button->setText(Text("Ordner öffnen"));
  open_folder_button->setToolTip(Text("Öffnet den Ordner der erstellten Datei"));
  open_folder_button->setAutoRaise(true);
  status->addWidget(export_label, 1);
  status->addWidget(open_folder_button);
  cancel_button = new QToolButton;
  cancel_button->setObjectName(QStringLiteral("CancelHighlight"));
  cancel_button->setText(Text("Abbrechen"));
  cancel_button->setToolTip(Text("Bricht das Einfärben ab; der Text bleibt, wie er war"));
  // A permanent widget is not covered by temporary status messages, so cancelling stays within
  // reach. The export label and the folder button are ordinary widgets and give way to a message.
  status->addPermanentWidget(cancel_button);
  cancel_button->hide();
  cancel_key = new QShortcut(QKeySequence(Qt::Key_Escape), q);
  // Starts disabled: an active window shortcut would take Escape away from the focused widget
  // although there is nothing to cancel.
  cancel_key->setEnabled(false);
  progress = new QProgressBar;
  progress->setObjectName(QStringLiteral("BackgroundProgress"));
  progress->setRange(0, 100);
  progress->setMaximumWidth(160);
  status->addPermanentWidget(progress);
  progress->hide();
  progress_timer = new QTimer(&handlers);
  // In milliseconds: while it runs, the progress is polled about ten times a second.
  progress_timer->setInterval(100);
  read_timer = new QTimer(&handlers);
  // With interval 0 and a single shot, the timer fires once when the event loop next gets to it.
  // Each further slice of reading needs a new start, and input is handled in between.
  read_timer->setSingleShot(true);
  read_timer->setInterval(0);
  export_label->hide();
  open_folder_button->hide();
  kontext = new QMenu(Text("Kontext"), q);
  kontext->setObjectName(QStringLiteral("mKontext"));
}

void Form1::Private::CreateMenus() {
  QMenu* files = q->menuBar()->addMenu(Text("&Datei"));
  files->setObjectName(QStringLiteral("mFiles"));
  QAction* open = AddItem(files, "mFile", 1, "&Öffnen");
  open->setShortcut(QKeySequence::Open);
  On(open, &QAction::triggered, [this] { OpenFile(); });
  recent_menu = files->addMenu(Text("&Zuletzt geöffnet"));
  recent_menu->setObjectName(QStringLiteral("mRecent"));
  // A fixed set of items, filled anew as files open (an item is never deleted while its own
  // trigger runs).
  for (std::size_t n = 1; n <= workbench::settings::kRecentFilesKept; ++n) {
    QAction* item = recent_menu->addAction(QString());
    item->setObjectName(QStringLiteral("mRecent_%1").arg(n));
    // Hidden until RebuildRecentMenu gives the item a file.
    item->setVisible(false);
    // The path is taken from the item when it is triggered, not when it is connected, so this one
    // connection serves whichever file the item shows at that time.
    On(item, &QAction::triggered, [this, item] { OpenNamedFile(item->data().toString(), false); });
  }
  QAction* office_file = files->addAction(Text("Office-Datei &lesen ..."));
  office_file->setObjectName(QStringLiteral("mFileOfficeModules"));
  On(office_file, &QAction::triggered, [this] { OpenOfficeFileModules(); });
  QAction* print = files->addAction(Text("&Drucken"));
  print->setObjectName(QStringLiteral("mFilePrint"));
  print->setShortcut(QKeySequence::Print);
  On(print, &QAction::triggered, [this] { PrintEditor(); });
  AddItem(files, "mFile", 2, "-");
  QAction* quit = AddItem(files, "mFile", 3, "&Beenden");
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  On(quit, &QAction::triggered, [this] { q->close(); });

  QMenu* setting = q->menuBar()->addMenu(Text("&Einstellungen"));
  setting->setObjectName(QStringLiteral("mSetting"));
  settings_items[1] = AddCheckItem(setting, "mSettings", 1, "&Link setzen");
  settings_items[2] = AddCheckItem(setting, "mSettings", 2, "New&Style");
  settings_items[3] = AddCheckItem(setting, "mSettings", 3, "&Text-Highlighting");
  settings_items[4] = AddCheckItem(setting, "mSettings", 4, "&SQL-Highlighting");
  settings_items[5] = AddCheckItem(setting, "mSettings", 5, "&Code-Beautyfier");
  settings_items[6] = AddItem(setting, "mSettings", 6, "-");
  QMenu* color_menu = setting->addMenu(Text("&Farben"));
  color_menu->setObjectName(QStringLiteral("mColors"));
  // The submenu is represented by its own action, so that index 7 is filled and the array keeps
  // the numbering of the menu.
  settings_items[7] = color_menu->menuAction();
  settings_items[7]->setObjectName(QStringLiteral("mSettings_7"));
  settings_items[8] = AddItem(setting, "mSettings", 8, "-");
  settings_items[9] = AddItem(setting, "mSettings", 9, "Optionen &Allgemein");
  settings_items[10] = AddItem(setting, "mSettings", 10, "Optionen &Scripting");
  // Items 6 and 8 are separators and 7 only opens the colour menu, so these three get no handler.
  for (int i : {1, 2, 3, 4, 5, 9, 10}) {
    On(settings_items[static_cast<std::size_t>(i)], &QAction::triggered,
       [this, i] { OnSettingsItem(i); });
  }

  const char* color_captions[] = {"&Reservierte Wörter", "&Kommentar", "&Strings", "S&QL"};
  // The colours are numbered from 1 and the captions from 0, hence i - 1: item 2, "&Kommentar",
  // calls ChangeColor(2).
  for (int i = 1; i <= 4; ++i) {
    On(AddItem(color_menu, "mColors", i, color_captions[i - 1]), &QAction::triggered,
       [this, i] { ChangeColor(i); });
  }
  AddItem(color_menu, "mColors", 5, "-");
  On(AddItem(color_menu, "mColors", 6, "&Grundeinstellung"), &QAction::triggered,
     [this] { ResetColors(); });

  QMenu* help = q->menuBar()->addMenu(Text("&?"));
  help->setObjectName(QStringLiteral("mHelp"));
  On(AddItem(help, "mInfos", 1, "&About ..."), &QAction::triggered, [this] { ShowAbout(); });
  AddItem(help, "mInfos", 2, "-");
  QAction* manual = AddItem(help, "mInfos", 3, "&Hilfe");
  manual->setShortcut(QKeySequence::HelpContents);
  On(manual, &QAction::triggered, [this] { ShowHelp(); });
  // F5 runs the highlight command, as the button does (its caption keeps its access key).
  auto* highlight = new QAction(q);
  highlight->setObjectName(QStringLiteral("HighlightShortcut"));
  highlight->setShortcut(QKeySequence(Qt::Key_F5));
  // The action is in no menu, and a shortcut works only for an action that has been added to a
  // widget.
  q->addAction(highlight);
  // click() does nothing on a disabled button, so F5 is blocked whenever the button is.
  On(highlight, &QAction::triggered, [this] { commands[1]->click(); });

  On(AddItem(kontext, "mKon", 1, "Alles markieren"), &QAction::triggered,
     [this] { editor->selectAll(); });
  AddItem(kontext, "mKon", 2, "-");
  On(AddItem(kontext, "mKon", 3, "&Ausschneiden"), &QAction::triggered, [this] { CutSelection(); });
  On(AddItem(kontext, "mKon", 4, "&Kopieren"), &QAction::triggered, [this] { CopySelection(); });
  On(AddItem(kontext, "mKon", 5, "&Einfügen"), &QAction::triggered, [this] { PasteClipboard(); });
  AddItem(kontext, "mKon", 6, "-");
  On(AddItem(kontext, "mKon", 7, "&Löschen"), &QAction::triggered, [this] { DeleteSelection(); });
  // The editor's own undo, also after an export (which one step takes back).
  kontext->addSeparator();
  QAction* undo = kontext->addAction(Text("&Rückgängig"));
  undo->setObjectName(QStringLiteral("mKonUndo"));
  undo->setShortcut(QKeySequence::Undo);
  undo->setShortcutContext(Qt::WidgetShortcut);  // shown only: the editor takes the key itself
  undo->setEnabled(false);
  On(undo, &QAction::triggered, [this] { editor->Undo(); });
  // Either source is enough: the flag that comes with the signal or the editor's own CanUndo().
  On(editor, &QPlainTextEdit::undoAvailable,
     [this, undo](bool available) { undo->setEnabled(available || editor->CanUndo()); });
  // A document rendered anew need not say that its history is gone.
  On(kontext, &QMenu::aboutToShow,
     [this, undo] { undo->setEnabled(editor->CanUndo()); });
}

// Stacks three toolbars in a plain widget and fills the first and third here. Needs the combo
// boxes from CreateControls, as the bars take them in.
void Form1::Private::CreateToolbars() {
  coolbar = new QWidget;
  coolbar->setObjectName(QStringLiteral("CoolBar1"));
  auto* bands = new QVBoxLayout(coolbar);
  bands->setContentsMargins(0, 0, 0, 0);
  bands->setSpacing(0);
  for (int i = 1; i <= 3; ++i) {
    auto* bar = new QToolBar;
    bar->setObjectName(QStringLiteral("Toolbar%1").arg(i));
    // The bars sit in an ordinary layout and not in the window's toolbar areas, so there is
    // nowhere to drag them.
    bar->setMovable(false);
    bar->setFloatable(false);
    bands->addWidget(bar);
    toolbars[static_cast<std::size_t>(i)] = bar;
  }

  QToolBar* bar = toolbars[1];
  // Adds a numbered button and returns its action, so that the caller can attach an icon, a menu
  // or a check state. The text and tooltip are UTF-8.
  const auto button = [this, bar](int index, const char* tooltip, const char* text) {
    QAction* action = bar->addAction(Text(text));
    action->setObjectName(QStringLiteral("Toolbar1_%1").arg(index));
    action->setToolTip(Text(tooltip));
    toolbar1[static_cast<std::size_t>(index)] = action;
    return action;
  };
  // Separators take a number too, which is why the buttons go from 2 to 4 and from 5 to 6 around
  // them.
  const auto separator = [this, bar](int index) {
    QAction* action = bar->addSeparator();
    action->setObjectName(QStringLiteral("Toolbar1_%1").arg(index));
    toolbar1[static_cast<std::size_t>(index)] = action;
  };
  button(1, "Datei öffnen", "Öffnen")->setIcon(QIcon::fromTheme(QStringLiteral("document-open")));
  button(2, "Drucken", "Drucken")->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
  separator(3);
  // A drop-down of the schema names; picking one does nothing (the option buttons choose).
  QAction* schema = button(4, kSchemaTooltip, "Schema");
  auto* schema_menu = new QMenu(q);
  for (const char* name : {"Visual Basic", "VB.Net", "Delphi", "C#.Net", "C/C++", "Perl"}) {
    schema_menu->addAction(Text(name));
  }
  schema->setMenu(schema_menu);
  // The toolbar makes the tool button itself when the action is added, so it can only be looked up
  // afterwards. InstantPopup opens the menu on a press, without triggering the action.
  if (auto* tool = qobject_cast<QToolButton*>(bar->widgetForAction(schema))) {
    tool->setPopupMode(QToolButton::InstantPopup);
  }
  separator(5);
  button(6, "Ausschneiden", "Ausschneiden")->setIcon(QIcon::fromTheme(QStringLiteral("edit-cut")));
  button(7, "Kopieren", "Kopieren")->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
  button(8, "Einfügen", "Einfügen")->setIcon(QIcon::fromTheme(QStringLiteral("edit-paste")));
  separator(9);
  const struct {
    int index;
    const char* tooltip;
    const char* text;
    TextStyle style;
  } styles[] = {{10, "Fett", "F", TextStyle::Bold},
                {11, "Kursiv", "K", TextStyle::Italic},
                {12, "Unterstrichen", "U", TextStyle::Underline}};
  for (const auto& s : styles) {
    QAction* action = button(s.index, s.tooltip, s.text);
    action->setCheckable(true);
    QFont font = action->font();
    // The letter on each button is drawn in the style it switches: F bold, K italic, U underlined.
    font.setBold(s.style == TextStyle::Bold);
    font.setItalic(s.style == TextStyle::Italic);
    font.setUnderline(s.style == TextStyle::Underline);
    action->setFont(font);
    // `s` refers to an array that ends with this function, while the handler lives on, so the
    // lambda captures a copy of the value.
    const TextStyle style = s.style;
    On(action, &QAction::triggered, [this, style] { ToggleStyle(style); });
  }
  bar->addSeparator();
  bar->addWidget(combos[1]);
  bar->addWidget(combos[2]);

  CreateHostControls();
  // Button 1: a click manages the providers, its drop-down opens the local store or a provider.
  providers_button = toolbars[3]->addAction(Text("Verfügbare Anbieter"));
  providers_button->setObjectName(QStringLiteral("Toolbar3_1"));
  providers_button->setToolTip(Text("Verfügbare Anbieter"));
  providers_button->setIcon(QIcon::fromTheme(QStringLiteral("network-server")));
  providers_menu = new QMenu(q);
  providers_menu->setObjectName(QStringLiteral("Toolbar3_1_Menu"));
  providers_button->setMenu(providers_menu);
  if (auto* tool = qobject_cast<QToolButton*>(toolbars[3]->widgetForAction(providers_button))) {
    // Splits the button in two: its face triggers the action and its arrow opens the menu, so both
    // handlers in Connect can be reached.
    tool->setPopupMode(QToolButton::MenuButtonPopup);
  }
  toolbars[3]->addWidget(combos[5]);
  description_button = toolbars[3]->addAction(Text("Beschreibung"));
  description_button->setObjectName(QStringLiteral("Toolbar3_3"));
  description_button->setToolTip(Text("Beschreibung"));
  description_button->setIcon(QIcon::fromTheme(QStringLiteral("help-about")));
  // Starts disabled, as no entry is selected yet.
  description_button->setEnabled(false);
  // Runs the code of the selected code-source entry; enabled only for an entry marked
  // executable.
  run_button = toolbars[3]->addAction(Text("Code ausführen"));
  run_button->setObjectName(QStringLiteral("Toolbar3_4"));
  run_button->setToolTip(Text("Code ausführen"));
  run_button->setIcon(QIcon::fromTheme(QStringLiteral("system-run")));
  run_button->setEnabled(false);
}

// Arranges the widgets under one central widget. Handing that to the window makes the window the
// owner of the whole tree, so nothing here needs deleting by hand.
void Form1::Private::LayOut() {
  auto* central = new QWidget;
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(4, 0, 4, 4);
  outer->addWidget(coolbar);

  auto* body = new QHBoxLayout;
  // The editor has the only stretch in this row, so it takes up the extra width when the window
  // grows.
  body->addWidget(editor, 1);
  auto* column = new QVBoxLayout;
  for (const CommandButton& c : kColumnCommands)
    column->addWidget(commands[static_cast<std::size_t>(c.index)]);
  for (const SchemaButton& s : kSchemaButtons)
    column->addWidget(schema_buttons[static_cast<std::size_t>(s.schema)]);
  // The stretch absorbs spare height and so pushes the two foot commands to the bottom edge.
  column->addStretch(1);
  for (const CommandButton& c : kFootCommands)
    column->addWidget(commands[static_cast<std::size_t>(c.index)]);
  body->addLayout(column);
  outer->addLayout(body, 1);

  // In no layout, the scratch box takes up no room. It needs this explicit parent to be owned, and
  // hiding it keeps it from appearing over the other widgets.
  scratch_box->setParent(central);
  scratch_box->setVisible(false);
  q->setCentralWidget(central);
}

// Links the signals to the methods that do the work. It runs before Load, so changes made while
// loading already reach the handlers, with `is_loading` set to mark them.
void Form1::Private::Connect() {
  On(commands[1], &QPushButton::clicked, [this] { Highlight(); });
  On(commands[3], &QPushButton::clicked, [this] { Clear(); });
  On(commands[6], &QPushButton::clicked, [this] { q->close(); });
  On(commands[7], &QPushButton::clicked, [this] { CopyAll(); });
  On(commands[2], &QPushButton::clicked, [this] { ExportFragment(); });
  On(commands[4], &QPushButton::clicked, [this] { ExportForumSnippet(workbench::Forum::Brisel); });
  On(commands[5], &QPushButton::clicked, [this] { ExportForumSnippet(workbench::Forum::Spotlight); });
  On(commands[8], &QPushButton::clicked, [this] { ShowAbout(); });
  On(commands[9], &QPushButton::clicked, [this] { ExportHtmlDocument(); });
  On(commands[10], &QPushButton::clicked, [this] { ExportXhtmlDocument(); });
  // Command11 has no action of its own: scripts run from Toolbar3.

  for (const SchemaButton& s : kSchemaButtons) {
    const int schema = s.schema;
    // `clicked` comes from the user's click and not from setChecked, so the saved schema can be
    // checked in Load without running this handler.
    On(schema_buttons[static_cast<std::size_t>(schema)], &QRadioButton::clicked,
       [this, schema] { OnSchemaClicked(schema); });
  }

  On(toolbar1[1], &QAction::triggered, [this] { OpenFile(); });
  On(toolbar1[2], &QAction::triggered, [this] { PrintEditor(); });
  On(toolbar1[6], &QAction::triggered, [this] { CutSelection(); });
  On(toolbar1[7], &QAction::triggered, [this] { CopySelection(); });
  On(toolbar1[8], &QAction::triggered, [this] { PasteClipboard(); });

  On(providers_button, &QAction::triggered, [this] { ShowProviders(); });
  // One connection on the menu serves all its entries, including those added later; the handler
  // learns from the action which one was picked.
  On(providers_menu, &QMenu::triggered, [this](QAction* entry) { OpenProviderEntry(entry); });
  On(description_button, &QAction::triggered, [this] { ShowDescription(); });
  On(run_button, &QAction::triggered, [this] { RunCodeEntry(); });
  On(combos[5], &QComboBox::activated, [this] { OnCodeEntryChosen(); });

  // `activated` is sent when the user picks an entry, not when the code sets the text or index, so
  // Load can fill the lists without triggering a font change.
  On(combos[1], &QComboBox::activated, [this] { OnFontChosen(); });
  On(combos[2], &QComboBox::activated, [this] { OnSizeChosen(); });

  On(editor, &QPlainTextEdit::selectionChanged, [this] { OnSelectionChanged(); });
  On(editor, &QPlainTextEdit::cursorPositionChanged, [this] {
    // Caret moves during highlighting are ignored here and leave the style buttons as they are.
    if (!is_highlighting) UpdateStyleButtons();
  });
  On(editor, &RichTextBox::contextMenuWanted, [this](const QPoint& at) { kontext->popup(at); });
  On(editor, &RichTextBox::fileDropped, [this](const QString& path) { q->OpenDroppedFile(path); });
  On(editor, &QPlainTextEdit::textChanged, [this] { OnEditorTextChanged(); });
  On(cancel_button, &QToolButton::clicked, [this] { CancelBackgroundStep(); });
  On(cancel_key, &QShortcut::activated, [this] { CancelBackgroundStep(); });
  On(progress_timer, &QTimer::timeout, [this] {
    // The timer may fire with no step present, hence the check. The percentage is fetched here, so
    // the progress bar is updated from the window's own handler.
    if (background) ShowBackgroundProgress(background->percent.load());
  });
  On(read_timer, &QTimer::timeout, [this] { ReadSomeOfEditor(); });
  // Text put in the editor meanwhile (a file opened, a module fetched) wins over the result.
  On(editor, &QPlainTextEdit::textChanged, [this] {
    // Changes made while `showing_preview` is set do not count; otherwise showing a preview would
    // cancel the very step it belongs to.
    if (BackgroundStepRunning() && !showing_preview) CancelBackgroundStep();
  });
  On(open_folder_button, &QToolButton::clicked, [this] { OpenUrl(QUrl::fromLocalFile(export_folder)); });

  // A command or option button taking the focus leaves no combo text marked.
  On(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget* now) {
    // The signal covers the whole application, and `now` is null when the focus leaves it. The
    // cast passes null through, and the window comparison drops buttons of other windows such as
    // dialogs.
    auto* button = qobject_cast<QAbstractButton*>(now);
    if (!button || button->window() != q) return;
    for (QComboBox* combo : {combos[1], combos[2]}) combo->lineEdit()->deselect();
  });
}

// Brings the saved settings into the controls and the engine. `is_loading` stays set from the
// first line to the last, so that handlers can tell these changes from the user's.
void Form1::Private::Load() {
  is_loading = true;
  ShowOpenedFile(QString());  // the title
  highlighted = false;
  is_highlighting = false;

  const long tab_len = settings.Integer(key::kTabLen);
  // A width outside 1 to 100 is replaced by 4: a stored 8 is used, while 0 and 101 both give 4.
  beautyfier.SetIndentWidth(tab_len >= 1 && tab_len <= 100 ? static_cast<int>(tab_len) : 4);

  settings_items[1]->setChecked(settings.Bool(key::kLinked));
  settings_items[2]->setChecked(settings.Bool(key::kStyle));
  settings_items[3]->setChecked(settings.Bool(key::kTexthigh));
  settings_items[4]->setChecked(settings.Bool(key::kSQLhigh));
  settings_items[5]->setChecked(settings.Bool(key::kBeautyfier));
  editor_font_name = QString::fromStdString(settings.String(key::kFont));
  const long schema = settings.Integer(key::kSchema);
  // `long` can be wider than `int`, and a bare cast could turn 4294967297 into the valid schema 1.
  // A value that does not fit becomes 0 instead.
  current_schema =
      schema >= std::numeric_limits<int>::min() && schema <= std::numeric_limits<int>::max()
          ? static_cast<int>(schema)
          : 0;
  db_state_value = static_cast<std::int16_t>(settings.Integer(key::kDBState));
  warn_before_run = settings.Bool(key::kWarning);

  // Out of range, Option1 stays checked and the tooltip names no schema; the stored value is
  // still written back at close.
  if (workbench::SchemaByNumber(current_schema)) {
    schema_buttons[static_cast<std::size_t>(current_schema)]->setChecked(true);
    ShowSchemaTooltip(current_schema);
  }

  // The items are added before the saved size is set, because filling the empty list selects "8".
  combos[2]->addItems({QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("12"),
                       QStringLiteral("14"), QStringLiteral("16")});
  combos[1]->setCurrentText(editor_font_name);
  const QString size = QString::fromStdString(settings.String(key::kSize));
  combos[2]->setCurrentText(size);
  bool ok = false;
  const double points = size.toDouble(&ok);
  if (ok && points > 0) editor_font_size = points;
  ApplyEditorFont();

  ApplyHighlightSwitches();
  engine.SetColorKeyword(settings.ColorValue(key::kWords));
  engine.SetColorComment(settings.ColorValue(key::kComments));
  engine.SetColorString(settings.ColorValue(key::kStrings));
  engine.SetColorSQL(settings.ColorValue(key::kSQL));
  engine.SetColorNormal(settings.ColorValue(key::kNormal));

  // The first item added to an empty list becomes current; the font name set above stays.
  combos[1]->addItems(OfferedFontFamilies());
  // Clears the selection that filling the list made, so the field can show a saved font even if
  // the list lacks it.
  combos[1]->setCurrentIndex(-1);
  combos[1]->setCurrentText(editor_font_name);
  LoadXML_Servers();

  last_folder = QString::fromStdString(settings.String(key::kLastFolder));
  RebuildRecentMenu();
  const QByteArray geometry =
      QByteArray::fromBase64(QByteArray::fromStdString(settings.String(key::kGeometry)));
  // Without a stored geometry, or with one that Qt refuses, the window opens at 960 by 700.
  if (geometry.isEmpty() || !q->restoreGeometry(geometry)) q->resize(960, 700);
  editor->setFocus();
  // Until another message replaces it.
  if (const std::string problem = settings.Problem(); !problem.empty()) {
    q->statusBar()->showMessage(QString::fromUtf8("Einstellungen nicht verwendbar: %1; es gelten die Standardwerte")
                                    .arg(QString::fromStdString(problem)));
  }
  is_loading = false;
}

// Shows the file in the title and puts it at the service of the recent menu. An empty path gives
// the bare title and leaves the stored list alone, which is how Load calls it.
void Form1::Private::ShowOpenedFile(const QString& path) {
  const QString title = QStringLiteral(" Tessaline %1.%2").arg(kVersionMajor).arg(kVersionMinor);
  if (path.isEmpty()) {
    q->setWindowTitle(title);
    return;
  }
  const QString absolute = QFileInfo(path).absoluteFilePath();
  // The base title starts with a space, so the " -" after the file name joins it as " - ".
  q->setWindowTitle(QFileInfo(absolute).fileName() + QStringLiteral(" -") + title);
  // Stored as an absolute path, so that the entry still leads to the file when the working
  // directory is another one.
  Save([&](workbench::WorkbenchSettings& s) { s.AddRecentFile(absolute.toStdString()); });
  RebuildRecentMenu();
}

// Maps the stored files onto the fixed menu items, the first file to the first item. With three
// files, items 1 to 3 are shown and the others hidden; files beyond the number of items would not
// appear.
void Form1::Private::RebuildRecentMenu() {
  const std::vector<std::string> files = settings.RecentFiles();
  const QList<QAction*> items = recent_menu->actions();
  for (qsizetype n = 0; n < items.size(); ++n) {
    QAction* item = items[n];
    const bool used = static_cast<std::size_t>(n) < files.size();
    item->setVisible(used);
    if (!used) continue;
    const QString path = QString::fromStdString(files[static_cast<std::size_t>(n)]);
    // Numbered access keys, as desktop programs number their recent files.
    const QString name = QFileInfo(path).fileName().replace(u'&', QStringLiteral("&&"));
    // Counting starts at 1 on screen, so the item at n = 0 reads "&1" followed by the name.
    item->setText(QStringLiteral("&%1 %2").arg(n + 1).arg(name));
    // The item's trigger handler opens what is stored here, not the shortened text.
    item->setData(path);
    item->setToolTip(QDir::toNativeSeparators(path));
    item->setStatusTip(QDir::toNativeSeparators(path));
  }
  recent_menu->setEnabled(!files.empty());
}

void Form1::Private::OpenUrl(const QUrl& url) {
  // An opener set from outside replaces the desktop's handling completely; an empty one brings it
  // back.
  if (url_opener) {
    url_opener(url);
  } else {
    QDesktopServices::openUrl(url);
  }
}

void Form1::Private::ApplyEditorFont() {
  QFont font(editor_font_name);
  font.setStyleHint(QFont::TypeWriter);  // a missing face falls back to a fixed-pitch one
  // The size must be above 0, as Qt refuses any other point size; Load accepts only such values.
  font.setPointSizeF(editor_font_size);
  editor->setFont(font);
}

// A number that is not in the table matches nothing and leaves the tooltip as it was.
void Form1::Private::ShowSchemaTooltip(int schema) {
  for (const SchemaButton& s : kSchemaButtons) {
    if (s.schema == schema) toolbar1[4]->setToolTip(Text(s.tooltip));
  }
}

}  // namespace tessaline::gui
