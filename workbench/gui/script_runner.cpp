/*
 * Turns editor text into a script file and starts a configured program on it. RunScript checks
 * language and command, asks the user, then calls WriteScriptFile and StartScript; the first step
 * that fails decides the outcome, and later steps do not run. The program is detached, so its own
 * result is not reported back.
 */
#include "gui/script_runner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStringList>
#include <string>

#include "core/workbench_settings.h"
#include "tessaline/platform/settings_store.h"
#include "tessaline/text_encoding.h"

namespace tessaline::gui {

QString DefaultScriptPath() {
  const auto folder =
      platform::UserDataFolder() / std::string(workbench::kApplicationName) / "scripting";
  return QFile::decodeName((folder / "tmpvbs.vbs").c_str());
}

bool WriteScriptFile(const QString& path, std::u32string_view text, QString* error) {
  QByteArray bytes;
  // One byte per character, plus two for the closing CR LF.
  bytes.reserve(static_cast<qsizetype>(text.size() + 2));
  for (char32_t c : text) {
    // The euro sign becomes byte 0x80, for example, while a Cyrillic letter has no place in the
    // code page and becomes '?'.
    const auto byte = ToWindows1252(c);
    bytes.append(byte ? static_cast<char>(*byte) : '?');
  }
  bytes.append("\r\n");

  const QString folder = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(folder)) {
    *error = QStringLiteral("Ordner %1 kann nicht angelegt werden").arg(folder);
    return false;
  }
  QSaveFile file(path);
  // The data goes to a temporary file that replaces the target at commit(), so a failure before
  // that leaves the previous script in place.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    *error = file.errorString();
    return false;
  }
  return true;
}

bool StartScript(const QString& command, const QString& script, QString* error) {
  // The command runner -q "a b" with script /s/t.vbs starts runner with the arguments -q, a b and
  // /s/t.vbs.
  QStringList arguments = QProcess::splitCommand(command);
  if (arguments.isEmpty()) {
    *error = QStringLiteral("kein Programm angegeben");
    return false;
  }
  const QString program = arguments.takeFirst();
  arguments.append(script);
  if (!QProcess::startDetached(program, arguments)) {
    *error = QStringLiteral("%1 lässt sich nicht starten").arg(program);
    return false;
  }
  return true;
}

ScriptResult RunScript(const ScriptRun& run) {
  // Case does not matter: "vbs" passes too. Other languages end here without a message.
  if (run.language.toUpper() != QLatin1String("VBS")) return {ScriptOutcome::NotRunnable, {}};
  // Without a program nothing could run; say so before asking anything.
  if (QProcess::splitCommand(run.command).isEmpty()) {
    return {ScriptOutcome::NoCommand,
            QStringLiteral("Kein Programm zum Ausführen von Skripten eingestellt "
                           "(Einstellungen, Optionen Scripting).")};
  }
  if (run.warn) {
    // A missing confirm callback counts as No while warn is set.
    const bool yes =
        run.confirm && run.confirm(QString::fromUtf8(workbench::kApplicationName),
                                   QStringLiteral("ACHTUNG: Wollen Sie dieses Programm "
                                                  "wirklich starten?"));
    if (!yes) return {ScriptOutcome::Declined, {}};
  }
  QString error;
  if (!WriteScriptFile(run.script_path, run.text, &error)) {
    return {ScriptOutcome::WriteFailed,
            QStringLiteral("Skriptdatei nicht geschrieben: %1").arg(error)};
  }
  if (!StartScript(run.command, run.script_path, &error)) {
    return {ScriptOutcome::StartFailed, QStringLiteral("Skript nicht gestartet: %1").arg(error)};
  }
  return {ScriptOutcome::Started, {}};
}

}  // namespace tessaline::gui
