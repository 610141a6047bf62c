// Toolbar2: the running applications that hold Visual Basic code (Combo3), the modules of the
// chosen one's active project (Combo4), loading a module into the editor, and the Backup
// button. Every step that asks an application ignores its errors: a host that has gone leaves
// the lists and the editor as they are.

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QRadioButton>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>
#include <functional>

#include "core/highlight_command.h"
#include "gui/editor_bridge.h"
#include "gui/form1_private.h"
#include "gui/rich_text_box.h"
#include "hosts/code_hosts.h"
#include "hosts/host_backup.h"
#include "tessaline/ide/vb6_project.h"
#include "tessaline/text_encoding.h"

namespace tessaline::gui {
namespace {

QString Qs(const std::string& utf8) { return QString::fromStdString(utf8); }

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
  if (hosts == nullptr || combos[3]->currentText().isEmpty()) return nullptr;
  return hosts->ByName(combos[3]->currentText().toStdString());
}

void Form1::Private::RefreshApplications() {
  previous_application = combos[3]->currentText();
  combos[3]->clear();
  backup_button->setEnabled(false);
  if (hosts != nullptr) {
    IgnoringErrors([&] { hosts->Reconnect(); });
    for (workbench::CodeHost* host : hosts->Running()) {
      IgnoringErrors([&] {
        const QString name = Qs(host->Name());
        combos[3]->addItem(name);
        // The office's own name of the application beside the name it reports.
        combos[3]->setItemData(combos[3]->count() - 1, Qs(host->Caption()), Qt::ToolTipRole);
        if (name == previous_application) combos[3]->setCurrentIndex(combos[3]->count() - 1);
      });
    }
    if (combos[3]->currentText() != previous_application) combos[3]->setCurrentIndex(-1);
  }
  editor->viewport()->update();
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
    const std::string document =
        name == std::string(ide::kVb6EnvironmentName) ? last_projects[name] : host->DocumentName();
    combos[4]->setToolTip(QStringLiteral("Codemodule - ") + Qs(document));
  });
  IgnoringErrors([&] {
    last_projects[host->Name()] = host->GetActiveProject();
    FillModules(*host);
  });
  backup_button->setEnabled(true);
}

void Form1::Private::RefreshModules() {
  workbench::CodeHost* host = SelectedHost();
  if (host == nullptr) return;
  IgnoringErrors([&] {
    const std::string project = host->GetActiveProject();
    std::string& last = last_projects[host->Name()];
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
