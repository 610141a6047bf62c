// Toolbar2 driven as a user drives it: the running applications in Combo3 (a real headless
// office's spreadsheet and text document, and a Visual Basic 6 session held in memory), the
// modules of the chosen one in Combo4, a module loaded into the editor, the Backup hook.

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "basic_documents.h"
#include "gui/editor_bridge.h"
#include "gui/form1.h"
#include "hosts/code_hosts.h"
#include "hosts/vbe_host.h"
#include "tessaline/ide/memory_ide.h"
#include "tessaline/office/headless_office.h"
#include "tessaline/platform/settings_store.h"

using namespace tessaline;

namespace {

// The Visual Basic 6 session's slot, served from memory.
class Vb6Session : public workbench::VbeHost {
 public:
  // The session wraps the caller's vbe by reference, so sessions made one after another show the
  // same projects and modules.
  explicit Vb6Session(ide::MemoryVbe& vbe) : VbeHost(vbe) {}
  std::string Caption() override { return "Visual Basic 6"; }
  // No document stands behind a VB6 session, so the name is empty.
  std::string DocumentName() override { return {}; }
};

// Sends the FocusIn event straight to the widget. The handler has run when this returns, and the
// window, which this fixture doesn't show, need not be active. In these tests focus is what fills
// Combo3 and refreshes Combo4.
void Focus(QWidget* widget) {
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(widget, &in);
}

// setCurrentIndex() doesn't emit activated(), which Qt keeps for a user's choice, so the signal is
// sent by hand. It goes out even if the entry was already current, which lets a test choose the
// same application twice. A missing text fails the test but returns from this helper alone, and
// the calling test runs on.
void Choose(QComboBox* combo, const QString& text) {
  const int index = combo->findText(text);
  QVERIFY2(index >= 0, qPrintable(text));
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

QStringList Items(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

}  // namespace

// The office, its files and the VB6 projects are set up once and shared by the tests; settings and
// window are new for each. Qt Test runs the slots in the order of their declaration, and the last
// test stops the shared office, so a new test that needs it belongs above that one.
class Form1HostsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    uno_ = std::make_unique<office::UnoClient>();
    office::HeadlessOfficeOptions options;
    options.pipe_prefix = "tessaline_gui_hosts";
    office_ = std::make_unique<office::HeadlessOffice>(*uno_, options);
    QVERIFY(folder_.isValid());
    const std::filesystem::path folder = folder_.path().toStdString();
    book_ = office::testing::MakeXlsm(folder);
    letter_ = folder / "Brief.odt";
    office::testing::StoreBasicDocument(office_->Desktop(), "swriter", "writer8", letter_,
                                        {{"Textmodul", "Function Anrede(n)\n  Anrede = \"Grüß \" & n\nEnd Function\n"}});
    // Modul1 ends in an extra empty line on purpose: the tooltip test loads it and expects the
    // trailing breaks to be gone.
    vbe_.OpenProject("Projekt1").AddComponent("Modul1", "Sub Eins()\r\nEnd Sub\r\n\r\n");
    vbe_.Project()->AddComponent("Klasse1", "Public Wert As Long");
  }
  // The office was built on *uno_, so it must end while uno_ still exists.
  void cleanupTestCase() { office_.reset(); }

  // The window takes the store by reference, so the store comes first. Replacing store_ here is
  // possible because cleanup() has already destroyed the window that used the old one.
  void init() {
    store_ = std::make_unique<platform::MemorySettings>();
    window_ = std::make_unique<gui::Form1>(*store_);
    // The hook records the host's name and backs up nothing.
    window_->SetBackupCommand([this](workbench::CodeHost& host) { backed_up_ = host.Name(); });
    backed_up_.clear();
  }
  void cleanup() {
    // The window goes before the documents are closed, so it can't react to their closing.
    window_.reset();
    for (auto& document : documents_) office::CloseDocument(document);
    documents_.clear();
  }

  void withoutHostsTheListsStayEmpty() {
    // The process id makes the pipe name this run's own, so no office answers on it.
    workbench::CodeHosts none(uno_.get(), "pipe,name=tessaline_nobody_" + std::to_string(getpid()));
    window_->SetCodeHosts(none);
    Focus(Combo(3));
    QCOMPARE(Combo(3)->count(), 0);
    QVERIFY(!Backup()->isEnabled());
    QVERIFY(!Combo(4)->isEnabled());
    QCOMPARE(Backup()->toolTip(), QStringLiteral("Backup"));
  }

  void theApplicationsInOrderAndAModuleLoaded() {
    Load(book_);
    Load(letter_);
    workbench::CodeHosts hosts(uno_.get(), office_->Connection(), Vb6());
    window_->SetCodeHosts(hosts);
    Focus(Combo(3));
    QCOMPARE(Items(Combo(3)),
             (QStringList{"Microsoft Excel", "Microsoft Word", "Microsoft Visual Basic"}));
    // Filling the list chooses nothing: Backup stays disabled until an application is picked.
    QCOMPARE(Combo(3)->currentIndex(), -1);
    QVERIFY(!Backup()->isEnabled());

    Choose(Combo(3), "Microsoft Excel");
    QVERIFY(Combo(4)->isEnabled());
    QVERIFY(Backup()->isEnabled());
    QCOMPARE(Combo(4)->toolTip(), QStringLiteral("Codemodule - Book.xlsm"));
    QCOMPARE(Items(Combo(4)), (QStringList{"Module1", "Sheet1", "Sheet2", "ThisWorkbook", "ThisWorkbook1"}));

    // Option3 is the C/C++ schema. Starting from it shows that loading a module switches back to
    // Option1 by itself.
    window_->findChild<QRadioButton*>("Option3")->click();
    Choose(Combo(4), "Module1");
    QVERIFY(window_->findChild<QRadioButton*>("Option1")->isChecked());
    QCOMPARE(window_->CurrentSchema(), 1);
    QCOMPARE(Code(), QStringLiteral("Sub say_hello()\n    MsgBox (\"Hello from Python!\")\nEnd Sub"));
    QVERIFY(window_->Highlighted());
    // Coloured as VB Classic: "End" in the keyword colour, "say_hello" not.
    const RichTextDocument content = gui::ReadDocument(*Editor()->document());
    QCOMPARE(content.FormatAt(content.Text().find(U"End")).color, std::optional<Color>(0xFF0000));
    QVERIFY(content.FormatAt(content.Text().find(U"say_hello")).color != std::optional<Color>(0xFF0000));
    QVERIFY(!window_->findChild<QAction*>("Toolbar3_3")->isEnabled());
    QVERIFY(!window_->findChild<QAction*>("Toolbar3_4")->isEnabled());

    // An empty module of the project empties the editor; the module shown before does not stay.
    Choose(Combo(4), "Sheet1");
    QCOMPARE(Code(), QString());

    Backup()->trigger();
    QCOMPARE(backed_up_, std::string("Microsoft Excel"));

    // The list keeps the application chosen before.
    Choose(Combo(3), "Microsoft Word");
    QCOMPARE(Combo(4)->toolTip(), QStringLiteral("Codemodule - Brief.odt"));
    QCOMPARE(Items(Combo(4)), QStringList{"Textmodul"});
    // A second focus refreshes the list; the choice must survive that.
    Focus(Combo(3));
    QCOMPARE(Combo(3)->currentText(), QStringLiteral("Microsoft Word"));
  }

  void theModuleListFollowsTheProject() {
    auto book = Load(book_);
    workbench::CodeHosts hosts(uno_.get(), office_->Connection(), Vb6());
    window_->SetCodeHosts(hosts);
    Focus(Combo(3));
    Choose(Combo(3), "Microsoft Excel");
    QCOMPARE(Combo(4)->count(), 5);
    Combo(4)->addItem("Marke");  // stays while the project is the same: nothing is reloaded
    // Five modules and the marker make six. A reload would have dropped the marker and given five
    // again.
    Focus(Combo(4));
    QCOMPARE(Combo(4)->count(), 6);

    // The list compares with the project at each focus: closed, it empties; opened again, it
    // refills with five.
    office::CloseDocument(book);
    Focus(Combo(4));
    QCOMPARE(Combo(4)->count(), 0);
    Load(book_);
    Focus(Combo(4));
    QCOMPARE(Combo(4)->count(), 5);
  }

  void theVb6SessionsTooltipNamesItsLastProject() {
    // Without a UNO client or a connection, the VB6 session is the one application left to list.
    workbench::CodeHosts hosts(nullptr, {}, Vb6());
    window_->SetCodeHosts(hosts);
    Focus(Combo(3));
    QCOMPARE(Items(Combo(3)), QStringList{"Microsoft Visual Basic"});
    Choose(Combo(3), "Microsoft Visual Basic");
    QCOMPARE(Combo(4)->toolTip(), QStringLiteral("Codemodule - "));
    QCOMPARE(Items(Combo(4)), (QStringList{"Modul1", "Klasse1"}));
    // The expected tooltip runs one choice behind: the first choice shows no name, the second
    // shows Projekt1.
    Choose(Combo(3), "Microsoft Visual Basic");
    QCOMPARE(Combo(4)->toolTip(), QStringLiteral("Codemodule - Projekt1"));
    Choose(Combo(4), "Modul1");
    QCOMPARE(Code(), QStringLiteral("Sub Eins()\nEnd Sub"));  // trailing breaks trimmed
  }

  void aGoneOfficeNeitherBlocksNorBreaksTheWindow() {
    Load(book_);
    workbench::CodeHosts hosts(uno_.get(), office_->Connection(), Vb6());
    window_->SetCodeHosts(hosts);
    Focus(Combo(3));
    Choose(Combo(3), "Microsoft Excel");
    Editor()->setPlainText("kept");
    // The references are dropped before the office stops, which leaves cleanup() no document to
    // close in a dead process.
    documents_.clear();
    office_->Stop();

    Choose(Combo(4), "Module1");  // the host has gone: the editor stays as it was
    QCOMPARE(Editor()->toPlainText(), QStringLiteral("kept"));
    Focus(Combo(4));
    QElapsedTimer timer;
    timer.start();
    Focus(Combo(3));
    // The limit covers the refresh of Combo3 alone. Waiting for the stopped office would exceed
    // the second.
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(Items(Combo(3)), QStringList{"Microsoft Visual Basic"});
  }

 private:
  QComboBox* Combo(int i) { return window_->findChild<QComboBox*>(QStringLiteral("Combo%1").arg(i)); }
  QAction* Backup() { return window_->findChild<QAction*>("Toolbar2_14"); }
  QPlainTextEdit* Editor() { return window_->findChild<QPlainTextEdit*>("RichTextBox1"); }
  // The editor's code without the line that primes the colours and the highlighter's last
  // line end.
  QString Code() {
    // The priming line is five blanks and a break, six characters here. "     \nSub Eins()\nEnd
    // Sub\n" gives "Sub Eins()\nEnd Sub". One final break is removed, so a further one would show
    // up in a comparison.
    QString text = Editor()->toPlainText();
    if (text.startsWith(QStringLiteral("     \n"))) text.remove(0, 6);
    if (text.endsWith(u'\n')) text.chop(1);
    return text;
  }
  // Each call of the finder makes a new session over the same vbe_. It captures this, so it must
  // not outlive the fixture.
  workbench::CodeHosts::Vb6Finder Vb6() {
    return [this] { return std::make_unique<Vb6Session>(vbe_); };
  }
  // Keeps a reference for cleanup() to close and returns another, for a test that closes the
  // document earlier.
  css::uno::Reference<css::lang::XComponent> Load(const std::filesystem::path& file) {
    documents_.push_back(office::LoadHiddenDocument(office_->Desktop(), file));
    return documents_.back();
  }

  // Members are destroyed from the bottom up: the window before its store, the office before its
  // client.
  std::unique_ptr<office::UnoClient> uno_;
  std::unique_ptr<office::HeadlessOffice> office_;
  QTemporaryDir folder_;
  std::filesystem::path book_, letter_;
  ide::MemoryVbe vbe_{"Microsoft Visual Basic"};
  std::unique_ptr<platform::MemorySettings> store_;
  std::unique_ptr<gui::Form1> window_;
  std::vector<css::uno::Reference<css::lang::XComponent>> documents_;
  std::string backed_up_;
};

QTEST_MAIN(Form1HostsTest)
#include "form1_hosts_test.moc"
