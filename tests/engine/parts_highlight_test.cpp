// The highlight of every schema at the size from which its scan is taken in parts on the
// workers, and just below it: the colours must be those of the scan on the caller's thread
// alone, and the HTML of every route that of the ordered steps.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

#include "engine_tuning.h"
#include "every_schema.h"
#include "html_document_conversion.h"
#include "source_generator.h"
#include "tessaline/csyntaxparser.h"
#include "test_workers.h"

namespace tessaline {
namespace {

TEST(PartsHighlight, EverySchemaWhereThePartsStartColoursAsOneScan) {
  ASSERT_GE(TestWorkers().Helpers(), 1u);
  const std::size_t parts_from = EngineTuning().parts_from;
  for (const auto& [name, syntax, highlight] : kEverySchema) {
    // The text's characters: the source, the priming line and the last line end.
    for (const std::size_t bytes : {parts_from - 4096, parts_from, parts_from + 4096}) {
      const std::u32string source = bench::Generate(bytes, bench::BlockOf(name));
      std::string narrow;  // the same text held a byte a character, as the command line holds it
      for (const char32_t c : source) {
        ASSERT_LT(c, 256u);
        narrow += static_cast<char>(c);
      }
      // With strings and SQL words coloured too (the scan from the whole analysis copy), and
      // without (a narrow text's pieces copied as they are scanned, for the Visual Basic family).
      for (const bool strings : {true, false}) {
        CSyntaxparser alone, in_parts;
        for (CSyntaxparser* engine : {&alone, &in_parts}) {
          engine->SetSyntax(syntax);
          engine->SetTextHighlighting(strings);
          engine->SetSQLHighlighting(strings);
          engine->SetMaxTokens(10000000);
        }
        in_parts.SetWorkerPool(&TestWorkers());
        in_parts.SetTuning({.parts_from = parts_from, .piece_copies_from = 0});
        RichTextDocument expected, scratch;
        (alone.*highlight)(expected, scratch, source);
        RichTextDocument doc;
        doc.SetPairedNarrowText(std::string(narrow));
        in_parts.HighlightOwnText(highlight, doc, scratch);
        const std::string label = std::string(name) + " " + std::to_string(bytes) + (strings ? " strings" : "");
        ASSERT_TRUE(doc.Rtf() == expected.Rtf()) << label;
        for (const HtmlDialect dialect : {HtmlDialect::Font, HtmlDialect::Css}) {
          const std::string oracle = DocumentHtml(alone, expected, dialect, ConversionRoute::OrderedSteps);
          EXPECT_TRUE(DocumentHtml(in_parts, doc, dialect, ConversionRoute::Direct) == oracle) << label;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tessaline
