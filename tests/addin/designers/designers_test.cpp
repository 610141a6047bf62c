// The IDE add-ins against the in-memory environment: their menus on connection and after
// disconnection, the code they take from the code pane, and what each command hands on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../core/snippet_goldens.h"
#include "designers/vb6_dsr.h"
#include "designers/vba_dsr.h"
#include "tessaline/ide/command_bars.h"
#include "tessaline/ide/memory_ide.h"

namespace tintpress {
namespace {

using namespace tintpress::test;
using tessaline::ide::CommandBar;
using tessaline::ide::ControlType;
using tessaline::ide::MenuTree;
using tessaline::ide::Selection;

// Records what the commands hand to the host.
struct RecordingServices : AddinServices {
  // One entry per call, in the order made. The fixture keeps it across a second Open(), so a test
  // that opens twice looks at the last entries instead of the whole list.
  std::vector<std::string> calls;
  std::string clipboard;
  std::string printed;
  bool fail = false;
  void ShowSettings() override { calls.push_back("settings"); }
  void ShowAbout() override { calls.push_back("about"); }
  void PrintCode(const std::string& code, const std::string& project) override {
    // The project goes into the entry and the code into `printed`, which holds just the latest
    // print.
    calls.push_back("print " + project);
    printed = code;
  }
  void StringToClipboard(const std::string& text) override {
    // Thrown before anything is recorded, so a failed copy leaves both `calls` and `clipboard` as
    // they were.
    if (fail) throw std::runtime_error("no clipboard");
    calls.push_back("clipboard");
    clipboard = text;
  }
};

enum class Host { VB6, VBA };

// Tests call Open(), then Connect(), then click. The gap between the first two is where a test
// notes the menus as they were or adds another add-in's items.
class DesignerTest : public ::testing::Test {
 protected:
  // An environment with one project "MyApp" and its module shown, with the menus of `host`
  // (without the menu `without`).
  void Open(Host host, std::string_view without = {}) {
    host_ = host;
    // A new environment at each Open(), so menus from an earlier round in the same test are gone.
    vbe_ = std::make_unique<tessaline::ide::MemoryVbe>("Microsoft Visual Basic");
    vbe_->SetCommandBars(host == Host::VB6 ? tessaline::ide::MakeVb6CommandBars(without)
                                           : tessaline::ide::MakeVbaCommandBars(without));
    auto& project = vbe_->OpenProject("MyApp");
    vbe_->ShowCodePane(project.AddComponent("Module1", kModule));
    if (host == Host::VB6) {
      // The designer gets no environment here, so the menus stay untouched until Connect().
      designer_ = std::make_unique<VB6DSR>(settings_, services_);
    } else {
      designer_ = std::make_unique<VBADSR>(settings_, services_);
    }
  }
  void Connect() {
    designer_->AddinInstance_Initialize();
    designer_->AddinInstance_OnConnection(*vbe_);
  }
  // Another add-in of the maker has made "&KOR" with an item of its own.
  void AddOtherMakerAddin() {
    const auto menu_bar = Bars().Item(1);
    // Placed at the index of "Fenster", which moves one to the right; this is also where the
    // add-in puts a "&KOR" of its own.
    const auto kor = menu_bar->Add(ControlType::Popup, menu_bar->Control("Fenster")->Index(), true);
    kor->SetCaption("&KOR");
    kor->CommandBar()->Add(ControlType::Popup, 0, true)->SetCaption("&Anderes");
  }
  tessaline::ide::CommandBars& Bars() { return *vbe_->CommandBars(); }
  std::string MenuBarTree() { return MenuTree(*Bars().Item(1)); }
  std::string ContextTree() { return MenuTree(*Bars().Item("Code Window")); }
  // Clicks the button of that caption in the menu tree.
  void Click(std::string_view caption) {
    // The menu bar is searched first, then the code window's context menu. "&Einstellungen" is
    // found in the first, "Farbig &Drucken" in the second.
    const auto button = Find(*Bars().Item(1), caption) ? Find(*Bars().Item(1), caption)
                                                       : Find(*Bars().Item("Code Window"), caption);
    // A failed ASSERT leaves just this helper, not the test that called it, but it keeps the null
    // button from being executed.
    ASSERT_TRUE(button) << caption;
    button->Execute();
  }
  static std::shared_ptr<tessaline::ide::CommandBarControl> Find(const CommandBar& bar, std::string_view caption) {
    // The caption must match exactly, with its "&" and any suffix such as " (Classic)".
    return tessaline::ide::FindInTree(bar, [&](std::string_view c) { return c == caption; });
  }
  std::string Clipped(std::string_view caption) {
    // Emptied first, so that a command that copies nothing can't pass with the text of the one
    // before.
    services_.clipboard.clear();
    Click(caption);
    // A failing command doesn't throw out of Click(), so its error has to be asked for here.
    EXPECT_EQ(designer_->LastError(), "");
    return services_.clipboard;
  }
  // Writes to the add-in's own store, not to the workbench's.
  void Set(const SettingKey& key, const std::string& value) { store_.Write(key.section, key.key, value); }
  void Select(Selection selection) { static_cast<tessaline::ide::MemoryCodePane*>(vbe_->ActiveCodePane())->SetSelection(selection); }

  tessaline::platform::MemorySettings store_;
  tessaline::platform::MemorySettings workbench_;
  // Built from the two stores, so it has to be declared after them.
  QuorlixSettings settings_{store_, workbench_};
  RecordingServices services_;
  Host host_ = Host::VB6;
  std::unique_ptr<tessaline::ide::MemoryVbe> vbe_;
  // Declared last and so destroyed first, while the environment, services and settings it was
  // given still exist.
  std::unique_ptr<IdeDesigner> designer_;
};

// One line per control with four tab-separated columns: depth, caption, "group" if a group begins
// there or else "-", and type. The text stops before "Fenster", so that a test can put "&KOR" in
// between.
const std::string kVb6MenuBar =
    "1\t&Datei\t-\tpopup\n1\t&Bearbeiten\t-\tpopup\n1\t&Ansicht\t-\tpopup\n1\t&Projekt\t-\tpopup\n"
    "1\tF&ormat\t-\tpopup\n1\t&Debuggen\t-\tpopup\n1\t&Ausführen\t-\tpopup\n1\tAbf&rage\t-\tpopup\n"
    "1\tDia&gramm\t-\tpopup\n1\tE&xtras\t-\tpopup\n1\t&Add-Ins\t-\tpopup\n";
// The depths 2 and 3 hold under a "&KOR" at depth 1; a tree printed from that popup's own bar
// counts from 1 instead.
const std::string kOwnMenu =
    "2\t&Tessaline\t-\tpopup\n3\t&Einstellungen\t-\tbutton\n3\t&Über ...\t-\tbutton\n";
const std::string kCodeWindow =
    "1\t&Ausschneiden\t-\tbutton\n1\t&Kopieren\t-\tbutton\n1\t&Einfügen\t-\tbutton\n"
    "1\tEigenschaften/Methoden anzeigen\t-\tbutton\n1\t&Haltepunkt ein/aus\t-\tbutton\n1\t&Definition\t-\tbutton\n";
const std::string kVb6Context =
    "1\t&Tessaline\tgroup\tpopup\n2\tFarbig &Drucken\t-\tbutton\n2\tAls &HTML in Zwischenablage\tgroup\tbutton\n"
    "2\tAls HTML/&CSS in Zwischenablage\t-\tbutton\n2\tHTML für &Brisel-Forum\tgroup\tbutton\n"
    "2\tHTML für &Spotlight-Forum\t-\tbutton\n2\tHTML/CSS für &alle Foren\tgroup\tbutton\n";

TEST_F(DesignerTest, Vb6MenusOnAFreshIde) {
  Open(Host::VB6);
  Connect();
  EXPECT_EQ(designer_->LastError(), "");
  EXPECT_EQ(MenuBarTree(), kVb6MenuBar + "1\t&KOR\t-\tpopup\n" + kOwnMenu + "1\tFenster\t-\tpopup\n1\t&Hilfe\t-\tpopup\n");
  EXPECT_EQ(ContextTree(), kCodeWindow + kVb6Context);
  const auto kor = Bars().Item(1)->Control("&KOR");
  EXPECT_EQ(kor->TooltipText(), "Korvath");
  // Everything the add-in made is temporary; the IDE's own menus are not.
  EXPECT_TRUE(kor->Temporary());
  EXPECT_TRUE(Find(*kor->CommandBar(), "&Über ...")->Temporary());
  EXPECT_TRUE(Find(*Bars().Item("Code Window"), "HTML/CSS für &alle Foren")->Temporary());
  EXPECT_FALSE(Bars().Item(1)->Control("Fenster")->Temporary());
  EXPECT_EQ(designer_->KeywordList().size(), 135u);
}

// The popup is found by its caption and shared. On disconnection "&Anderes" is still in it, so
// just the "&Tessaline" entry goes and "&KOR" stays.
TEST_F(DesignerTest, Vb6ReusesAnotherAddinsMakerPopupAndUnloadsOnlyItsOwn) {
  Open(Host::VB6);
  AddOtherMakerAddin();
  const std::string before_tree = MenuBarTree();
  const std::string before_context = ContextTree();
  Connect();
  EXPECT_EQ(MenuBarTree(), kVb6MenuBar + "1\t&KOR\t-\tpopup\n2\t&Anderes\t-\tpopup\n" + kOwnMenu +
                               "1\tFenster\t-\tpopup\n1\t&Hilfe\t-\tpopup\n");
  designer_->AddinInstance_OnDisconnection();
  EXPECT_EQ(MenuBarTree(), before_tree);
  EXPECT_EQ(ContextTree(), before_context);
}

// Here "&Tessaline" is the popup's sole entry, so removing it leaves "&KOR" empty and the popup
// goes as well.
TEST_F(DesignerTest, Vb6UnloadingTheLastAddinOfTheMakerRemovesItsPopup) {
  Open(Host::VB6);
  const std::string before_tree = MenuBarTree();
  Connect();
  designer_->AddinInstance_OnDisconnection();
  EXPECT_EQ(MenuBarTree(), before_tree);
  EXPECT_EQ(ContextTree(), kCodeWindow);
  EXPECT_FALSE(designer_->HasPrinter());
  // A second disconnection, or one after someone else deleted the menus, is no failure.
  designer_->AddinInstance_OnDisconnection();
}

// "Fenster" gives the place for a new "&KOR". Without it the context menu isn't added either,
// although that one doesn't depend on "Fenster": the menus come all together or not at all. The
// error ends up in LastError() and does not leave the connection call.
TEST_F(DesignerTest, Vb6WithoutFensterInstallsNoMenuAtAll) {
  Open(Host::VB6, "Fenster");
  const std::string before_tree = MenuBarTree();
  Connect();
  EXPECT_NE(designer_->LastError(), "");
  EXPECT_EQ(MenuBarTree(), before_tree);
  EXPECT_EQ(ContextTree(), kCodeWindow);
  // With another add-in's "&KOR" there is no need for "Fenster".
  Open(Host::VB6, "Fenster");
  const auto kor = Bars().Item(1)->Add(ControlType::Popup, 0, true);
  kor->SetCaption("&KOR");
  Connect();
  EXPECT_EQ(MenuTree(*kor->CommandBar()), "1\t&Tessaline\t-\tpopup\n2\t&Einstellungen\t-\tbutton\n"
                                                                   "2\t&Über ...\t-\tbutton\n");
  EXPECT_EQ(ContextTree(), kCodeWindow + kVb6Context);
}

// In this host the menu goes into "E&xtras" and no "&KOR" is made, so unloading has no shared
// popup to consider.
TEST_F(DesignerTest, VbaMenusInExtrasAndTheirUnloading) {
  Open(Host::VBA);
  const std::string before_tree = MenuBarTree();
  Connect();
  EXPECT_EQ(MenuTree(*Bars().Item(1)->Control("E&xtras")->CommandBar()),
            "1\t&Tessaline\tgroup\tpopup\n2\t&Einstellungen\t-\tbutton\n2\t&Über ...\t-\tbutton\n");
  EXPECT_EQ(ContextTree(),
            kCodeWindow +
                "1\t&Tessaline\tgroup\tpopup\n2\tFarbig &Drucken\t-\tbutton\n"
                "2\tAls &HTML in Zwischenablage (Classic)\tgroup\tbutton\n"
                "2\tAls HTML/&CSS in Zwischenablage (Classic)\t-\tbutton\n2\tHTML für &Brisel-Forum\tgroup\tbutton\n"
                "2\tHTML für &Spotlight-Forum\t-\tbutton\n2\tHTML/CSS für &alle Foren\tgroup\tbutton\n");
  EXPECT_EQ(MenuBarTree().find("&KOR"), std::string::npos);
  // Two more than the 135 of the VB6 add-in.
  EXPECT_EQ(designer_->KeywordList().size(), 137u);
  designer_->AddinInstance_OnDisconnection();
  EXPECT_EQ(MenuBarTree(), before_tree);
  EXPECT_EQ(ContextTree(), kCodeWindow);
}

// "E&xtras" plays the part that "Fenster" has in VB6: without it the context menu stays away too.
TEST_F(DesignerTest, VbaWithoutExtrasInstallsNoMenuAtAll) {
  Open(Host::VBA, "E&xtras");
  const std::string before_tree = MenuBarTree();
  Connect();
  EXPECT_EQ(MenuBarTree(), before_tree);
  EXPECT_EQ(ContextTree(), kCodeWindow);
}

TEST_F(DesignerTest, TheCodeIsTheSelectionsWholeLinesOrTheWholeModule) {
  Open(Host::VB6);
  Connect();
  struct Case {
    Selection selection;
    std::string code;
  } cases[] = {
      {{3, 5, 3, 9}, "\tIf s = \"ja\" Then Exit Sub"},                        // inside one line
      {{2, 4, 3, 2}, "Sub Gr\xC3\xB6\xC3\x9F" "e()\r\n\tIf s = \"ja\" Then Exit Sub"},  // begins and ends inside lines
      {{4, 3, 4, 3}, kModule},                                                // a caret: the whole module
  };
  for (const Case& c : cases) {
    Select(c.selection);
    Click("Farbig &Drucken");
    EXPECT_EQ(services_.printed, c.code);
  }
  // One print for each case and no other call, each with the project's name, not the module's.
  EXPECT_EQ(services_.calls, std::vector<std::string>(3, "print MyApp"));
  // An empty module gives empty code.
  vbe_->ShowCodePane(vbe_->Project()->AddComponent("Empty", ""));
  Click("Farbig &Drucken");
  EXPECT_EQ(services_.printed, "");
}

TEST_F(DesignerTest, EachCommandHandsOnTheAddinCoresSnippet) {
  for (const Host host : {Host::VB6, Host::VBA}) {
    SCOPED_TRACE(host == Host::VB6 ? "VB6" : "VBA");
    Open(host);
    Connect();
    // Just the two plain clipboard commands carry this suffix; the forum commands have the same
    // captions in both hosts.
    const std::string classic = host == Host::VBA ? " (Classic)" : "";
    const std::string title = host == Host::VBA ? "VBA-Code:" : "VB-Code:";
    // Set back on purpose: the store outlives Open(), so the second host would otherwise start
    // with the "1" values from the end of the first round.
    Set(settings::kMSDNLink, "0");
    Set(settings::kBorder, "0");
    // The line end follows the last line too, so the copied text ends in "<BR>" and CR LF.
    EXPECT_EQ(Clipped("Als &HTML in Zwischenablage" + classic), Joined(kFontLines, "<BR>\r\n"));
    EXPECT_EQ(Clipped("Als HTML/&CSS in Zwischenablage" + classic), Joined(kCssLines, "<br />\r\n"));
    // The forum text has no "<BR>", and one more CR LF stands between the last line and the
    // table's end.
    EXPECT_EQ(Clipped("HTML für &Brisel-Forum"), PlainTable(Joined(kFontLines, "\r\n") + "\r\n"));
    EXPECT_EQ(Clipped("HTML/CSS für &alle Foren"), PlainTable(Joined(kInlineLines, "<br />\r\n") + "\r\n"));
    // The settings are read at every command.
    Set(settings::kMSDNLink, "1");
    Set(settings::kBorder, "1");
    // Here each keyword is linked by itself, so "Option Explicit" becomes two links.
    EXPECT_EQ(Clipped("Als &HTML in Zwischenablage" + classic), Joined(kLinkedFontLines, "<BR>\r\n"));
    // The other link form: "Sub" alone in its tag gets a link, while the run "End Sub" keeps its
    // FONT tag. The border adds the title row, whose text depends on the host.
    EXPECT_EQ(Clipped("HTML für &Spotlight-Forum"),
              BorderTable(title, Joined(kNbspLinkedFontLines, "\r\n") + "\r\n"));
    EXPECT_EQ(Clipped("HTML/CSS für &alle Foren"),
              BorderTable(title, Joined(kLinkedInlineLines, "<br />\r\n") + "\r\n"));
    Click("&Einstellungen");
    Click("&Über ...");
    // The list still holds the clipboard calls and, in the second round, those of the first host,
    // so only its last two entries are compared.
    EXPECT_EQ(services_.calls.back(), "about");
    EXPECT_EQ(services_.calls[services_.calls.size() - 2], "settings");
  }
}

// The body line moves in by TabLen, here two blanks, and the text gains a CR LF after "End Sub"
// that the module didn't have. That line end makes no fourth line in the HTML.
TEST_F(DesignerTest, BeautyfyReindentsWithTabLenBeforeTheCommand) {
  Open(Host::VBA);
  vbe_->ShowCodePane(vbe_->Project()->AddComponent("Module2", "Sub a()\r\nx = 1\r\nEnd Sub"));
  Connect();
  Set(settings::kBeautyfy, "1");
  Set(settings::kTabLen, "2");
  Click("Farbig &Drucken");
  EXPECT_EQ(services_.printed, "Sub a()\r\n  x = 1\r\nEnd Sub\r\n");
  EXPECT_EQ(Clipped("Als HTML/&CSS in Zwischenablage (Classic)"),
            kKey + "Sub</span> a()<br />\r\n  x = 1<br />\r\n" + kKey + "End Sub</span><br />\r\n");
}

// Two failures with different causes: the clipboard throws, then there is no code pane to read.
// Neither leaves Click().
TEST_F(DesignerTest, AFailingCommandEndsQuietlyAndTheNextOneRuns) {
  Open(Host::VB6);
  Connect();
  services_.fail = true;
  Click("Als &HTML in Zwischenablage");
  EXPECT_EQ(designer_->LastError(), "no clipboard");
  // Switched off again, so the next error can only come from the closed code pane.
  services_.fail = false;
  vbe_->CloseCodePane();
  Click("Als &HTML in Zwischenablage");
  EXPECT_NE(designer_->LastError(), "");
  // Empty because the first copy threw before it was recorded and the second command failed before
  // reaching the clipboard.
  EXPECT_TRUE(services_.calls.empty());
  // The settings command needs no code pane, and its success clears the error left by the command
  // before.
  Click("&Einstellungen");
  EXPECT_EQ(designer_->LastError(), "");
}

}  // namespace
}  // namespace tintpress
