// Golden files: every source under tests/data/engine/<schema>/ is highlighted and converted;
// the colouring (test writer), the RTF from its first "\par ", and the FONT and CSS HTML of the
// oracle (the ordered steps alone) must equal the files beside it, and every faster route of
// the converters must equal the oracle. A mismatch shows as a unified diff.
// TESSALINE_UPDATE_GOLDENS=1 rewrites them instead (see scripts/update-goldens.sh); every
// rewritten golden is read by hand before it is committed.
//
// The goldens run with string and SQL highlighting on and the SQL colour magenta, as the
// workbench's defaults have it, so colour-table entry 6 is exercised too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "colour_render.h"
#include "engine_tuning.h"
#include "html_document_conversion.h"
#include "tessaline/csyntaxparser.h"
#include "tessaline/text_encoding.h"
#include "test_workers.h"
#include "unified_diff.h"

namespace tessaline {
namespace {

namespace fs = std::filesystem;

struct GoldenCase {
  fs::path source;
  int syntax;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<GoldenCase> Cases() {
  std::vector<GoldenCase> cases;
  const fs::path root = fs::path(TESSALINE_TEST_DATA) / "engine";
  const std::pair<const char*, int> schemas[] = {
      {"vb", 1},   {"vbnet", 2}, {"delphi", 3}, {"c", 4},    {"csharp", 5},
      {"perl", 6}, {"tsql", 7},  {"java", 8},   {"php", 9}};
  for (const auto& [folder, syntax] : schemas) {
    for (const auto& entry : fs::directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      // Every file that is not a golden is a source.
      if (ext != ".colours" && ext != ".rtf" && ext != ".font" && ext != ".css") {
        cases.push_back({entry.path(), syntax});
      }
    }
  }
  std::sort(cases.begin(), cases.end(),
            [](const GoldenCase& a, const GoldenCase& b) { return a.source < b.source; });
  return cases;
}

void Check(const fs::path& expected_path, const std::string& actual) {
  if (std::getenv("TESSALINE_UPDATE_GOLDENS")) {
    std::ofstream(expected_path, std::ios::binary) << actual;
    return;
  }
  ASSERT_TRUE(fs::exists(expected_path)) << expected_path;
  const std::string expected = ReadFile(expected_path);
  EXPECT_TRUE(expected == actual) << expected_path << "\n" << UnifiedDiff(expected, actual);
}

// A faster route's HTML against the oracle's.
void CheckRoute(const std::string& route, const std::string& oracle, const std::string& actual) {
  EXPECT_TRUE(actual == oracle) << route << "\n" << UnifiedDiff(oracle, actual);
}

std::string Streamed(CSyntaxparser& engine, RichTextDocument document, HtmlDialect dialect) {
  std::string html;
  const auto sink = [&html](std::string_view piece) { html += piece; };
  if (dialect == HtmlDialect::Css) {
    engine.StreamCss(std::move(document), sink);
  } else {
    engine.StreamHtml(std::move(document), sink);
  }
  return html;
}

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, MatchesTheFilesBesideIt) {
  const GoldenCase& c = GetParam();
  const std::u32string source = DecodeInputText(ReadFile(c.source));
  CSyntaxparser engine;
  engine.SetSyntax(c.syntax);
  engine.SetTextHighlighting(true);
  engine.SetSQLHighlighting(true);
  engine.SetColorSQL(0xFF00FF);

  using Highlighter = void (CSyntaxparser::*)(RichTextDocument&, RichTextDocument&,
                                              std::optional<std::u32string_view>);
  const Highlighter highlighters[] = {&CSyntaxparser::SourceToVB,     &CSyntaxparser::SourceToVBNet,
                                      &CSyntaxparser::SourceToDelphi, &CSyntaxparser::SourceToC,
                                      &CSyntaxparser::SourceToCSharp, &CSyntaxparser::SourceToPerl,
                                      &CSyntaxparser::SourceToTSQL,   &CSyntaxparser::SourceToJava,
                                      &CSyntaxparser::SourceToPHP};
  ASSERT_TRUE(c.syntax >= 1 && c.syntax <= 9) << "no highlighter for syntax " << c.syntax;
  const Highlighter highlight = highlighters[c.syntax - 1];
  RichTextDocument doc, scratch;
  (engine.*highlight)(doc, scratch, source);
  const std::string path = c.source.string();
  Check(path + ".colours", Render(engine, doc) + "\n");
  const std::string rtf = doc.Rtf();
  Check(path + ".rtf", rtf.substr(rtf.find("\\par ")));

  // The same colours from the scan in parts on the workers, a part wherever one may start
  // (the size from which the parts start, brought down to the file's), in pieces of a line.
  {
    const EngineTuning serial = engine.Tuning();
    engine.SetTuning({.parts_from = 1, .piece_copies_from = 0, .scan_piece_bytes = 1});
    engine.SetWorkerPool(&TestWorkers());
    RichTextDocument in_parts;
    (engine.*highlight)(in_parts, scratch, source);
    EXPECT_TRUE(in_parts.Rtf() == rtf) << "in parts\n" << UnifiedDiff(rtf, in_parts.Rtf());
    engine.SetWorkerPool(nullptr);
    engine.SetTuning(serial);
  }

  RichTextDocument from_rtf;
  from_rtf.SetRtf(rtf);
  for (const HtmlDialect dialect : {HtmlDialect::Font, HtmlDialect::Css}) {
    const bool css = dialect == HtmlDialect::Css;
    const std::string oracle = DocumentHtml(engine, doc, dialect, ConversionRoute::OrderedSteps);
    Check(path + (css ? ".css" : ".font"), oracle);
    CheckRoute("through the RTF", oracle, DocumentHtml(engine, doc, dialect, ConversionRoute::ThroughRtf));
    CheckRoute("direct", oracle, DocumentHtml(engine, doc, dialect, ConversionRoute::Direct));
    CheckRoute("the document read from its RTF", oracle,
               DocumentHtml(engine, from_rtf, dialect, ConversionRoute::Direct));
    engine.SetWorkerPool(&TestWorkers());
    CheckRoute("streamed", oracle, Streamed(engine, doc, dialect));
    engine.SetWorkerPool(nullptr);
    RichTextDocument shown = doc;
    if (css) {
      engine.SourceToCSS(shown);
    } else {
      engine.SourceToHTML(shown);
    }
    CheckRoute("into the document", oracle, EncodeUtf8(shown.Text()));
  }
}

INSTANTIATE_TEST_SUITE_P(Engine, Golden, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& case_info) {
                           std::string name = case_info.param.source.stem().string() + "_" +
                                              case_info.param.source.extension().string().substr(1);
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace tessaline
