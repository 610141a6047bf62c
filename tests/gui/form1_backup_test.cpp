// The Backup button of Toolbar2 against environments held in memory (a Visual Basic 6 session
// and a spreadsheet, each a code host as the window sees it), against a real headless
// office's text document, and against a workbook's project opened from the "Datei" menu. The databases land in the user's data folder (a temporary one here)
// and the status bar says where, or that the backup failed.

#include <sqlite3.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QMenu>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "basic_documents.h"
#include "code_database/text_scrambling.h"
#include "gui/form1.h"
#include "hosts/code_hosts.h"
#include "hosts/vbe_host.h"
#include "tessaline/ide/memory_ide.h"
#include "tessaline/office/headless_office.h"
#include "tessaline/platform/settings_store.h"

using namespace tessaline;

namespace {

// Puts a session owned by the fixture behind the host interface the window works with. The session
// comes in by reference, while the document name is fixed at construction. An empty name stands
// for an environment without documents, and the backup is then named after the project's file
// instead.
class MemoryHost : public workbench::VbeHost {
 public:
  MemoryHost(ide::MemoryVbe& vbe, std::string document) : VbeHost(vbe), document_(std::move(document)) {}
  std::string Caption() override { return Name(); }
  std::string DocumentName() override { return document_; }

 private:
  std::string document_;
};

// Titel and the unscrambled Text of every record, in order.
QStringList Records(const std::filesystem::path& file) {
  // Stays empty when the database cannot be opened or the query cannot be prepared, so a missing
  // backup shows up as a failed comparison in the caller.
  QStringList records;
  sqlite3* db = nullptr;
  // Read-only without the create flag, so looking for a missing database does not bring one into
  // being.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT Titel, Text, Projekt FROM Data ORDER BY ID", -1, &statement, nullptr);
    while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
      const auto column = [&](int i) {
        // The length comes from SQLite rather than from a terminating zero, so a scrambled text
        // containing a zero byte would still arrive whole.
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)),
                           static_cast<std::size_t>(sqlite3_column_bytes(statement, i)));
      };
      // Only Text is stored scrambled, and applying ScrambleText to it again gives the plain code.
      // A record reads like "Klasse1|Public Wert As Long|Projekt1.vbp".
      records << QString::fromStdString(column(0) + "|" + workbench::code_database::ScrambleText(column(1)) + "|" + column(2));
    }
    // Must precede the close, because sqlite3_close refuses while a statement is still open. A
    // null statement is ignored.
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return records;
}

// Delivers the event straight to the widget, so the window need not be shown or active. The form
// fills Combo3 on this event, which is why the tests call it before choosing an environment.
void Focus(QWidget* widget) {
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(widget, &in);
}

}  // namespace

// Qt Test runs the slots in the order they are declared, with init and cleanup around each test.
// Window, settings and hosts are new for each test, but the data folder and the two memory
// sessions are shared by the whole run. The last test closes the Visual Basic project for good, so
// a test that needs Projekt1 has to stand before it.
class Form1BackupTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    // Set before the first window exists, so that backups go to the temporary folder and not to
    // the real user's data.
    qputenv("XDG_DATA_HOME", home_.path().toUtf8());
    data_ = std::filesystem::path(home_.path().toStdString()) / "Tessaline";
    // What the program's first start leaves in the data folder.
    std::filesystem::create_directories(data_);
    std::filesystem::copy_file(TESSALINE_CODE_DATABASE_TEMPLATE, data_ / "Template.mdb");
    std::filesystem::copy_file(TESSALINE_CODE_DATABASE_TEMPLATE, data_ / "CBackup.mdb");
    // The path matters: its file name, Projekt1.vbp, becomes both the database's name and the
    // Projekt column. The spreadsheet's project below has no path and relies on its document name.
    vb6_.OpenProject("Projekt1", "/home/ute/Projekte/Projekt1.vbp").AddComponent("Modul1", "Sub Eins()\r\nEnd Sub");
    vb6_.Project()->AddComponent("Klasse1", "Public Wert As Long");
    excel_.OpenProject("VBAProject").AddComponent("Tabelle1", "Sub Rechne()\r\nEnd Sub");
  }

  // The settings are created first because the window is built on a reference to them.
  void init() {
    store_ = std::make_unique<platform::MemorySettings>();
    window_ = std::make_unique<gui::Form1>(*store_);
    // No office client and an empty connection: the memory session supplied by the factory is the
    // environment these tests expect.
    hosts_ = std::make_unique<workbench::CodeHosts>(nullptr, std::string(), [this] {
      return std::make_unique<MemoryHost>(vb6_, std::string());
    });
  }

  // Destroys the window while its settings still exist, since the next init replaces them before
  // it builds a new window.
  void cleanup() { window_.reset(); }

  void theVisualBasic6Project() {
    window_->SetCodeHosts(*hosts_);
    Focus(Combo(3));
    QVERIFY(!Backup()->isEnabled());
    Choose("Microsoft Visual Basic");
    QVERIFY(Backup()->isEnabled());
    Backup()->trigger();
    const std::filesystem::path file = data_ / "Backup Projekt1.vbp.mdb";
    QCOMPARE(Records(file), (QStringList{"Modul1|Sub Eins()\r\nEnd Sub|Projekt1.vbp", "Klasse1|Public Wert As Long|Projekt1.vbp"}));
    QCOMPARE(window_->statusBar()->currentMessage(), QStringLiteral("Backup geschrieben: ") + QString::fromStdString(file.string()));
    // Choosing nothing disables the button again.
    Focus(Combo(3));
    QVERIFY(!Backup()->isEnabled());
  }

  void theSpreadsheetsDocumentNamesTheDatabase() {
    workbench::CodeHosts spreadsheet(nullptr, std::string(), [this] {
      return std::make_unique<MemoryHost>(excel_, "Mappe1.xlsx");
    });
    window_->SetCodeHosts(spreadsheet);
    Focus(Combo(3));
    Choose("Microsoft Excel");
    Backup()->trigger();
    // The expected name fits dropping the last four characters of the document name: "Mappe1.xlsx"
    // leaves "Mappe1.", hence the two dots, whereas "Brief.odt" leaves "Brief". The Projekt column
    // keeps the full name.
    QCOMPARE(Records(data_ / "Backup Mappe1..mdb"), QStringList{"Tabelle1|Sub Rechne()\r\nEnd Sub|Mappe1.xlsx"});
  }

  void theOfficesTextDocument() {
    office::UnoClient uno;
    office::HeadlessOfficeOptions options;
    options.pipe_prefix = "tessaline_gui_backup";
    office::HeadlessOffice office(uno, options);
    const std::filesystem::path letter = std::filesystem::path(home_.path().toStdString()) / "Brief.odt";
    // Stored with bare line feeds and a final one. The record expected below has CR LF between the
    // lines and nothing after End Sub.
    office::testing::StoreBasicDocument(office.Desktop(), "swriter", "writer8", letter,
                                        {{"Textmodul", "Sub Gruss()\n  MsgBox \"Grüß Gott\"\nEnd Sub\n"}});
    auto document = office::LoadHiddenDocument(office.Desktop(), letter);
    workbench::CodeHosts hosts(&uno, office.Connection());
    window_->SetCodeHosts(hosts);
    Focus(Combo(3));
    Choose("Microsoft Word");
    Backup()->trigger();
    // Closed before the comparisons, because a failing QCOMPARE returns from the test at once.
    office::CloseDocument(document);
    const std::filesystem::path file = data_ / "Backup Brief.mdb";
    QCOMPARE(window_->statusBar()->currentMessage(), QStringLiteral("Backup geschrieben: ") + QString::fromStdString(file.string()));
    QCOMPARE(Records(file), QStringList{QStringLiteral("Textmodul|Sub Gruss()\r\n  MsgBox \"Grüß Gott\"\r\nEnd Sub|Brief.odt")});
  }

  // The workbook is made by python3-xlsxwriter from the project its Debian package ships.
  void anOfficeFileOpenedFromTheFilesMenu() {
    const QString folder = home_.path();
    const QString workbook = folder + "/Mappe mit Makros.xlsm";
    QProcess python;
    // With -c, sys.argv[0] is "-c" itself, so the workbook's path is argv[1] and the macro project
    // argv[2].
    python.start("/usr/bin/python3",
                 {"-c", "import sys, xlsxwriter\nwb = xlsxwriter.Workbook(sys.argv[1])\n"
                        "wb.add_vba_project(sys.argv[2])\nwb.close()\n",
                  workbook, "/usr/share/doc/python3-xlsxwriter/examples/vbaProject.bin"});
    QVERIFY(python.waitForFinished(60000) && python.exitCode() == 0);
    const QString broken = folder + "/Kaputt.xlsm";
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Starts with the signature of a zip entry, as a real .xlsm does, but holds no archive behind
    // it.
    file.write("PK\x03\x04 no more than that");
    file.close();

    window_->SetCodeHosts(*hosts_);
    Focus(Combo(3));
    QString chosen, filter;
    // Stands in for the file dialog. Both variables are captured by reference, so assigning chosen
    // before a trigger picks the file, and filter keeps what was offered.
    window_->SetOpenFileDialog([&](QWidget*, const QString&, const QString&, const QString& offered) {
      filter = offered;
      return chosen;
    });
    QAction* entry = window_->findChild<QAction*>("mFileOfficeModules");
    QVERIFY(entry != nullptr);
    QCOMPARE(entry->text(), QStringLiteral("Office-Datei &lesen ..."));
    // Opened twice: the second read replaces the first entry.
    chosen = workbook;
    entry->trigger();
    // The closing bracket pins the pattern "*.doc" itself, since "*.doc" alone would also be found
    // within "*.docx" or "*.docm".
    QVERIFY2(filter.contains("*.xlsm") && filter.contains("*.doc)"), qPrintable(filter));
    entry->trigger();
    QCOMPARE(Entries(), (QStringList{"Microsoft Visual Basic", "Mappe mit Makros.xlsm"}));
    QCOMPARE(Combo(3)->currentText(), QStringLiteral("Mappe mit Makros.xlsm"));
    QCOMPARE(Combo(4)->toolTip(), QStringLiteral("Codemodule - Mappe mit Makros.xlsm"));
    QStringList modules;
    for (int i = 0; i < Combo(4)->count(); ++i) modules << Combo(4)->itemText(i);
    QCOMPARE(modules, (QStringList{"ThisWorkbook", "Sheet1", "Module1", "ThisWorkbook1", "Sheet2"}));
    QVERIFY(Backup()->isEnabled());

    const int module1 = Combo(4)->findText("Module1");
    Combo(4)->setCurrentIndex(module1);
    emit Combo(4)->activated(module1);
    const QString code = window_->findChild<QPlainTextEdit*>("RichTextBox1")->toPlainText();
    // The editor's plain text separates lines with a bare line feed, so the pattern uses \n.
    QVERIFY2(code.contains("Sub say_hello()\n    MsgBox (\"Hello from Python!\")\nEnd Sub"), qPrintable(code));

    // Backed up as the spreadsheet's workbook: a record per module.
    Backup()->trigger();
    const std::filesystem::path database = data_ / "Backup Mappe mit Makros..mdb";
    QCOMPARE(window_->statusBar()->currentMessage(), QStringLiteral("Backup geschrieben: ") + QString::fromStdString(database.string()));
    QStringList titles;
    for (const QString& record : Records(database)) {
      titles << record.section('|', 0, 0);
      QVERIFY2(record.endsWith("|Mappe mit Makros.xlsm"), qPrintable(record));
    }
    // Same titles in the same order as Combo4 lists them, so no module is lost, doubled or moved.
    QCOMPARE(titles, modules);

    // Combo3's refresh keeps the file, and its choice.
    Focus(Combo(3));
    QCOMPARE(Entries(), (QStringList{"Microsoft Visual Basic", "Mappe mit Makros.xlsm"}));
    QCOMPARE(Combo(3)->currentText(), QStringLiteral("Mappe mit Makros.xlsm"));

    // A broken file is named with the reader's reason and joins nothing.
    chosen = broken;
    entry->trigger();
    QVERIFY2(window_->statusBar()->currentMessage().startsWith(QStringLiteral("Office-Datei nicht gelesen: ")) &&
                 window_->statusBar()->currentMessage().contains("Kaputt.xlsm"),
             qPrintable(window_->statusBar()->currentMessage()));
    QCOMPARE(Entries(), (QStringList{"Microsoft Visual Basic", "Mappe mit Makros.xlsm"}));
  }

  void aFailureIsNamedInTheStatusBarOnly() {
    // Turns a message box into a test failure, so the error may appear in the status bar alone.
    window_->SetMessageBox([](QWidget*, const QString& text, const QString&) { QFAIL(qPrintable(text)); });
    window_->SetCodeHosts(*hosts_);
    Focus(Combo(3));
    Choose("Microsoft Visual Basic");
    // The database's folder cannot be made: a file stands in its place.
    std::filesystem::rename(data_, data_.string() + ".saved");
    // The temporary stream closes at the end of the statement, so the file is already in place
    // when the backup runs.
    std::ofstream(data_) << "a file";
    Backup()->trigger();
    // The folder is put back before anything is checked, so a failed check cannot leave it
    // displaced. The file has to go first, as a directory cannot be renamed onto it.
    std::filesystem::remove(data_);
    std::filesystem::rename(data_.string() + ".saved", data_);
    QVERIFY2(window_->statusBar()->currentMessage().startsWith(QStringLiteral("Backup fehlgeschlagen: ")),
             qPrintable(window_->statusBar()->currentMessage()));
    // A project closed since the choice gives no database named "Backup".
    vb6_.CloseProject();
    Backup()->trigger();
    QVERIFY(window_->statusBar()->currentMessage().startsWith(QStringLiteral("Backup fehlgeschlagen: ")));
    QVERIFY(!std::filesystem::exists(data_ / "Backup.mdb"));
  }

 private:
  QComboBox* Combo(int i) { return window_->findChild<QComboBox*>(QStringLiteral("Combo%1").arg(i)); }
  QAction* Backup() { return window_->findChild<QAction*>("Toolbar2_14"); }
  QStringList Entries() {
    QStringList entries;
    for (int i = 0; i < Combo(3)->count(); ++i) entries << Combo(3)->itemText(i);
    return entries;
  }
  // Selects an entry as a user would. A failed check here returns only from this helper, not from
  // the calling test.
  void Choose(const QString& text) {
    const int index = Combo(3)->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    Combo(3)->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt reserves for a user's choice, so it is
    // sent by hand.
    emit Combo(3)->activated(index);
  }

  QTemporaryDir home_;
  std::filesystem::path data_;
  // Declared before hosts_, and therefore destroyed after it, because the factory's hosts refer to
  // these sessions.
  ide::MemoryVbe vb6_{"Microsoft Visual Basic"};
  ide::MemoryVbe excel_{"Microsoft Excel"};
  std::unique_ptr<platform::MemorySettings> store_;
  std::unique_ptr<gui::Form1> window_;
  std::unique_ptr<workbench::CodeHosts> hosts_;
};

QTEST_MAIN(Form1BackupTest)
#include "form1_backup_test.moc"
