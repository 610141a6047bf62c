// The code sources on the window's third tool bar: the provider drop-down read from
// "servers.xml", the provider administration, the local store and a provider's source list
// filling Combo5, and choosing an entry from Combo5.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/code_sources/local_store.h"
#include "core/code_sources/servers_file.h"
#include "core/code_sources/xml_readers.h"
#include "gui/form1.h"
#include "gui/providers_dialog.h"
#include "tessaline/platform/settings_store.h"

using namespace tessaline;
namespace cs = tessaline::workbench::code_sources;

namespace {

const std::string kRoot = cs::MakerRoot();

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  QFile out(QString::fromStdString(file.string()));
  if (!out.open(QIODevice::WriteOnly) ||
      out.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
          static_cast<qint64>(bytes.size()))
    qFatal("cannot write %s", file.string().c_str());
}

// Runs `check` on the next modal dialog once it is shown, then closes it if it is still open,
// so that a failed check never leaves the test waiting on a dialog.
void WhenModal(std::function<void(QWidget*)> check) {
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [check, poll] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
      QTimer::singleShot(10, *poll);
      return;
    }
    QPointer<QWidget> guard(modal);
    check(modal);
    if (guard && guard->isVisible()) guard->close();
    *poll = nullptr;
  };
  QTimer::singleShot(0, *poll);
}

void DoubleClick(QListWidget* list, const QString& text) {
  const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
  if (found.isEmpty()) qFatal("no item %s", qPrintable(text));
  emit list->itemDoubleClicked(found.front());
}

QStringList Texts(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

QStringList ComboTexts(const QComboBox* combo) {
  QStringList texts;
  for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
  return texts;
}

QPushButton* ButtonWithText(QWidget* parent, const char* text) {
  for (QPushButton* b : parent->findChildren<QPushButton*>()) {
    if (b->text() == QString::fromUtf8(text)) return b;
  }
  qFatal("no button %s", text);
}

const char kItems[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ITEMS>"
    "<ITEM><AUTHOR> Ann </AUTHOR><CODE Language=\"DELPHI\" Executable=\"0\">"
    "<![CDATA[begin\n  WriteLn('x');\nend.]]></CODE>"
    "<DESCRIPTION> Greets </DESCRIPTION><TYPE>Snippet</TYPE><NAME>Hello</NAME></ITEM>"
    "<ITEM><AUTHOR>Bob</AUTHOR><CODE Language=\"vbs\" Executable=\"1\">"
    "<![CDATA[MsgBox \"Hi\"]]></CODE><DESCRIPTION></DESCRIPTION><TYPE>Script</TYPE>"
    "<NAME>Box</NAME></ITEM>"
    "<ITEM><AUTHOR>Cy</AUTHOR><CODE Language=\"COBOL\" Executable=\"1\">x</CODE></ITEM>"
    "</ITEMS>";

class Window {
 public:
  Window() {
    form_ = std::make_unique<gui::Form1>(store_);
    form_->SetMessageBox([this](QWidget*, const QString& text, const QString&) {
      messages << text;
    });
    form_->show();
  }
  gui::Form1& form() { return *form_; }
  template <class T>
  T* Get(const char* name) {
    T* control = form_->findChild<T*>(QLatin1String(name));
    if (!control) qFatal("no control %s", name);
    return control;
  }
  QMenu* Providers() { return Get<QAction>("Toolbar3_1")->menu(); }
  QStringList ProviderTexts() {
    QStringList texts;
    for (QAction* a : Providers()->actions()) texts << a->text();
    return texts;
  }
  void TriggerProvider(const QString& text) {
    for (QAction* a : Providers()->actions()) {
      if (a->text() == text) {
        a->trigger();
        return;
      }
    }
    qFatal("no provider %s", qPrintable(text));
  }
  QComboBox* Combo5() { return Get<QComboBox>("Combo5"); }
  void Choose(const QString& entry) {
    const int index = Combo5()->findText(entry);
    if (index < 0) qFatal("no entry %s", qPrintable(entry));
    Combo5()->setCurrentIndex(index);
    emit Combo5()->activated(index);
  }
  QStringList messages;

 private:
  platform::MemorySettings store_;
  std::unique_ptr<gui::Form1> form_;
};

}  // namespace

class CodeSourcesTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    std::error_code ec;
    std::filesystem::remove(cs::UserServersFile(), ec);
    std::filesystem::remove_all(cs::LocalFolder(), ec);
  }

  void providerMenuOffersTheLocalStoreAndTheFavourites() {
    Window w;
    QCOMPARE(w.ProviderTexts(), QStringList{QStringLiteral("Lokale Server")});
    QCOMPARE(w.Get<QAction>("Toolbar3_1")->text(), QString::fromUtf8("Verfügbare Anbieter"));
    QVERIFY(!w.Get<QAction>("Toolbar3_3")->isEnabled());
    QVERIFY(!w.Get<QAction>("Toolbar3_4")->isEnabled());

    cs::SaveServersXml({{"Known", "1", "d1", kRoot + "known.xml"},
                        {"Hidden", "0", "d2", kRoot + "hidden.xml"},
                        {"Elsewhere", "1", "d3", "http://elsewhere.example.net/list.xml"}},
                       cs::UserServersFile());
    w.form().LoadXML_Servers();
    QCOMPARE(w.ProviderTexts(), (QStringList{QStringLiteral("Lokale Server"),
                                             QStringLiteral("Known"),
                                             QStringLiteral("Unknown Provider")}));
    const QList<QAction*> items = w.Providers()->actions();
    QCOMPARE(items[1]->data().toString(), QString::fromStdString(kRoot + "known.xml"));
    QCOMPARE(items[2]->data().toString(), QString());

    WriteBytes(cs::UserServersFile(), "<DATA><ITEM>");  // does not parse
    w.form().LoadXML_Servers();
    QCOMPARE(w.ProviderTexts(), QStringList{QStringLiteral("Lokale Server")});
  }

  void localStoreFillsComboFive() {
    WriteBytes(cs::LocalFolder() / "snippets.xml", kItems);
    WriteBytes(cs::LocalFolder() / "broken.xml", "<ITEMS><ITEM>");
    Window w;
    QStringList listed;
    WhenModal([&](QWidget* dialog) {
      QCOMPARE(dialog->objectName(), QStringLiteral("frmLocal"));
      QCOMPARE(dialog->windowTitle(), QStringLiteral(" Lokale Quellen"));
      auto* files = dialog->findChild<QListWidget*>(QStringLiteral("File1"));
      QVERIFY(files);
      listed = Texts(files);
      DoubleClick(files, QStringLiteral("broken.xml"));
      QVERIFY(dialog->isVisible());  // the error leaves the form open
      DoubleClick(files, QStringLiteral("snippets.xml"));
      QVERIFY(!dialog->isVisible());
    });
    w.TriggerProvider(QStringLiteral("Lokale Server"));
    QCOMPARE(listed, (QStringList{QStringLiteral("broken.xml"), QStringLiteral("snippets.xml")}));
    QCOMPARE(w.messages, QStringList{QStringLiteral("XML-Datenquellen nicht gefunden")});
    // The item without NAME is not taken.
    QCOMPARE(ComboTexts(w.Combo5()), (QStringList{QStringLiteral("Hello"), QStringLiteral("Box")}));
    QVERIFY(w.Combo5()->isEnabled());
    QCOMPARE(w.Combo5()->toolTip(), QStringLiteral("snippets.xml"));
  }

  void choosingAnEntryLoadsItsCode() {
    WriteBytes(cs::LocalFolder() / "snippets.xml", kItems);
    Window w;
    WhenModal([](QWidget* dialog) {
      DoubleClick(dialog->findChild<QListWidget*>(QStringLiteral("File1")),
                  QStringLiteral("snippets.xml"));
    });
    w.TriggerProvider(QStringLiteral("Lokale Server"));
    QAction* describe = w.Get<QAction>("Toolbar3_3");
    QAction* run = w.Get<QAction>("Toolbar3_4");

    w.Choose(QStringLiteral("Hello"));
    QVERIFY(describe->isEnabled());
    QVERIFY(!run->isEnabled());
    QVERIFY(w.Get<QTextEdit>("RichTextBox1")->toPlainText().contains(
        QStringLiteral("WriteLn('x');")));
    QCOMPARE(w.form().CurrentSchema(), 3);  // Delphi
    QVERIFY(w.form().Highlighted());

    QString author;
    QString description;
    WhenModal([&](QWidget* dialog) {
      QCOMPARE(dialog->objectName(), QStringLiteral("dlgDescription"));
      QCOMPARE(dialog->windowTitle(), QStringLiteral(" Beschreibung"));
      author = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"))->text();
      description = dialog->findChild<QPlainTextEdit*>(QStringLiteral("Text2"))->toPlainText();
    });
    describe->trigger();
    QCOMPARE(author, QStringLiteral("Ann"));
    QCOMPARE(description, QStringLiteral("Greets"));

    w.Choose(QStringLiteral("Box"));
    QVERIFY(!describe->isEnabled());
    QVERIFY(run->isEnabled());
    QVERIFY(w.Get<QTextEdit>("RichTextBox1")->toPlainText().contains(QStringLiteral("MsgBox")));
    QCOMPARE(w.form().CurrentSchema(), 1);  // VBS is coloured as VB Classic
  }

  void providersDialogEditsAndSavesTheFile() {
    const std::filesystem::path file = cs::UserServersFile();
    gui::ProvidersDialog dialog(file, file);
    QStringList messages;
    dialog.SetMessage([&](QWidget*, const QString& text, const QString&) { messages << text; });
    QStringList questions;
    bool answer = false;
    dialog.SetQuestion([&](QWidget*, const QString& text, const QString&) {
      questions << text;
      return answer;
    });
    dialog.Load();  // no file yet
    QCOMPARE(messages, QStringList{QStringLiteral("XML-Datenquellen nicht gefunden")});
    QCOMPARE(dialog.windowTitle(), QStringLiteral(" Provider Verwaltung"));
    dialog.show();

    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* path = dialog.findChild<QLineEdit*>(QStringLiteral("Text2"));
    auto* description = dialog.findChild<QLineEdit*>(QStringLiteral("Text3"));
    auto* all = dialog.findChild<QListWidget*>(QStringLiteral("List1"));
    auto* favorites = dialog.findChild<QListWidget*>(QStringLiteral("List2"));
    QPushButton* save = ButtonWithText(&dialog, "&Speichern");
    QPushButton* add = ButtonWithText(&dialog, "&Neu");
    QPushButton* remove = ButtonWithText(&dialog, "&Löschen");
    const auto enter = [&](const char* n, const std::string& p, const char* d) {
      add->click();
      QVERIFY(!ButtonWithText(&dialog, "&OK")->isEnabled());
      name->setText(QString::fromUtf8(n));
      path->setText(QString::fromStdString(p));
      description->setText(QString::fromUtf8(d));
      save->click();
      QVERIFY(ButtonWithText(&dialog, "&OK")->isEnabled());
    };
    enter("First", kRoot + "first.xml", "Erster");
    enter("Second", kRoot + "second.xml", "Zweiter");
    enter("NoPath", "", "ignored");  // a new entry needs name and path
    QCOMPARE(Texts(all), (QStringList{QStringLiteral("First"), QStringLiteral("Second")}));
    QVERIFY(Texts(favorites).isEmpty());

    // Saving under an existing name updates that provider.
    add->click();
    name->setText(QStringLiteral(" First "));
    path->setText(QString::fromStdString(kRoot + "first2.xml"));
    description->setText(QStringLiteral("Erster, neu"));
    save->click();
    QCOMPARE(all->count(), 2);

    all->setCurrentRow(0);
    QCOMPARE(name->text(), QStringLiteral("First"));
    QCOMPARE(path->text(), QString::fromStdString(kRoot + "first2.xml"));
    QVERIFY(remove->isEnabled());
    dialog.findChild<QToolButton*>(QStringLiteral("Picture1"))->click();
    QCOMPARE(Texts(favorites), QStringList{QStringLiteral("First")});

    favorites->setCurrentRow(0);
    QVERIFY(all->selectedItems().isEmpty());
    QVERIFY(name->text().isEmpty());
    QVERIFY(!remove->isEnabled());

    all->setCurrentRow(1);
    QVERIFY(favorites->selectedItems().isEmpty());
    remove->click();
    QCOMPARE(questions, QStringList{QString::fromUtf8("Eintrag wirklich löschen?")});
    QCOMPARE(all->count(), 2);  // answered no
    answer = true;
    remove->click();
    QCOMPARE(Texts(all), QStringList{QStringLiteral("First")});
    QVERIFY(name->text().isEmpty());

    ButtonWithText(&dialog, "&OK")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const std::vector<cs::xmlProvider> saved = cs::ReadProvidersFile(file);
    QCOMPARE(saved.size(), std::size_t{1});
    QVERIFY((saved[0] == cs::xmlProvider{"First", "1", "Erster, neu", kRoot + "first2.xml"}));
  }

  void providersDialogOkRebuildsTheMenu() {
    cs::SaveServersXml({{"Known", "1", "", kRoot + "known.xml"}}, cs::UserServersFile());
    Window w;
    QCOMPARE(w.ProviderTexts().size(), 2);
    WhenModal([](QWidget* dialog) {
      QCOMPARE(dialog->objectName(), QStringLiteral("dlgProviders"));
      dialog->findChild<QListWidget*>(QStringLiteral("List2"))->setCurrentRow(0);
      dialog->findChild<QToolButton*>(QStringLiteral("Picture2"))->click();
      ButtonWithText(dialog, "&OK")->click();
    });
    w.Get<QAction>("Toolbar3_1")->trigger();
    QCOMPARE(w.ProviderTexts(), QStringList{QStringLiteral("Lokale Server")});
    const std::vector<cs::xmlProvider> saved = cs::ReadProvidersFile(cs::UserServersFile());
    QCOMPARE(saved.size(), std::size_t{1});
    QCOMPARE(saved[0].Favorite, std::string("0"));
  }

  void providerSourcesFillComboFive() {
    const std::string provider = kRoot + "sources.xml";
    cs::SaveServersXml({{"Known", "1", "", provider}}, cs::UserServersFile());
    const std::string sources =
        "<SOURCES>"
        "<SOURCE><ADDRESS>http://127.0.0.1:9/items.xml</ADDRESS><AUTHOR>Ann</AUTHOR>"
        "<LINK>http://127.0.0.1:9/</LINK><DESCRIPTION>Kleine Helfer</DESCRIPTION>"
        "<CATEGORY>Tools</CATEGORY><TYPE>VB</TYPE><FRIENDLYNAME>Helpers</FRIENDLYNAME></SOURCE>"
        "<SOURCE><ADDRESS>ftp://127.0.0.1/x.xml</ADDRESS><FRIENDLYNAME>Ftp</FRIENDLYNAME></SOURCE>"
        "</SOURCES>";
    Window w;
    std::vector<std::string> fetched;
    w.form().SetFetch([&](const std::string& url) {
      fetched.push_back(url);
      platform::FetchResult result;
      result.ok = true;
      result.status = 200;
      if (url == provider) result.body = sources;
      else if (url == "http://127.0.0.1:9/items.xml") result.body = kItems;
      else result = {};
      return result;
    });
    QStringList listed;
    QStringList shown;
    WhenModal([&](QWidget* dialog) {
      QCOMPARE(dialog->objectName(), QStringLiteral("frmServer"));
      QCOMPARE(dialog->windowTitle(), QString::fromUtf8(" Verfügbare Quellen"));
      auto* list = dialog->findChild<QListWidget*>(QStringLiteral("List1"));
      listed = Texts(list);
      list->setCurrentRow(0);
      for (const char* box : {"Text1", "Text2", "Text3", "Text4"})
        shown << dialog->findChild<QLineEdit*>(QLatin1String(box))->text();
      DoubleClick(list, QStringLiteral("Helpers"));
      QVERIFY(!dialog->isVisible());
    });
    w.TriggerProvider(QStringLiteral("Known"));
    QCOMPARE(listed, (QStringList{QStringLiteral("Helpers"), QStringLiteral("Ftp")}));
    QCOMPARE(shown, (QStringList{QStringLiteral("Kleine Helfer"), QStringLiteral("Ann"),
                                 QStringLiteral("http://127.0.0.1:9/"), QStringLiteral("Tools")}));
    QCOMPARE(fetched, (std::vector<std::string>{provider, "http://127.0.0.1:9/items.xml"}));
    QCOMPARE(ComboTexts(w.Combo5()), (QStringList{QStringLiteral("Hello"), QStringLiteral("Box")}));
    QCOMPARE(w.Combo5()->toolTip(), QStringLiteral("Helpers"));

    // A source on another scheme is never fetched: the list comes back empty.
    fetched.clear();
    WhenModal([](QWidget* dialog) {
      DoubleClick(dialog->findChild<QListWidget*>(QStringLiteral("List1")), QStringLiteral("Ftp"));
    });
    w.TriggerProvider(QStringLiteral("Known"));
    QCOMPARE(fetched, std::vector<std::string>{provider});
    QCOMPARE(w.Combo5()->count(), 0);
    QCOMPARE(w.Combo5()->toolTip(), QStringLiteral("Ftp"));
  }
};

int main(int argc, char** argv) {
  // Everything the window saves or lists goes below a folder of this run.
  QTemporaryDir data;
  if (!data.isValid()) return 1;
  qputenv("XDG_DATA_HOME", data.path().toUtf8());
  QApplication app(argc, argv);
  CodeSourcesTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "code_sources_test.moc"
