// The code sources on Toolbar3: the provider drop-down read from "servers.xml", the provider
// administration, the local store and provider forms that fill Combo5, and the entries behind
// Combo5 (description, run, loading into the editor).

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>

#include "core/code_sources/local_store.h"
#include "core/code_sources/servers_file.h"
#include "core/code_sources/xml_readers.h"
#include "gui/description_dialog.h"
#include "gui/form1_private.h"
#include "gui/local_form.h"
#include "gui/providers_dialog.h"
#include "gui/rich_text_box.h"
#include "gui/server_form.h"

namespace tessaline::gui {
namespace cs = workbench::code_sources;

namespace {

// The length is passed along because a string_view need not end in a zero byte.
QString Qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

std::filesystem::path InstalledDataFolder() { return std::filesystem::path(TESSALINE_DATA_DIR); }

// The schema an entry's language asks for, or 0 to leave the option buttons as they are.
int SchemaForLanguage(const QString& language) {
  // Compared in upper case, so "vbNet" gives 2. Schema 8, T-SQL (CE), is not reachable by a
  // language name, and an empty or unknown name falls through to 0.
  const QString l = language.toUpper();
  if (l == QLatin1String("VB") || l == QLatin1String("VBS")) return 1;  // Option1
  if (l == QLatin1String("DELPHI")) return 3;                            // Option2
  if (l == QLatin1String("C++")) return 5;                               // Option3
  if (l == QLatin1String("PERL")) return 6;                              // Option4
  if (l == QLatin1String("TSQL")) return 7;                              // Option5
  if (l == QLatin1String("VBNET")) return 2;                             // Option6
  if (l == QLatin1String("C#")) return 4;                                // Option7
  if (l == QLatin1String("JAVA")) return 9;                              // Option9
  if (l == QLatin1String("PHP")) return 10;                              // Option10
  return 0;
}

}  // namespace

void Form1::LoadXML_Servers() { d_->LoadXML_Servers(); }
void Form1::SetFetch(Fetch fetch) { d_->fetch = std::move(fetch); }

// Runs from Load and again after the provider dialog is accepted, hence the clear. The address and
// the "local" property put on each item are what OpenProviderEntry goes by, so both methods must
// agree on them.
void Form1::Private::LoadXML_Servers() {
  providers_menu->clear();
  std::vector<cs::xmlProvider> providers;
  try {
    providers = cs::ReadProvidersFile(cs::ServersFileToRead(InstalledDataFolder()));
  } catch (const cs::CodeSourceError&) {
    providers.clear();  // only the local store is offered
  }
  const std::string site = settings.String(workbench::settings::kProviderSite);
  for (const cs::ProviderMenuEntry& entry : cs::ProviderMenu(providers, site)) {
    QAction* item = providers_menu->addAction(Qs(entry.text));
    item->setData(Qs(entry.address));
    item->setProperty("local", entry.local);
  }
}

void Form1::Private::ShowProviders() {
  ProvidersDialog dialog(cs::ServersFileToRead(InstalledDataFolder()), cs::UserServersFile(), q);
  if (message_box) dialog.SetMessage(message_box);
  dialog.Load();
  if (dialog.exec() == QDialog::Accepted) LoadXML_Servers();
  editor->setFocus();
}

void Form1::Private::OpenProviderEntry(QAction* entry) {
  const CodeItemsSink sink = [this](const QString& tooltip,
                                    const std::vector<cs::xmlCode>& items) {
    FillCodeEntries(tooltip, items);
  };
  if (entry->property("local").toBool()) {
    LocalForm form(cs::LocalFolder(), sink, message_box, q->windowTitle(), q);
    form.exec();
  } else {
    server_key = entry->data().toString();
    FetchDocument download = fetch;
    if (!download) download = [](const std::string& url) { return platform::FetchUrl(url); };
    ServerForm form(server_key, download, sink, q);
    form.exec();
    // A source whose items did not come closes the form all the same: the window says why.
    if (const QString failure = form.Failure(); !failure.isEmpty()) {
      q->statusBar()->showMessage(failure, 10000);
    }
  }
  editor->setFocus();
}

void Form1::Private::FillCodeEntries(const QString& tooltip,
                                     const std::vector<cs::xmlCode>& items) {
  QComboBox* combo = combos[5];
  combo->clear();
  // No entry is chosen any more: nothing to describe or run.
  description_button->setEnabled(false);
  run_button->setEnabled(false);
  code_entries = cs::CollectItems(items);
  for (const std::string& name : code_entries.Names()) combo->addItem(Qs(name));
  // The first name added became current by itself; -1 undoes that, so the combo shows no choice,
  // in step with the disabled buttons. None of these calls emits activated, so OnCodeEntryChosen
  // does not run.
  combo->setCurrentIndex(-1);
  combo->setEnabled(true);
  combo->setToolTip(tooltip);
}

void Form1::Private::OnCodeEntryChosen() {
  description_button->setEnabled(false);
  run_button->setEnabled(false);
  entry_code.clear();
  const cs::xmlCode* entry = code_entries.Find(combos[5]->currentText().toStdString());
  if (!entry) return;
  if (!entry->Description.empty()) {
    description_author = Qs(entry->Author);
    description_text = Qs(entry->Description);
    description_button->setEnabled(true);
  }
  editor->setPlainText(Qs(entry->Code));
  ShowOpenedFile(QString());
  if (const int schema = SchemaForLanguage(Qs(entry->Language)); schema != 0) CheckSchema(schema);
  Highlight();
  // Runnable while the editor holds this code as the highlight left it; any other text
  // (typed, opened, handed over, an export's HTML) disables the button.
  if (entry->Executable == "1") {
    entry_code = editor->toPlainText();
    run_button->setEnabled(true);
  }
  editor->setFocus();
}

void Form1::Private::ShowDescription() {
  DescriptionDialog dialog(description_author, description_text, q);
  dialog.exec();
  editor->setFocus();
}

void Form1::Private::RunCodeEntry() {
  OnEditorTextChanged();
  const cs::xmlCode* entry = code_entries.Find(combos[5]->currentText().toStdString());
  if (run_button->isEnabled()) RunScript(entry ? Qs(entry->Language) : QString());
  editor->setFocus();
}

}  // namespace tessaline::gui
