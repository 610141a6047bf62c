/*
 * Builds the options dialog in code, fills it from the settings and writes it back on OK. The
 * constructor creates the controls, connects the signals and calls Load last; accept is the
 * counterpart of Load and must cover the same keys. Check boxes are handled through the list that
 * AddCheck fills, while text fields and radio buttons are named one by one in both methods.
 * ShowSettingsDialog wraps a settings store for one run of the dialog.
 */
#include "qt/dlg_settings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "tessaline/platform/settings_store.h"
#include "tintpress/ctintpress.h"

namespace tintpress {
namespace {

// Captions and tooltips with umlauts are UTF-8 bytes in the source, so they are decoded
// explicitly.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// The edit is created without a parent; it gets one, and with it an owner, when it is added to a
// group box's layout.
QLineEdit* MakeEdit(const char* name, const char* tooltip) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QLatin1String(name));
  if (tooltip != nullptr) edit->setToolTip(Text(tooltip));
  return edit;
}

// VB's Trim: blanks only.
std::string TrimBlanks(const QString& text) {
  std::string s = text.toStdString();
  const std::size_t first = s.find_first_not_of(' ');
  // Text that is empty or all blanks ends here; otherwise substr would be called with npos and
  // throw.
  if (first == std::string::npos) return {};
  // For "  Umsatz 1 " the first non-blank is at 2 and the last at 9, so 9 - 2 + 1 = 8 characters
  // remain: "Umsatz 1". Inner blanks and tabs stay.
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

// Creates a check box and ties it to its setting in one step. Being in checks_ is what makes Load
// and accept handle the box, so a box made without this method would be neither loaded nor stored.
QCheckBox* dlgSettings::AddCheck(const char* name, const char* caption, const SettingKey& key, const char* tooltip) {
  auto* box = new QCheckBox(Text(caption));
  box->setObjectName(QLatin1String(name));
  if (tooltip != nullptr) box->setToolTip(Text(tooltip));
  checks_.push_back({box, key});
  return box;
}

// The settings are held by reference and must outlive the dialog.
dlgSettings::dlgSettings(QuorlixSettings& settings, QWidget* parent) : QDialog(parent), settings_(settings) {
  namespace key = settings;
  setObjectName(QStringLiteral("dlgSettings"));
  setWindowTitle(QStringLiteral(" Einstellungen"));
  setModal(true);

  auto* header = new QGroupBox(QStringLiteral("Drucken/Header"));
  header->setObjectName(QStringLiteral("Frame1"));
  option1_ = new QRadioButton(QStringLiteral("&Benutzerdefiniert"));
  option1_->setObjectName(QStringLiteral("Option1"));
  option2_ = new QRadioButton(QStringLiteral("&Projektname"));
  option2_->setObjectName(QStringLiteral("Option2"));
  option3_ = new QRadioButton(QStringLiteral("&Keinen"));
  option3_->setObjectName(QStringLiteral("Option3"));
  text1_ = MakeEdit("Text1", "Titel des zu druckenden Dokuments");
  auto* header_layout = new QVBoxLayout(header);
  // Adding the radio buttons to this layout makes the group box their common parent, and Qt makes
  // radio buttons with the same parent exclusive. The title field sits right under the option it
  // belongs to.
  for (QWidget* w : std::initializer_list<QWidget*>{option1_, text1_, option2_, option3_}) header_layout->addWidget(w);

  auto* source = new QGroupBox(QStringLiteral("Quellcodedarstellung VBA"));
  source->setObjectName(QStringLiteral("Frame2"));
  auto* source_layout = new QVBoxLayout(source);
  source_layout->addWidget(AddCheck("Check1", "MSDN-&Links einfügen", key::kMSDNLink,
                                    "Fügt Links zur MSDN in den Quellcode ein"));
  source_layout->addWidget(AddCheck("Check7", "Code-&Beautyfier", key::kBeautyfy));
  source_layout->addWidget(AddCheck("Check10", "&Rahmen einfügen", key::kBorder));
  source_layout->addStretch(1);

  auto* table = new QGroupBox(QStringLiteral("Tabellendarstellung Excel"));
  table->setObjectName(QStringLiteral("Frame3"));
  auto* grid = new QGridLayout(table);
  int row = 0;
  // Kept as a member besides its entry in checks_, because UpdateEnabling asks for its state.
  check2_ = AddCheck("Check2", "&Cell-Tracking aktivieren", key::kCellTracking);
  grid->addWidget(check2_, row++, 0, 1, 2);
  label1_ = new QLabel(QStringLiteral("&Xor-Faktor"));
  label1_->setObjectName(QStringLiteral("Label1"));
  text2_ = MakeEdit("Text2", "Beeinflusst die Farbe beim Cell-Tracking");
  // With a buddy, the "&X" in the label's caption becomes a shortcut that moves the focus to the
  // edit.
  label1_->setBuddy(text2_);
  // The label uses the current row and the edit after it advances the counter, so both share row
  // 1. Controls without a label span both columns and advance the counter themselves.
  grid->addWidget(label1_, row, 0);
  grid->addWidget(text2_, row++, 1);
  auto* label2 = new QLabel(QStringLiteral("CS&V-Trennzeichen"));
  label2->setObjectName(QStringLiteral("Label2"));
  text3_ = MakeEdit("Text3", "Das Trennzeichen für CSV-Dateien");
  label2->setBuddy(text3_);
  grid->addWidget(label2, row, 0);
  grid->addWidget(text3_, row++, 1);
  grid->addWidget(AddCheck("Check3", "&Zeilen- und Spaltenüberschriften", key::kHeaders), row++, 0, 1, 2);
  grid->addWidget(AddCheck("Check4", "&Gitternetzlinien", key::kGrid), row++, 0, 1, 2);
  grid->addWidget(AddCheck("Check5", "&Tabellenname anzeigen", key::kName), row++, 0, 1, 2);
  text4_ = MakeEdit("Text4", "Überschreibt den Standardtitel der Tabelle");
  grid->addWidget(text4_, row++, 0, 1, 2);
  grid->addWidget(AddCheck("Check6", "Titel für &Formeln der Tabelle anzeigen", key::kFormula), row++, 0, 1, 2);
  text5_ = MakeEdit("Text5", "Überschreibt den Standardtitel für Tabellenformeln");
  grid->addWidget(text5_, row++, 0, 1, 2);
  grid->addWidget(AddCheck("Check8", "Titel für &Arrayformeln der Tabelle anzeigen", key::kArrayFormula), row++, 0, 1, 2);
  text6_ = MakeEdit("Text6", "Überschreibt den Standardtitel für Arrayformeln");
  grid->addWidget(text6_, row++, 0, 1, 2);
  grid->addWidget(AddCheck("Check9", "&Interaktiv", key::kXML, "Erstellt XML für Excel"), row++, 0, 1, 2);
  grid->addWidget(AddCheck("Check11", "&Formeln farbig", key::kColFormulas), row++, 0, 1, 2);
  grid->addWidget(AddCheck("Check12", "&Kommentare", key::kComments), row++, 0, 1, 2);
  grid->addWidget(AddCheck("Check13", "&Reflektion", key::kReflection), row++, 0, 1, 2);

  auto* ok = new QPushButton(QStringLiteral("OK"));
  ok->setObjectName(QStringLiteral("OKButton"));
  // The default button is the one that Enter presses.
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("&Abbrechen"));
  cancel->setObjectName(QStringLiteral("CancelButton"));
  connect(ok, &QPushButton::clicked, this, &dlgSettings::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // toggled fires for the button that goes off as well as for the one that goes on, so the
  // enabling follows every change of choice.
  for (QRadioButton* option : {option1_, option2_, option3_}) {
    connect(option, &QRadioButton::toggled, this, &dlgSettings::UpdateEnabling);
  }
  connect(check2_, &QCheckBox::toggled, this, &dlgSettings::UpdateEnabling);

  auto* left = new QVBoxLayout;
  left->addWidget(header);
  left->addWidget(source);
  auto* frames = new QHBoxLayout;
  frames->addLayout(left);
  frames->addWidget(table);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(frames);
  layout->addLayout(buttons);

  // Comes last because setting the controls already fires the signals connected above, and
  // UpdateEnabling then uses the title field, the Xor label and edit, and the cell tracking box.
  Load();
}

void dlgSettings::Load() {
  namespace key = settings;
  // Any state other than "1" or "2" selects "Keinen". A stored "7", for example, shows as "Keinen"
  // and becomes "0" with the next OK.
  const std::string state = settings_.String(key::kHeaderState);
  (state == "2" ? option1_ : state == "1" ? option2_ : option3_)->setChecked(true);
  // The custom title is shown whatever the choice, so that it is still there (and stored
  // again) when "Benutzerdefiniert" is chosen later.
  text1_->setText(QString::fromStdString(settings_.String(key::kHeaderText)));
  text2_->setText(QString::fromStdString(settings_.String(key::kXorFaktor)));
  text3_->setText(QString::fromStdString(settings_.String(key::kDelimiter)));
  text4_->setText(QString::fromStdString(settings_.String(key::kTitleText)));
  text5_->setText(QString::fromStdString(settings_.String(key::kFormulaText)));
  text6_->setText(QString::fromStdString(settings_.String(key::kArrayFormulaText)));
  for (const CheckKey& check : checks_) check.box->setChecked(settings_.Bool(check.key));
  // setChecked emits toggled only when the state changes, so the enabling is worked out once more
  // when all controls have their values.
  UpdateEnabling();
}

// The custom title only with "Benutzerdefiniert", the Xor factor only with cell tracking.
void dlgSettings::UpdateEnabling() {
  // Disabling a field keeps its text, and accept stores it all the same, so a title or Xor factor
  // that is not in use is not lost.
  text1_->setEnabled(option1_->isChecked());
  label1_->setEnabled(check2_->isChecked());
  text2_->setEnabled(check2_->isChecked());
}

// Runs on OK in place of QDialog::accept, which it calls only after every value has been stored.
void dlgSettings::accept() {
  namespace key = settings;
  try {
    settings_.SetString(key::kHeaderState, option1_->isChecked() ? "2" : option2_->isChecked() ? "1" : "0");
    settings_.SetString(key::kHeaderText, text1_->text().toStdString());
    settings_.SetString(key::kXorFaktor, text2_->text().toStdString());
    settings_.SetString(key::kDelimiter, text3_->text().toStdString());
    for (const CheckKey& check : checks_) settings_.SetBool(check.key, check.box->isChecked());
    // A title of blanks only is stored as an empty text.
    settings_.SetString(key::kTitleText, TrimBlanks(text4_->text()));
    settings_.SetString(key::kFormulaText, TrimBlanks(text5_->text()));
    settings_.SetString(key::kArrayFormulaText, TrimBlanks(text6_->text()));
  } catch (const tessaline::platform::SettingsError& e) {
    QMessageBox::warning(this, windowTitle(),
                         Text("Die Einstellungen konnten nicht gespeichert werden:\n") + Text(e.what()));
    // Returning without QDialog::accept leaves the dialog open with the user's entries, so that OK
    // can be tried again or the dialog cancelled.
    return;
  }
  QDialog::accept();
}

// Runs the dialog on the given store and returns true only when OK stored everything; cancelling
// or closing gives false.
bool ShowSettingsDialog(tessaline::platform::SettingsStore& store) {
  // The SQL switch is not shown here.
  const tessaline::platform::MemorySettings no_sql_switch;
  QuorlixSettings settings(store, no_sql_switch);
  // Declared after the settings, so it is destroyed before the object it refers to.
  dlgSettings dialog(settings);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace tintpress
