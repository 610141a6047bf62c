// Running the editor's text as a script (Toolbar3 button 4).

#include <QMessageBox>
#include <string>

#include "gui/editor_bridge.h"
#include "gui/form1_private.h"
#include "gui/rich_text_box.h"
#include "gui/script_runner.h"

namespace tessaline::gui {

// Collects what the run needs from the editor and the settings, lets gui::RunScript decide, and
// shows its message for 8 seconds.
void Form1::Private::RunScript(const QString& language) {
  // ScriptRun::text is a view, so this local string must stay alive until gui::RunScript returns.
  const std::u32string text = ReadDocument(*editor->document()).Text();
  ScriptRun run;
  run.language = language;
  run.text = text;
  run.warn = warn_before_run;
  run.command = QString::fromStdString(settings.String(workbench::settings::kScriptCommand));
  run.confirm = [this](const QString& title, const QString& question) {
    return QMessageBox::question(q, title, question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
  };
  // The gui:: is required: inside this method the bare name finds the member RunScript, which
  // hides the free function.
  const ScriptResult result = gui::RunScript(run);
  if (!result.message.isEmpty()) q->statusBar()->showMessage(result.message, 8000);
  editor->setFocus();
}

}  // namespace tessaline::gui
