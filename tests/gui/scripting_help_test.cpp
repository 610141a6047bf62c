// Running the editor's text as a script through a recording command, and finding the manual
// that the build puts beside the program.

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QtTest>
#include <string>
#include <utility>

#include "core/workbench_settings.h"
#include "gui/form1.h"
#include "gui/help_files.h"
#include "gui/script_runner.h"
#include "tessaline/platform/settings_store.h"

using namespace tessaline;

namespace {

// The exact wording of the question, compared together with the box's title in
// theWarningAsksAndOnlyYesRuns.
const QString kQuestion = QStringLiteral("ACHTUNG: Wollen Sie dieses Programm wirklich starten?");

// A file that is missing or cannot be opened reads as empty, so a test can poll the log before the
// command has created it.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Aborts the whole run on failure. The QVERIFY macros would only return from this helper, and the
// test would go on without its file.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    qFatal("cannot write %s", qPrintable(path));
}

// A command that appends the script path it is given and then the script's bytes to a log. The
// program's name has a blank and the log is a fixed leading argument, so the command has to be
// split like a command line.
struct Recorder {
  // Has to stay the first member: log and script take their paths from it while the struct is
  // being initialised.
  QTemporaryDir dir;
  QString log = dir.filePath(QStringLiteral("run.log"));
  // The "scripting" folder is not created here, so it comes into being only when a script is
  // written.
  QString script = dir.filePath(QStringLiteral("scripting/tmpvbs.vbs"));
  QString command;

  Recorder() {
    const QString program = dir.filePath(QStringLiteral("record run.sh"));
    // $1 is the log and $2 the script. The braces send both outputs through one append, so each
    // run adds the path, a line feed and the script's bytes, which is the form the tests compare
    // with.
    WriteFile(program, "#!/bin/sh\n{ printf '%s\\n' \"$2\"; cat \"$2\"; } >> \"$1\"\n");
    // Without the execute right the command could not be started as a program; sh also has to read
    // the file.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Only the program is quoted. The log's path stands bare, so the temporary folder's path must
    // contain no blanks.
    command = QStringLiteral("\"%1\" %2").arg(program, log);
  }

  // Counts the questions asked and answers them with `yes`.
  gui::ScriptRun Run(const QString& language, std::u32string_view text, bool warn = false,
                     bool yes = true) {
    gui::ScriptRun run;
    run.language = language;
    run.text = text;
    run.warn = warn;
    run.command = command;
    run.script_path = script;
    // The callback captures this recorder, so a ScriptRun must not be used after its Recorder is
    // gone.
    run.confirm = [this, yes](const QString& title, const QString& question) {
      asked.append(title + QLatin1Char('|') + question);
      return yes;
    };
    return run;
  }
  QStringList asked;
};

// The links of a page: (file, fragment) of every href.
QList<std::pair<QString, QString>> LinksOf(const QString& html) {
  QList<std::pair<QString, QString>> links;
  // "a.html#b" gives ("a.html", "b"), "#b" gives an empty file with "b", and "a.html" an empty
  // fragment.
  static const QRegularExpression href(QStringLiteral("href=\"([^\"#]*)(?:#([^\"]*))?\""));
  for (const QRegularExpressionMatch& m : href.globalMatch(html)) {
    links.append({m.captured(1), m.captured(2)});
  }
  return links;
}

QSet<QString> IdsOf(const QString& html) {
  QSet<QString> ids;
  // The \b keeps names that merely end in these letters, such as grid="x", from counting as an id.
  static const QRegularExpression id(QStringLiteral("\\bid=\"([^\"]+)\""));
  for (const QRegularExpressionMatch& m : id.globalMatch(html)) ids.insert(m.captured(1));
  return ids;
}

// The program's path comes from the build as a macro. Its folder is where the manual is expected.
QString ProgramFolder() { return QFileInfo(QStringLiteral(TESSALINE_BINARY)).absolutePath(); }

}  // namespace

// The script tests hand RunScript a Recorder's command and then look at three traces: the script
// file, the log and the questions asked. A started command runs on its own, so the log is polled
// for up to ten seconds, while the script file can be read at once. The manual tests read the
// files lying in the program's folder.
class ScriptingHelpTest : public QObject {
  Q_OBJECT

 private slots:
  void vbsRunsTheCommandOnTheScriptFile() {
    Recorder r;
    const std::u32string text = U"MsgBox \"Grüße €\"\r\nWScript.Echo \"\u2713\"";
    // "Vbs" here and "VBS" in the other tests: the language is matched without regard to case.
    const gui::ScriptResult result = gui::RunScript(r.Run(QStringLiteral("Vbs"), text));
    QCOMPARE(result.outcome, gui::ScriptOutcome::Started);
    QVERIFY(result.message.isEmpty());

    // Windows-1252 with CR LF after the text; the check mark has no byte there.
    const QByteArray bytes = "MsgBox \"Gr\xfc\xdf" "e \x80\"\r\nWScript.Echo \"?\"\r\n";
    // ü, ß and € become the single bytes FC, DF and 80. The literal above is split after \xdf
    // because the "e" that follows would otherwise be read as another hex digit.
    QCOMPARE(ReadAll(r.script), bytes);
    QTRY_COMPARE_WITH_TIMEOUT(ReadAll(r.log), r.script.toUtf8() + '\n' + bytes, 10000);
    QVERIFY(r.asked.isEmpty());
  }

  void otherLanguagesNeverRun() {
    Recorder r;
    for (const QString& language :
         {QStringLiteral("PHP"), QString(), QStringLiteral("VBScript"), QStringLiteral("VB")}) {
      // The warning is switched on, yet no question is asked: the language is ruled out before the
      // user is bothered. "VBScript" and "VB" show that only the exact name counts.
      const gui::ScriptResult result = gui::RunScript(r.Run(language, U"echo 1", true));
      QCOMPARE(result.outcome, gui::ScriptOutcome::NotRunnable);
      QVERIFY(result.message.isEmpty());
    }
    QVERIFY(r.asked.isEmpty());
    QVERIFY(!QFile::exists(r.script));

    // The command works: one run of VBS is all the log ever shows.
    QCOMPARE(gui::RunScript(r.Run(QStringLiteral("VBS"), U"x = 1")).outcome,
             gui::ScriptOutcome::Started);
    QTRY_COMPARE_WITH_TIMEOUT(ReadAll(r.log), r.script.toUtf8() + "\nx = 1\r\n", 10000);
  }

  void theWarningAsksAndOnlyYesRuns() {
    Recorder r;
    const gui::ScriptResult declined =
        gui::RunScript(r.Run(QStringLiteral("VBS"), U"declined", true, false));
    // Declining leaves no script file behind, so the question has to come before the file is
    // written.
    QCOMPARE(declined.outcome, gui::ScriptOutcome::Declined);
    QCOMPARE(r.asked, QStringList{QStringLiteral("Tessaline|") + kQuestion});
    QVERIFY(!QFile::exists(r.script));

    // No box to answer counts as No.
    gui::ScriptRun unanswered = r.Run(QStringLiteral("VBS"), U"unanswered", true);
    unanswered.confirm = nullptr;
    QCOMPARE(gui::RunScript(unanswered).outcome, gui::ScriptOutcome::Declined);
    QVERIFY(!QFile::exists(r.script));

    QCOMPARE(gui::RunScript(r.Run(QStringLiteral("VBS"), U"accepted", true, true)).outcome,
             gui::ScriptOutcome::Started);
    // Two questions for three attempts, as the one without a callback could ask nothing.
    QCOMPARE(r.asked.size(), 2);
    // The log holds the accepted run alone, which also shows that neither refused text was
    // started.
    QTRY_COMPARE_WITH_TIMEOUT(ReadAll(r.log), r.script.toUtf8() + "\naccepted\r\n", 10000);
  }

  void withoutACommandTheStatusSaysSo() {
    Recorder r;
    // A command of blanks counts as none. The warning is on in both rounds, so the missing command
    // has to be noticed before the question.
    for (const QString& command : {QString(), QStringLiteral("   ")}) {
      gui::ScriptRun run = r.Run(QStringLiteral("VBS"), U"x = 1", true);
      run.command = command;
      const gui::ScriptResult result = gui::RunScript(run);
      QCOMPARE(result.outcome, gui::ScriptOutcome::NoCommand);
      QVERIFY(result.message.contains(QStringLiteral("Optionen Scripting")));
    }
    QVERIFY(r.asked.isEmpty());  // nothing to ask about
    QVERIFY(!QFile::exists(r.script));
  }

  void aCommandThatCannotStartIsReported() {
    Recorder r;
    gui::ScriptRun run = r.Run(QStringLiteral("VBS"), U"x = 1");
    // The argument after the path makes sure that the message names the program taken from the
    // split command line.
    run.command = r.dir.filePath(QStringLiteral("missing/runner")) + QStringLiteral(" --quiet");
    const gui::ScriptResult result = gui::RunScript(run);
    QCOMPARE(result.outcome, gui::ScriptOutcome::StartFailed);
    QVERIFY(result.message.contains(r.dir.filePath(QStringLiteral("missing/runner"))));
    // The script is written before the command is started, so the file is there even though the
    // start failed.
    QCOMPARE(ReadAll(r.script), QByteArray("x = 1\r\n"));
  }

  void theScriptFileLivesInTheUserDataFolder() {
    QTemporaryDir data;
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    // Points the user data folder at a temporary one, so the user's own script file is not
    // touched.
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    const QString path = gui::DefaultScriptPath();
    // A ScriptRun that sets no path of its own uses the default one.
    QCOMPARE(gui::ScriptRun().script_path, path);
    qputenv("XDG_DATA_HOME", old);
    QCOMPARE(path, data.filePath(QStringLiteral("Tessaline/scripting/tmpvbs.vbs")));

    // The folder is made on first use; a second write replaces the file.
    QString error;
    QVERIFY(gui::WriteScriptFile(path, U"first line\r\nsecond", &error));
    QVERIFY(gui::WriteScriptFile(path, U"again", &error));
    // The second text is shorter than the first. Nothing of the first may remain behind it, and
    // the closing CR LF is added again.
    QCOMPARE(ReadAll(path), QByteArray("again\r\n"));
    // The script is the only file in the folder, so writing leaves no temporary file beside it.
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files),
             QStringList{QStringLiteral("tmpvbs.vbs")});
  }

  void theRunButtonWaitsForCodeSources() {
    QTemporaryDir data;
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    Recorder r;
    platform::MemorySettings store;
    workbench::WorkbenchSettings settings(store);
    // With a working command and the warning switched off, the missing language is the only thing
    // left that can stop the run.
    settings.SetString(workbench::settings::kScriptCommand, r.command.toStdString());
    settings.SetInteger(workbench::settings::kWarning, 0);
    {
      gui::Form1 form(store);
      form.show();
      auto* run = form.findChild<QAction*>(QStringLiteral("Toolbar3_4"));
      QVERIFY(run);
      QCOMPARE(run->text(), QString::fromUtf8("Code ausführen"));
      QVERIFY(!run->isEnabled());

      // Until an entry is chosen there is no language, and nothing runs.
      form.findChild<QPlainTextEdit*>(QStringLiteral("RichTextBox1"))
          ->setPlainText(QStringLiteral("x = 1"));
      // Triggering a disabled action does nothing, so it is enabled by hand to reach the code
      // behind it.
      run->setEnabled(true);
      run->trigger();
      QVERIFY(form.statusBar()->currentMessage().isEmpty());
    }
    // Put back only after the block has destroyed the form, so the form never sees the real
    // folder. A variable that was not set comes back empty, which counts the same for XDG folders.
    qputenv("XDG_DATA_HOME", old);
    QVERIFY(!QFile::exists(data.filePath(QStringLiteral("Tessaline/scripting/tmpvbs.vbs"))));
    QVERIFY(!QFile::exists(r.log));
  }

  void theManualLiesBesideTheProgram() {
    const gui::HelpFiles files = gui::FindHelpFiles({ProgramFolder()});
    QCOMPARE(files.html, QDir(ProgramFolder()).filePath(QStringLiteral("manual/index.html")));
    QVERIFY(ReadAll(files.html).contains("Kommandozeile"));
    // The order matters, because FindHelpFiles takes the first folder that has a file: the running
    // program's own folder comes before the shared one.
    QCOMPARE(gui::HelpFolders().value(0), QCoreApplication::applicationDirPath());
    QVERIFY(gui::HelpFolders().value(1).endsWith(QStringLiteral("/tessaline")));

    // The skip comes after the checks of the HTML manual, which therefore run on every system.
    if (QStandardPaths::findExecutable(QStringLiteral("chmcmd")).isEmpty())
      QSKIP("chmcmd is not installed: the build makes no Tessaline.chm");
    QCOMPARE(files.compiled, QDir(ProgramFolder()).filePath(QStringLiteral("Tessaline.chm")));
    // Compiled HTML help files begin with these four letters.
    QVERIFY(ReadAll(files.compiled).startsWith("ITSF"));
  }

  void eachHelpFileComesFromTheFirstFolderHoldingIt() {
    QTemporaryDir empty, compiled_only, both;
    WriteFile(compiled_only.filePath(QStringLiteral("Tessaline.chm")), "ITSF");
    QDir(both.path()).mkdir(QStringLiteral("manual"));
    WriteFile(both.filePath(QStringLiteral("Tessaline.chm")), "ITSF");
    WriteFile(both.filePath(QStringLiteral("manual/index.html")), "<html></html>");

    const gui::HelpFiles files =
        gui::FindHelpFiles({empty.path(), compiled_only.path(), both.path()});
    // The two files are looked up separately. The compiled manual comes from the second folder and
    // the HTML pages from the third, although the third holds both.
    QCOMPARE(files.compiled, compiled_only.filePath(QStringLiteral("Tessaline.chm")));
    QCOMPARE(files.html, both.filePath(QStringLiteral("manual/index.html")));

    const gui::HelpFiles none = gui::FindHelpFiles({empty.path()});
    // A file found in none of the folders is given as an empty path.
    QVERIFY(none.compiled.isEmpty() && none.html.isEmpty());
  }

  void theManualsLinksAndContentsAllResolve() {
    const QDir manual(QDir(ProgramFolder()).filePath(QStringLiteral("manual")));
    const QStringList pages = manual.entryList({QStringLiteral("*.html")}, QDir::Files);
    QVERIFY(pages.size() >= 5);
    const QByteArray index = ReadAll(manual.filePath(QStringLiteral("index.html")));

    // The ids of all pages are gathered before any link is checked, since a page may link to one
    // that comes later in the list.
    QHash<QString, QSet<QString>> ids;
    for (const QString& page : pages) {
      ids[page] = IdsOf(QString::fromUtf8(ReadAll(manual.filePath(page))));
    }
    // Faults are collected and shown together at the end, so one run names every broken link and
    // not just the first.
    QStringList problems;
    // A link without a file means the page it stands on. Every target is looked up as a file in
    // the manual's folder, so a web address would be reported as missing. Fragments are checked
    // only for HTML pages.
    const auto check = [&](const QString& from, const QString& file, const QString& fragment) {
      const QString target = file.isEmpty() ? from : file;
      if (!QFile::exists(manual.filePath(target))) {
        problems.append(QStringLiteral("%1: no file %2").arg(from, target));
      } else if (!fragment.isEmpty() && target.endsWith(QStringLiteral(".html")) &&
                 !ids.value(target).contains(fragment)) {
        problems.append(QStringLiteral("%1: no #%2 in %3").arg(from, fragment, target));
      }
    };
    for (const QString& page : pages) {
      const QString html = QString::fromUtf8(ReadAll(manual.filePath(page)));
      if (!html.contains(QStringLiteral("<meta charset=\"utf-8\">")))
        problems.append(page + QStringLiteral(": no charset"));
      for (const auto& [file, fragment] : LinksOf(html)) check(page, file, fragment);
      // Every page can be reached from the first.
      if (page != QStringLiteral("index.html") && !index.contains("href=\"" + page.toUtf8()))
        problems.append(page + QStringLiteral(": not in the contents"));
    }

    // The compiled manual's contents and project name the same pages and anchors.
    const QDir source(QStringLiteral(TESSALINE_EXAMPLES "/../docs/manual"));
    const QString toc = QString::fromLatin1(ReadAll(source.filePath(QStringLiteral("toc.hhc"))));
    static const QRegularExpression local(
        QStringLiteral("name=\"Local\" value=\"([^\"#]*)(?:#([^\"]*))?\""));
    QSet<QString> listed;
    for (const QRegularExpressionMatch& m : local.globalMatch(toc)) {
      check(QStringLiteral("toc.hhc"), m.captured(1), m.captured(2));
      listed.insert(m.captured(1));
    }
    const QString project =
        QString::fromLatin1(ReadAll(source.filePath(QStringLiteral("Tessaline.hhp"))));
    for (const QString& page : pages) {
      if (!listed.contains(page)) problems.append(page + QStringLiteral(": not in toc.hhc"));
      // The name has to fill a line of its own, with a line feed directly before and after it, so
      // a longer file name that contains it does not count.
      if (!project.contains(QLatin1Char('\n') + page + QLatin1Char('\n')))
        problems.append(page + QStringLiteral(": not in Tessaline.hhp"));
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
  }
};

QTEST_MAIN(ScriptingHelpTest)
#include "scripting_help_test.moc"
