// The add-in's clipboard formats of a short module against goldens worked out by hand.
#include "core/code_commands.h"

#include <gtest/gtest.h>

#include <memory>

#include "snippet_goldens.h"

namespace tintpress {
namespace {

using namespace tintpress::test;

class CodeCommandsTest : public ::testing::Test {
 protected:
  std::string Run(CodeCommand command, IdeKind ide = IdeKind::VB6, const std::string& code = kModule) {
    CodeConverter converter(settings_);
    CodeCommands commands(settings_, converter, ide);
    return commands.Run(command, commands.PrepareCode(code));
  }
  void Set(const SettingKey& key, const std::string& value) { store_.Write(key.section, key.key, value); }

  tessaline::platform::MemorySettings store_;
  tessaline::platform::MemorySettings workbench_;
  QuorlixSettings settings_{store_, workbench_};
};

TEST_F(CodeCommandsTest, FontHtmlIsCutAtTheMarker) {
  EXPECT_EQ(Run(CodeCommand::Html), Joined(kFontLines, "<BR>\r\n"));
  // The VBA editor's "(Classic)" twin is the same.
  EXPECT_EQ(Run(CodeCommand::Html, IdeKind::VBA), Joined(kFontLines, "<BR>\r\n"));
}

TEST_F(CodeCommandsTest, FontHtmlWithLinks) {
  Set(settings::kMSDNLink, "1");
  EXPECT_EQ(Run(CodeCommand::Html), Joined(kLinkedFontLines, "<BR>\r\n"));
}

TEST_F(CodeCommandsTest, CssOfVb6IsTheWholeConversionAndOfVbaIsCutAtTheMarker) {
  const std::string css = Joined(kCssLines, "<br />\r\n");
  EXPECT_EQ(Run(CodeCommand::Css), css);
  EXPECT_EQ(Run(CodeCommand::Css, IdeKind::VBA), css);
  // The difference shows in the code's leading blanks: the VB6 form hands the code over as it
  // is and the highlighter drops them; the VBA form puts the marker in front, so they stay.
  EXPECT_EQ(Run(CodeCommand::Css, IdeKind::VB6, "  x = 1"), "x = 1<br />\r\n");
  EXPECT_EQ(Run(CodeCommand::Css, IdeKind::VBA, "  x = 1"), "  x = 1<br />\r\n");
}

TEST_F(CodeCommandsTest, ForumTables) {
  const std::string font = Joined(kFontLines, "\r\n") + "\r\n";
  const std::string spotlight = Joined(kNbspLinkedFontLines, "\r\n") + "\r\n";
  EXPECT_EQ(Run(CodeCommand::Brisel), PlainTable(font));
  EXPECT_EQ(Run(CodeCommand::Spotlight), PlainTable(font));
  Set(settings::kBorder, "1");
  EXPECT_EQ(Run(CodeCommand::Brisel), BorderTable("VB-Code:", font));
  EXPECT_EQ(Run(CodeCommand::Spotlight, IdeKind::VBA), BorderTable("VBA-Code:", font));
  Set(settings::kMSDNLink, "1");
  EXPECT_EQ(Run(CodeCommand::Brisel), BorderTable("VB-Code:", Joined(kLinkedFontLines, "\r\n") + "\r\n"));
  EXPECT_EQ(Run(CodeCommand::Spotlight), BorderTable("VB-Code:", spotlight));
}

TEST_F(CodeCommandsTest, AllForumsWritesTheColoursInline) {
  EXPECT_EQ(Run(CodeCommand::AllForums), PlainTable(Joined(kInlineLines, "<br />\r\n") + "\r\n"));
  Set(settings::kBorder, "1");
  Set(settings::kMSDNLink, "1");
  EXPECT_EQ(Run(CodeCommand::AllForums, IdeKind::VBA),
            BorderTable("VBA-Code:", Joined(kLinkedInlineLines, "<br />\r\n") + "\r\n"));
}

TEST_F(CodeCommandsTest, ColoursComeFromTheSettings) {
  Set(settings::kWords, "255");          // red
  Set(settings::kCommentColor, "65280");  // green
  Set(settings::kStrings, "16711680");   // blue
  store_.Write("Settings", "Texthigh", "1");
  const std::string html = Run(CodeCommand::Html, IdeKind::VB6, "If s = \"ja\" Then ' n");
  // A string followed by a keyword keeps two runs.
  EXPECT_EQ(html,
            "<FONT COLOR=#FF0000>If</FONT>&nbsp;s&nbsp;=&nbsp;<FONT COLOR=#0000FF>\"ja\"</FONT>&nbsp;"
            "<FONT COLOR=#FF0000>Then</FONT>&nbsp;<FONT COLOR=#00FF00>'&nbsp;n</FONT><BR>\r\n");
  const std::string forums = Run(CodeCommand::AllForums, IdeKind::VB6, "If s = \"ja\" Then ' n");
  EXPECT_NE(forums.find("<span style=\"color:#FF0000\">If</span>&nbsp;s&nbsp;=&nbsp;<span style=\"color:#0000FF\">"
                        "\"ja\"</span>&nbsp;<span style=\"color:#FF0000\">Then</span>&nbsp;"
                        "<span style=\"color:#00FF00\">'&nbsp;n</span><br />\r\n"),
            std::string::npos)
      << forums;
}

// SQL words take a colour the style sheet has no id for, so the span HTML writes it inline;
// the all-forums form keeps that tag whole when it turns blanks into "&nbsp;".
TEST_F(CodeCommandsTest, InlineColouredSpansStayWholeInTheAllForumsForm) {
  workbench_.Write("Settings", "SQLhigh", "True");
  const std::string code = "s = \"SELECT x\"";
  EXPECT_EQ(Run(CodeCommand::Css, IdeKind::VB6, code), "s = \"<span style=\"color:#FF00FF\">SELECT</span> x\"<br />\r\n");
  const std::string forums = Run(CodeCommand::AllForums, IdeKind::VB6, code);
  EXPECT_NE(forums.find("s&nbsp;=&nbsp;\"<span style=\"color:#FF00FF\">SELECT</span>&nbsp;x\"<br />\r\n"),
            std::string::npos)
      << forums;
  EXPECT_EQ(forums.find("<span&nbsp;"), std::string::npos);
}

TEST_F(CodeCommandsTest, EmptyCodeLeavesWhatTheEngineWritesAfterTheCode) {
  EXPECT_EQ(Run(CodeCommand::Html, IdeKind::VB6, ""), "<BR>\r\n");
  EXPECT_EQ(Run(CodeCommand::Html, IdeKind::VB6, "   "), "<BR>\r\n");
  EXPECT_EQ(Run(CodeCommand::Css, IdeKind::VBA, ""), "<br />\r\n");
  EXPECT_EQ(Run(CodeCommand::Brisel, IdeKind::VB6, ""), PlainTable("\r\n\r\n"));
}

// The links need a blank or a tag on both sides and the word's exact case; between blanks
// they are found anywhere, a comment included.
TEST_F(CodeCommandsTest, KeywordsAreLinkedOnlyAsWholeWordsInTheirCase) {
  Set(settings::kMSDNLink, "1");
  const std::string code = "Dim Dimension As Long\r\ndim x\r\n' Dim Redim";
  const std::string dim_link = "visual+basic+Dim\"";
  for (CodeCommand command : {CodeCommand::Html, CodeCommand::Brisel, CodeCommand::AllForums}) {
    const std::string html = Run(command, IdeKind::VB6, code);
    std::size_t links = 0;
    for (std::size_t at = html.find(dim_link); at != std::string::npos; at = html.find(dim_link, at + 1)) ++links;
    EXPECT_EQ(links, command == CodeCommand::AllForums ? 2u : 1u) << html;  // the comment's blanks are "&nbsp;"
    EXPECT_EQ(html.find("basic+Dimension"), std::string::npos);
    EXPECT_EQ(html.find("basic+dim"), std::string::npos);
    EXPECT_NE(html.find("Dimension"), std::string::npos);
  }
  // In the "&nbsp;" form the word inside the comment is linked too.
  const std::string spotlight = Run(CodeCommand::Spotlight, IdeKind::VB6, code);
  EXPECT_NE(spotlight.find("'&nbsp;" + A("Dim") + "</a>&nbsp;Redim"), std::string::npos) << spotlight;
}

TEST_F(CodeCommandsTest, WithoutLinksTheFooterIsTheOnlyLink) {
  for (CodeCommand command : {CodeCommand::Html, CodeCommand::Css}) {
    EXPECT_EQ(Run(command).find("<a "), std::string::npos);
  }
  for (CodeCommand command : {CodeCommand::Brisel, CodeCommand::Spotlight, CodeCommand::AllForums}) {
    const std::string html = Run(command);
    EXPECT_EQ(html.find("<a "), html.rfind("<a "));
    EXPECT_NE(html.find("<a href=\"https://tessaline.example.org/\""), std::string::npos);
  }
}

TEST_F(CodeCommandsTest, BeautyfyReindentsWithTabLenAndKeepsTabs) {
  Set(settings::kBeautyfy, "1");
  Set(settings::kTabLen, "2");
  CodeConverter converter(settings_);
  CodeCommands commands(settings_, converter, IdeKind::VB6);
  EXPECT_EQ(commands.PrepareCode("Sub a()\r\nx = 1\r\n\ty = 2\r\nEnd Sub"),
            "Sub a()\r\n  x = 1\r\n  \ty = 2\r\nEnd Sub\r\n");
  Set(settings::kBeautyfy, "0");
  EXPECT_EQ(commands.PrepareCode("Sub a()\r\nx = 1"), "Sub a()\r\nx = 1");
}

TEST(LinkKeywords, ListsInTheirOrder) {
  const auto& vb6 = LinkKeywords(IdeKind::VB6);
  const auto& vba = LinkKeywords(IdeKind::VBA);
  ASSERT_EQ(vb6.size(), 135u);
  ASSERT_EQ(vba.size(), 137u);
  EXPECT_EQ(vb6.front(), "Access");
  EXPECT_EQ(vb6.back(), "Xor");
  EXPECT_EQ(vb6[66], "GoTo");
  std::vector<std::string_view> without(vba);
  std::erase(without, "Compare");
  std::erase(without, "Database");
  EXPECT_EQ(without, vb6);
  // A link for "Compare" and "Database" in the VBA editor only.
  const LinkStyle style{0xFF0000, "L?q="};
  const std::string html = "<FONT COLOR=#0000FF>Option Compare Database</FONT>";
  EXPECT_EQ(AddFontLinks(html, IdeKind::VB6, LinkBlank::Space, style).find("L?q=Compare"), std::string::npos);
  EXPECT_EQ(AddFontLinks(html, IdeKind::VBA, LinkBlank::Space, style),
            "<a style=\"text-decoration:none; color:0000FF\" href=\"L?q=Option\" target=\"_blank\">Option</a> "
            "<a style=\"text-decoration:none; color:0000FF\" href=\"L?q=Compare\" target=\"_blank\">Compare</a> "
            "<a style=\"text-decoration:none; color:0000FF\" href=\"L?q=Database\" target=\"_blank\">Database</a>");
}

}  // namespace
}  // namespace tintpress
