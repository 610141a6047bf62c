// Toolbar2: the running applications that hold Visual Basic code and the office files opened
// from the "Datei" menu (Combo3), the modules of the chosen one's active project (Combo4),
// loading a module into the editor, and the Backup button. Every step that asks an application ignores its errors: a host that has gone leaves
// the lists and the editor as they are.

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QRadioButton>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <functional>
#include <memory>

#include "core/highlight_command.h"
#include "gui/editor_bridge.h"
#include "gui/form1_private.h"
#include "gui/rich_text_box.h"
#include "hosts/code_hosts.h"
#include "hosts/host_backup.h"
#include "hosts/office_file_host.h"
#include "tessaline/ide/vb6_project.h"
#include "tessaline/text_encoding.h"

namespace tessaline::gui {
namespace {

QString Qs(const std::string& utf8) { return QString::fromStdString(utf8); }

// Combo3's entries of office files carry the file's absolute path in this role; the running
// applications' carry nothing there.
constexpr int kOfficeFileRole = Qt::UserRole;

// What Combo3's current entry's host is remembered by: the file of an office file (two files
// may stand in for the same application), the host's name otherwise.
std::string HostKey(const QComboBox& combo, workbench::CodeHost& host) {
  const QString file = combo.currentData(kOfficeFileRole).toString();
  return file.isEmpty() ? host.Name() : file.toStdString();
}

// Calls `on_focus` when the watched widget gets the focus, but not when its own popup list
// hands the focus back.
class FocusWatcher : public QObject {
 public:
  FocusWatcher(QObject* parent, std::function<void()> on_focus) : QObject(parent), on_focus_(std::move(on_focus)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
      on_focus_();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> on_focus_;
};

template <class Step>
void IgnoringErrors(Step step) {
  try {
    step();
  } catch (...) {
    // The host has gone or refused: nothing changes.
  }
}

}  // namespace

void Form1::Private::CreateHostControls() {
  QToolBar* bar = toolbars[2];
  bar->addWidget(combos[3]);
  bar->addWidget(combos[4]);
  combos[4]->setEnabled(false);
  backup_button = bar->addAction(QStringLiteral("Backup"));
  backup_button->setObjectName(QStringLiteral("Toolbar2_14"));
  backup_button->setToolTip(QStringLiteral("Backup"));
  backup_button->setIcon(QIcon::fromTheme(QStringLiteral("document-save")));
  backup_button->setEnabled(false);

  // Owned by `handlers`, so that they go before the rest of the window does.
  combos[3]->installEventFilter(new FocusWatcher(&handlers, [this] { RefreshApplications(); }));
  combos[4]->installEventFilter(new FocusWatcher(&handlers, [this] { RefreshModules(); }));
  On(combos[3], &QComboBox::activated, [this] { SelectApplication(); });
  On(combos[4], &QComboBox::activated, [this] { LoadModule(); });
  On(backup_button, &QAction::triggered, [this] { Backup(); });
}

void Form1::SetCodeHosts(workbench::CodeHosts& hosts) {
  d_->hosts = &hosts;
  IgnoringErrors([&] { hosts.Reconnect(); });
}

void Form1::SetBackupCommand(BackupCommand command) { d_->backup_command = std::move(command); }

workbench::CodeHost* Form1::Private::SelectedHost() const {
  const QString file = combos[3]->currentData(kOfficeFileRole).toString();
  if (!file.isEmpty()) {
    for (const auto& [path, host] : office_files) {
      if (path == file) return host.get();
    }
    return nullptr;
  }
  if (hosts == nullptr || combos[3]->currentText().isEmpty()) return nullptr;
  return hosts->ByName(combos[3]->currentText().toStdString());
}

void Form1::Private::RefreshApplications() {
  previous_application = combos[3]->currentText();
  const QString previous_file = combos[3]->currentData(kOfficeFileRole).toString();
  combos[3]->clear();
  backup_button->setEnabled(false);
  int current = -1;
  if (hosts != nullptr) {
    IgnoringErrors([&] { hosts->Reconnect(); });
    for (workbench::CodeHost* host : hosts->Running()) {
      IgnoringErrors([&] {
        const QString name = Qs(host->Name());
        combos[3]->addItem(name);
        // The office's own name of the application beside the name it reports.
        combos[3]->setItemData(combos[3]->count() - 1, Qs(host->Caption()), Qt::ToolTipRole);
        if (previous_file.isEmpty() && name == previous_application) current = combos[3]->count() - 1;
      });
    }
  }
  AddOfficeFileEntries();
  if (!previous_file.isEmpty()) current = combos[3]->findData(previous_file, kOfficeFileRole);
  combos[3]->setCurrentIndex(current);
  editor->viewport()->update();
}

void Form1::Private::AddOfficeFileEntries() {
  for (const auto& [path, host] : office_files) {
    combos[3]->addItem(QFileInfo(path).fileName());
    combos[3]->setItemData(combos[3]->count() - 1, path, kOfficeFileRole);
    combos[3]->setItemData(combos[3]->count() - 1, QDir::toNativeSeparators(path), Qt::ToolTipRole);
  }
}

void Form1::Private::OpenOfficeFileModules() {
  const QString folder = last_folder.isEmpty() ? QDir::homePath() : last_folder;
  const QString title = QString::fromUtf8("Office-Datei lesen");
  const QString filter = QString::fromUtf8(
      "Office-Dateien (*.xlsm *.xlam *.xlsb *.xls *.docm *.dotm *.doc);;Alle Dateien (*)");
  const QString chosen = open_file_dialog ? open_file_dialog(q, title, folder, filter)
                                          : QFileDialog::getOpenFileName(q, title, folder, filter);
  if (chosen.isEmpty()) return;
  const QString path = QFileInfo(chosen).absoluteFilePath();
  std::unique_ptr<workbench::CodeHost> host;
  try {
    host = std::make_unique<workbench::OfficeFileHost>(QFile::encodeName(path).toStdString());
  } catch (const std::exception& e) {
    // A broken file, or one without a project: nothing joins the list.
    q->statusBar()->showMessage(QString::fromUtf8("Office-Datei nicht gelesen: %1").arg(Qs(e.what())), 10000);
    return;
  }
  // The same file opened again is read anew and keeps its place.
  auto same = std::find_if(office_files.begin(), office_files.end(), [&](const auto& f) { return f.first == path; });
  if (same != office_files.end()) {
    same->second = std::move(host);
  } else {
    office_files.emplace_back(path, std::move(host));
  }
  for (int i = combos[3]->count() - 1; i >= 0; --i) {
    if (!combos[3]->itemData(i, kOfficeFileRole).toString().isEmpty()) combos[3]->removeItem(i);
  }
  AddOfficeFileEntries();
  combos[3]->setCurrentIndex(combos[3]->findData(path, kOfficeFileRole));
  SelectApplication();
}

void Form1::Private::FillModules(workbench::CodeHost& host) {
  const int count = host.GetComponents();
  for (int i = 1; i <= count; ++i) {
    IgnoringErrors([&] { combos[4]->addItem(Qs(host.GetComponentName(i))); });
  }
  combos[4]->setCurrentIndex(-1);
}

void Form1::Private::SelectApplication() {
  workbench::CodeHost* host = SelectedHost();
  if (host == nullptr) return;
  combos[4]->setEnabled(true);
  combos[4]->clear();
  IgnoringErrors([&] {
    const std::string name = host->Name();
    // The development environment has no document: its project last listed stands in.
    const std::string document = name == std::string(ide::kVb6EnvironmentName)
                                     ? last_projects[HostKey(*combos[3], *host)]
                                     : host->DocumentName();
    combos[4]->setToolTip(QStringLiteral("Codemodule - ") + Qs(document));
  });
  IgnoringErrors([&] {
    last_projects[HostKey(*combos[3], *host)] = host->GetActiveProject();
    FillModules(*host);
  });
  backup_button->setEnabled(true);
}

void Form1::Private::RefreshModules() {
  workbench::CodeHost* host = SelectedHost();
  if (host == nullptr) return;
  IgnoringErrors([&] {
    const std::string project = host->GetActiveProject();
    std::string& last = last_projects[HostKey(*combos[3], *host)];
    if (project == last) return;  // the same project: nothing is reloaded
    last = project;
    combos[4]->clear();
    FillModules(*host);
  });
}

void Form1::Private::LoadModule() {
  CheckSchema(workbench::kVisualBasicSchema);
  description_button->setEnabled(false);
  run_button->setEnabled(false);
  ApplyHighlightSwitches();
  is_highlighting = true;
  workbench::CodeHost* host = SelectedHost();
  if (host != nullptr) {
    IgnoringErrors([&] {
      const std::string module = combos[4]->currentText().toStdString();
      const std::string code = host->GetComponentCode(module);
      // A module that is missing (or a host that has gone) gives no code: the editor stays. An
      // empty module of the project (a sheet's, often) empties it.
      if (code.empty() && !workbench::FindModule(*host, module)) return;
      RichTextDocument content;
      engine.SourceToVB(content, scratch, workbench::TrimTrailingBreaks(U32(code)));
      RenderDocument(content, *editor);
      highlighted = true;
    });
  }
  is_highlighting = false;
  UpdateStyleButtons();
  editor->setFocus();
}

void Form1::Private::Backup() {
  workbench::CodeHost* host = SelectedHost();
  if (host == nullptr) return;
  if (backup_command) {
    IgnoringErrors([&] { backup_command(*host); });
    return;
  }
  // The backup reports nothing itself; the status bar says where it went, or that it failed.
  workbench::HostBackupOptions options;
  options.message_box = [this](std::string_view text) {
    const QString message = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (message_box) {
      message_box(q, message, q->windowTitle());
    } else {
      QMessageBox::information(q, q->windowTitle(), message);
    }
  };
  const workbench::code_database::CreateDBResult result = workbench::BackupCodeHost(*host, options);
  const QString file = QString::fromStdString(result.file.string());
  const QString why = QString::fromStdString(result.problem);
  if (!result.file.empty() && result.problem.empty()) {
    q->statusBar()->showMessage(QString::fromUtf8("Backup geschrieben: %1").arg(file), 10000);
  } else if (!result.file.empty()) {
    q->statusBar()->showMessage(QString::fromUtf8("Backup unvollständig geschrieben: %1 (%2)").arg(file, why), 10000);
  } else {
    q->statusBar()->showMessage(QString::fromUtf8("Backup fehlgeschlagen: %1").arg(why), 10000);
  }
}

}  // namespace tessaline::gui
