#pragma once
// Running the editor's text as a script: the temporary script file and the program that runs
// it (the setting ScriptCommand), apart from the window so that it can be driven alone.

#include <QString>
#include <functional>
#include <string_view>

namespace tessaline::gui {

// The script file: $XDG_DATA_HOME/Tessaline/scripting/tmpvbs.vbs.
QString DefaultScriptPath();

// Writes `text` followed by CR LF to `path` in Windows-1252 (a character it lacks becomes '?'),
// replacing the file atomically and creating its folder. On failure returns false and says why
// in `error`.
bool WriteScriptFile(const QString& path, std::u32string_view text, QString* error);

// Starts `command` detached with `script` appended as its last argument. The command is split
// like a command line (quotes group, nothing goes through a shell): a program and any fixed
// leading arguments. On failure returns false and says why in `error`.
bool StartScript(const QString& command, const QString& script, QString* error);

enum class ScriptOutcome {
  NotRunnable,  // the language is not VBS
  NoCommand,    // no program set to run scripts
  Declined,     // the user answered the warning with anything but Yes
  WriteFailed,
  StartFailed,
  Started,
};

struct ScriptResult {
  ScriptOutcome outcome = ScriptOutcome::NotRunnable;
  QString message;  // for the status bar; empty when there is nothing to say
};

struct ScriptRun {
  QString language;             // of the selected code-source entry
  std::u32string_view text;     // the editor's plain text
  bool warn = true;             // ask before running
  QString command;              // the setting ScriptCommand
  QString script_path = DefaultScriptPath();
  // Asks `question` under `title`; true only for Yes.
  std::function<bool(const QString& title, const QString& question)> confirm;
};

// Runs the text when the language is VBS: asks first when `warn` is set, writes the script file
// and starts the command on it without waiting.
ScriptResult RunScript(const ScriptRun& run);

}  // namespace tessaline::gui
