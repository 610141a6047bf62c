// The attribute- and CSS-styled tables, their documents, and the plain exports.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tessaline/range/crange_converter.h"
#include "tessaline/range/memory_range.h"

namespace tessaline::range {
namespace {

MemoryRange Abcd() {
  MemoryRange range(2, 2);
  range.SetText(1, 1, "a");
  range.SetText(1, 2, "b");
  range.SetText(2, 1, "c");
  range.SetText(2, 2, "d");
  return range;
}

TEST(RangeToCsv, EveryFieldEndsInTheDelimiterAndOddFieldsAreQuoted) {
  CRangeConverter converter;
  EXPECT_EQ(converter.RangeToCSV(Abcd(), ";"), "a;b;\r\nc;d;\r\n");

  MemoryRange range(1, 5);
  range.SetText(1, 1, "x;y");
  range.SetText(1, 2, "say \"hi\"");
  range.SetText(1, 3, "two\nlines");
  range.SetText(1, 4, " plain, text ");
  // Hiding a column does not take it out of the CSV: its text still ends the record.
  range.HideColumn(5);
  range.SetText(1, 5, "hidden");
  EXPECT_EQ(converter.RangeToCSV(range, ";"),
            "\"x;y\";\"say \"\"hi\"\"\";\"two\nlines\"; plain, text ;hidden;\r\n");
  // Quoting depends on the delimiter in use: with a comma "x;y" stays bare, while " plain, text "
  // now needs quotes. Fields with a quote or a line break are quoted under both.
  EXPECT_EQ(converter.RangeToCSV(range, ","),
            "x;y,\"say \"\"hi\"\"\",\"two\nlines\",\" plain, text \",hidden,\r\n");
}

TEST(RangeToText, FieldsOfTwentyCharactersAndTrimmedLines) {
  CRangeConverter converter;
  MemoryRange range(2, 2);
  range.SetText(1, 1, "abcdefghijklmnopqrstuvwxy");  // 25 characters
  // Padding counts characters, not bytes: this word has 5 characters in 7 UTF-8 bytes and gets 15
  // blanks.
  range.SetText(1, 2, "Größe");
  range.SetText(2, 1, "  x");
  EXPECT_EQ(converter.RangeToText(range, "\t"),
            "abcdefghijklmnopqrst\tGröße               \t\r\n"
            "  x                 \t                    \t\r\n");
  // A blank delimiter: the first line loses its leading blanks, every line its trailing ones.
  MemoryRange blanks(2, 1);
  blanks.SetText(1, 1, "  a");
  blanks.SetText(2, 1, "b");
  EXPECT_EQ(converter.RangeToText(blanks, " "), "a\r\nb\r\n");
}

TEST(RangeToXml, SheetCoordinatesIndexesAndEscaping) {
  CRangeConverter converter;
  // Two rows and two columns whose first cell is B3 of the sheet. The expanded counts run from the
  // sheet's A1: 3 + 2 - 1 = 4 rows and 2 + 2 - 1 = 3 columns. At, SetNumber and SetText still
  // count from the range's own first cell.
  MemoryRange at_b3(2, 2, 3, 2, "Q&A");
  at_b3.SetNumber(1, 1, 1.5, "1.5");
  at_b3.SetText(2, 2, "<a \"b\">");
  at_b3.At(1, 1).HasFormula = true;
  // A quote is escaped within the formula attribute but stays bare in the element text of the
  // other cell.
  at_b3.At(1, 1).FormulaR1C1 = "=R[-1]C&\"<\"";
  EXPECT_EQ(converter.RangeToXML(at_b3),
            "<Worksheet ss:Name=\"Q&amp;A\"><Table ss:ExpandedColumnCount=\"3\" ss:ExpandedRowCount=\"4\" "
            "x:FullColumns=\"1\" x:FullRows=\"1\" ss:DefaultColumnWidth=\"60\">"
            "<Row ss:Index=\"3\"><Cell ss:Index=\"2\" ss:Formula=\"=R[-1]C&amp;&quot;&lt;&quot;\">"
            "<Data ss:Type=\"Number\">1.5</Data></Cell></Row>"
            "<Row ss:Index=\"4\"><Cell ss:Index=\"3\"><Data ss:Type=\"String\">&lt;a \"b\"&gt;</Data></Cell></Row>"
            "</Table></Worksheet>");

  MemoryRange at_a1(1, 2);
  // Only the first of two cells is filled: the empty one gets no Cell element yet counts in the
  // expanded column count. This range at A1 carries no ss:Index.
  at_a1.SetText(1, 1, "x");
  EXPECT_EQ(converter.RangeToXML(at_a1),
            "<Worksheet ss:Name=\"Tabelle1\"><Table ss:ExpandedColumnCount=\"2\" ss:ExpandedRowCount=\"1\" "
            "x:FullColumns=\"1\" x:FullRows=\"1\" ss:DefaultColumnWidth=\"60\">"
            "<Row><Cell><Data ss:Type=\"String\">x</Data></Cell></Row></Table></Worksheet>");
}

TEST(RangeToCssi, InputTableWithHeaderAndFormulaList) {
  MemoryRange range(1, 2);
  // The field takes the value 2.5, not the displayed text "2,50".
  range.SetNumber(1, 1, 2.5, "2,50");
  range.At(1, 2).HasFormula = true;
  range.At(1, 2).FormulaLocal = "=A1<3";
  range.HideColumn(2);  // not skipped here
  CRangeConverter converter;
  converter.SetDisplayHeader(true);
  converter.SetDisplayFormulas(true);
  // The fields are named by absolute address, while the list under the table uses the relative
  // one. B1 has a formula but no value, so its field has no value attribute.
  EXPECT_EQ(converter.RangeToCSSi(range),
            "<table border=\"1\" cellspacing=\"0\">\r\n"
            "<tr><td style=\"width: 20px;\" height=\"11\" bgcolor=\"#EBEBEB\">&nbsp;</td>"
            "<td style=\"width:48px;font-weight:bold;font-size:11pt;\" height=\"11\" bgcolor=\"#EBEBEB\" align=\"center\">A</td>"
            "<td style=\"width:48px;font-weight:bold;font-size:11pt;\" height=\"11\" bgcolor=\"#EBEBEB\" align=\"center\">B</td></tr>"
            "<tr><td style=\"width: 20px; font-weight:bold; font-size:11pt;\" bgcolor=\"#EBEBEB\" align=\"center\" valign=\"bottom\">1</td>"
            "<td><input name=\"$A$1\" style=\"width:49px\" tabindex=\"1\" type=\"text\" value=\"2.5\" /></td>"
            "<td><input name=\"$B$1\" style=\"width:49px\" tabindex=\"2\" type=\"text\" /></td></tr>"
            "</table>\r\n\r\n"
            "<ul>\r\n<li><b><font face=\"Arial\">B1 =A1&lt;3</b></font></li>\r\n</ul>\r\n");
}

TEST(RangeToCss, StylesInPointsAndFirstRowWidths) {
  MemoryRange range(2, 2);
  range.SetText(1, 1, "t");
  // Arial gets no font-family even in lower case, unlike Courier below. The remaining fields are
  // size, bold, italic, colour and colour index.
  range.At(1, 1).Font = {"arial", 12, true, true, 0x0000FF, 3};
  range.At(1, 1).HorizontalAlignment = kAlignRight;
  range.At(1, 1).InteriorColor = 0xFFFF00;  // cyan
  range.At(1, 1).InteriorColorIndex = 8;
  range.At(2, 2).Font.Name = "Courier";
  range.At(2, 2).HorizontalAlignment = kAlignLeft;
  range.SetRowHeight(1, 15.5);  // 16 (halves to even)
  CRangeConverter converter;
  EXPECT_EQ(converter.RangeToCSS(range),
            "<table>\r\n"
            "<tr style=\" height: 16;\">\r\n"
            "<td style=\" text-align: right; color: #FF0000; background-color: #00FFFF; font-size: 12pt;"
            " font-weight: bold; font-style: italic; width: 48pt;\">t</td>\r\n"
            "<td style=\" width: 48pt;\"></td>\r\n"
            "</tr>\r\n"
            "<tr style=\" height: 13;\">\r\n"
            "<td style=\"\"></td>\r\n"
            "<td style=\" font-family: Courier;\"></td>\r\n"
            "</tr>\r\n"
            "</table>\r\n\r\n");
  // With the header on, the widths move to the header row, which is now the first; the last check
  // makes sure that the data cell no longer has one.
  converter.SetDisplayHeader(true);
  const std::string with_header = converter.RangeToCSS(range);
  // Searching backwards from position 0 can match only there, so this tests the beginning of the
  // page.
  EXPECT_EQ(with_header.rfind("<table>\r\n<tr>\r\n<td style=\" background-color: #EBEBEB; width: 20pt; font-size: 11pt;\"></td>\r\n"
                              "<td style=\" background-color: #EBEBEB; width: 48pt; font-weight: bold; font-size: 11pt; "
                              "text-align: center;\">A</td>\r\n",
                              0),
            0u);
  EXPECT_NE(with_header.find("<tr style=\" height: 16;\">\r\n<td style=\" background-color: #EBEBEB; width: 20pt; "
                             "font-weight: bold; font-size: 11pt; text-align: center;\">1</td>\r\n"),
            std::string::npos);
  EXPECT_EQ(with_header.find("width: 48pt;\">t"), std::string::npos);
}

TEST(RangeDocuments, XhtmlWrappers) {
  CRangeConverter converter;
  const std::string head =
      "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
      "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n\r\n"
      "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"de\">\r\n\r\n<head>\r\n"
      "<meta http-equiv=\"content-type\" content=\"text/html; charset=iso-8859-1\" />\r\n";
  EXPECT_EQ(converter.MakeCSSi("B"),
            head +
                "<link rel=\"stylesheet\" type=\"text/css\" title=\"MeinTitel\" href=\"xldefinitions1.css\" />\r\n"
                "<link rel=\"alternate stylesheet\" type=\"text/css\" title=\"Classic Style\" href=\"xldefinitions2.css\" />\r\n"
                "</head>\r\n\r\n<body>\r\n\r\nB\r\n\r\n</body>\r\n\r\n</html>");
  converter.SetDisplayTablename(true);
  converter.SetTableName("Bilanz & Co");
  EXPECT_EQ(converter.MakeCSS("B"),
            head +
                "<link rel=\"stylesheet\" type=\"text/css\" title=\"Classic Style\" href=\"xldefinitions1.css\" />\r\n"
                "<link rel=\"alternate stylesheet\" type=\"text/css\" title=\"Chrome Style\" href=\"xldefinitions2.css\" />\r\n"
                "</head>\r\n\r\n<body>\r\n\r\n<p id=\"hlineSmall\">Bilanz &amp; Co</p>\r\n\r\nB\r\n</body>\r\n</html>");
}

// Gives each test an empty folder of its own and a converter that writes Mappe with the kind's
// extension into it.
class WriteRangeToFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep concurrent runs apart; removing the folder first clears what
    // an earlier process with the same id may have left.
    folder_ = std::filesystem::temp_directory_path() /
              ("tintpress-range-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    converter_.SetFilePath(folder_.string());
    converter_.SetFileName("Mappe");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Read(const std::string& name) {
    // Binary mode keeps line ends and single bytes as written. A file that cannot be opened reads
    // as an empty string.
    std::ifstream in(folder_ / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  std::filesystem::path folder_;
  CRangeConverter converter_;
};

TEST_F(WriteRangeToFileTest, LargePagesAreEncodedAsTheirDocumentIs) {
  // Several megabytes, written in pieces as they are encoded: characters of two and three bytes
  // on the pieces' borders, a long ASCII run, a table name that is not ASCII, bytes no UTF-8.
  std::string text;
  while (text.size() < 3'500'000) {
    // Three long runs alternate with two short ones: after 1,300,008 bytes the remainder by 7 is
    // 3, the next 1,005 bring it to 0 again, and the loop ends at 3,902,034. The 8 bytes of
    // special characters thus fall at uneven offsets.
    text += std::string(text.size() % 7 == 0 ? 1'300'000 : 997, 'x');
    text += "ä€→";
  }
  converter_.SetDisplayTablename(true);
  converter_.SetTableName("Blatt ä");
  for (const std::int16_t kind : {kFileHtml, kFileCssiDocument, kFileCssDocument}) {
    // The second page ends in a lone E4, which in UTF-8 would start a three-byte character.
    for (const std::string& page : {text, text + "\xE4"}) {
      converter_.WriteRangeToFile(page, kind);
      // The expected bytes come from building and encoding the document in one go. Comparing with
      // == inside EXPECT_TRUE keeps megabytes out of a failure message, which names kind and size
      // instead.
      EXPECT_TRUE(Read("Mappe.htm") == CRangeConverter::EncodeForKind(converter_.DocumentForKind(page, kind), kind))
          << kind << " " << page.size();
    }
  }
}

TEST_F(WriteRangeToFileTest, EachKindItsFileAndWrapper) {
  converter_.WriteRangeToFile("a;ä;\r\n", kFileCsv);
  EXPECT_EQ(Read("Mappe.csv"), "a;ä;\r\n");  // UTF-8
  converter_.WriteRangeToFile("x", kFileText);
  EXPECT_EQ(Read("Mappe.txt"), "x");
  converter_.WriteRangeToFile("<Worksheet>€</Worksheet>", kFileXml);
  EXPECT_EQ(Read("Mappe.xml"), "<Worksheet>€</Worksheet>");

  // HTML pages are encoded as Windows-1252: the euro sign is the byte 80, and the arrow, which
  // that set lacks, becomes a numeric reference.
  converter_.WriteRangeToFile("<b>ä€→</b>", kFileHtml);
  EXPECT_EQ(Read("Mappe.htm"),
            "<!doctype html public \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n\r\n<html>\r\n\r\n<head>\r\n"
            "</head>\r\n\r\n<body>\r\n\r\n<b>\xE4\x80&#8594;</b>\r\n\r\n</body>\r\n\r\n</html>");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "dyn_table.js"));
  // The XHTML documents declare ISO-8859-1: the euro sign, which that lacks, is a reference.
  converter_.WriteRangeToFile("ä€", kFileCssiDocument);
  EXPECT_EQ(Read("Mappe.htm"), converter_.MakeCSSi("\xE4&#8364;"));
  converter_.WriteRangeToFile("ä€", kFileCssDocument);
  EXPECT_EQ(Read("Mappe.htm"), converter_.MakeCSS("\xE4&#8364;"));

  // A page that includes the script gets it beside itself.
  converter_.SetScriptAddress("dyn_table.js");
  converter_.SetDisplayComments(true);
  MemoryRange range(1, 1);
  // Comments being on makes RangeToHTML include the script even though this range has none, and a
  // page with that include makes the writer put the file there.
  converter_.WriteRangeToFile(converter_.RangeToHTML(range), kFileHtml);
  EXPECT_NE(Read("dyn_table.js").find("function showhide("), std::string::npos);

  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_)) ++files;
  // Kind 7 belongs to no export: the call returns without an error and the folder holds as many
  // entries as before.
  converter_.WriteRangeToFile("nothing", 7);
  std::size_t after = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_)) ++after;
  EXPECT_EQ(after, files);
}

TEST_F(WriteRangeToFileTest, ReplacesAnOldFileAndReportsFailures) {
  converter_.WriteRangeToFile("old", kFileCsv);
  converter_.WriteRangeToFile("new", kFileCsv);
  EXPECT_EQ(Read("Mappe.csv"), "new");

  // A write that fails half-way (beyond the file-size limit) leaves the old file as it was.
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  rlimit small = limit;
  // Only the soft limit is lowered, so the old value can be put back without extra rights. 4096
  // bytes is well under the 100000 to be written.
  small.rlim_cur = 4096;
  // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error that the
  // converter can report.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // EXPECT, not ASSERT: a failure here must not leave the function before the limit and the
  // handler are restored.
  EXPECT_THROW(converter_.WriteRangeToFile(std::string(100000, 'x'), kFileCsv), RangeError);
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, handler);
  EXPECT_EQ(Read("Mappe.csv"), "new");
  // A single entry means that the failed write left no partial file beside the old one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 1);

  // The target cannot be replaced (a folder of that name): an error, and nothing else changes.
  std::filesystem::create_directory(folder_ / "Mappe.txt");
  EXPECT_THROW(converter_.WriteRangeToFile("x", kFileText), RangeError);
  EXPECT_TRUE(std::filesystem::is_directory(folder_ / "Mappe.txt"));

  converter_.SetFilePath((folder_ / "missing").string());
  EXPECT_THROW(converter_.WriteRangeToFile("x", kFileCsv), RangeError);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));
}

}  // namespace
}  // namespace tessaline::range
