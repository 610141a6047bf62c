// The engine's stages one at a time on 1 MB of generated Visual Basic, so that a regression
// shows where: decoding the input, the scan alone, the highlight (scan + colouring) without and
// with the SQL and string passes and of the text held narrow, writing the RTF, converting its
// lines (one pass against the ordered steps), and the two converters on a highlighted document.
// Run: build/bench/stage_bench
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine_tuning.h"
#include "converter_steps.h"
#include "fast_line_conversion.h"
#include "html_document_conversion.h"
#include "line_steps.h"
#include "rtf_line_protection.h"
#include "source_generator.h"
#include "tessaline/csyntaxparser.h"
#include "tessaline/text_encoding.h"
#include "token_list.h"
#include "vb_family_scanner.h"

namespace {

using namespace tessaline;

constexpr std::size_t kBytes = 1 << 20;

const std::u32string& Source() {
  static const std::u32string source = bench::Generate(kBytes, bench::VisualBasic);
  return source;
}

void CountBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(kBytes));
}

// A highlighted document as the converters receive it.
const RichTextDocument& Highlighted() {
  static const RichTextDocument document = [] {
    CSyntaxparser engine;
    engine.SetMaxTokens(100'000'000);
    RichTextDocument doc, scratch;
    engine.SourceToVB(doc, scratch, Source());
    return doc;
  }();
  return document;
}

// The source as the command line holds it when every character fits a byte: narrow, its line
// ends pairs.
const std::string& NarrowSource() {
  static const std::string source = [] {
    RichTextDocument doc;
    doc.SetText(Source());
    const std::u32string& text = doc.Text();
    if (!RichTextDocument::FitsNarrow(text)) return std::string();
    return std::string(text.begin(), text.end());
  }();
  return source;
}

// A highlighted narrow document as the converters receive it.
const RichTextDocument& HighlightedNarrow() {
  static const RichTextDocument document = [] {
    CSyntaxparser engine;
    engine.SetMaxTokens(100'000'000);
    RichTextDocument doc, scratch;
    doc.SetPairedNarrowText(std::string(NarrowSource()));
    engine.HighlightOwnText(&CSyntaxparser::SourceToVB, doc, scratch);
    return doc;
  }();
  return document;
}

void Decode(benchmark::State& state) {
  const std::string bytes = EncodeUtf8(Source());
  for (auto _ : state) benchmark::DoNotOptimize(DecodeInputText(bytes).data());
  CountBytes(state);
}

void Scan(benchmark::State& state) {
  TokenList tokens;
  for (auto _ : state) {
    const std::string analysis = VisualBasicAnalysisCopy(Source());
    tokens.Reset(100'000'000, analysis, analysis.size() / 4);
    ScanVisualBasicFamily(analysis, VbDialect::Classic, tokens);
    benchmark::DoNotOptimize(tokens.Size());
  }
  CountBytes(state);
}

void Highlight(benchmark::State& state, bool sql, bool strings) {
  CSyntaxparser engine;
  engine.SetMaxTokens(100'000'000);
  engine.SetSQLHighlighting(sql);
  engine.SetTextHighlighting(strings);
  for (auto _ : state) {
    RichTextDocument doc, scratch;
    engine.SourceToVB(doc, scratch, Source());
    benchmark::DoNotOptimize(doc.Text().data());
  }
  CountBytes(state);
}

// `piece_copies`: each piece of the text copied as it is scanned (as a large text is), not the
// whole text first.
void HighlightNarrow(benchmark::State& state, bool piece_copies) {
  if (NarrowSource().empty()) return state.SkipWithError("the generated source does not fit a narrow text");
  CSyntaxparser engine;
  engine.SetMaxTokens(100'000'000);
  if (piece_copies) engine.SetTuning({.piece_copies_from = 0});
  for (auto _ : state) {
    RichTextDocument doc, scratch;
    doc.SetPairedNarrowText(std::string(NarrowSource()));
    engine.HighlightOwnText(&CSyntaxparser::SourceToVB, doc, scratch);
    benchmark::DoNotOptimize(doc.NarrowText().data());
  }
  CountBytes(state);
}

void WriteRtf(benchmark::State& state) {
  const RichTextDocument& doc = Highlighted();
  for (auto _ : state) benchmark::DoNotOptimize(doc.Rtf().data());
  CountBytes(state);
}

// The body lines of the highlighted document's RTF and the context the FONT converter uses.
struct Lines {
  std::string rtf;
  std::vector<std::string_view> lines;
  ConverterContext context;
};

const Lines& RtfLines() {
  static const Lines lines = [] {
    Lines l;
    l.rtf = Highlighted().Rtf();
    std::string_view body = std::string_view(l.rtf).substr(l.rtf.find("\\par "));
    for (std::size_t at = body.find("\r\n"); at != std::string_view::npos; at = body.find("\r\n")) {
      l.lines.push_back(body.substr(0, at));
      body.remove_prefix(at + 2);
    }
    CSyntaxparser engine;
    engine.BuildFontTags();
    l.context.traits = TraitsOf(engine.Variant());
    l.context.syntax = 1;
    l.context.keyword_tag = engine.KeywordTag();
    l.context.comment_tag = engine.CommentTag();
    l.context.string_tag = engine.StringTag();
    l.context.rtf_colors = {0, engine.ColorKeyword(), engine.ColorNormal(), engine.ColorComment(),
                            engine.ColorString(), CSyntaxparser::ColorSharpComment};
    return l;
  }();
  return lines;
}

void LinesOnePass(benchmark::State& state) {
  const Lines& l = RtfLines();
  std::string out;
  for (auto _ : state) {
    for (std::string_view line : l.lines) {
      ConvertLineOnePass(line, l.context, HtmlDialect::Font, out);
      benchmark::DoNotOptimize(out.data());
    }
  }
  CountBytes(state);
}

void LinesOrdered(benchmark::State& state) {
  const Lines& l = RtfLines();
  const LineSteps steps = FontLineSteps(l.context);
  for (auto _ : state) {
    for (std::string_view line : l.lines) {
      std::string out = ProtectRtfLine(line, l.context.rtf_colors.size());
      ApplyLineSteps(out, steps);
      benchmark::DoNotOptimize(out.data());
    }
  }
  CountBytes(state);
}

void Convert(benchmark::State& state, bool css) {
  CSyntaxparser engine;
  for (auto _ : state) {
    state.PauseTiming();
    RichTextDocument doc = Highlighted();
    state.ResumeTiming();
    benchmark::DoNotOptimize((css ? engine.CssOf(doc) : engine.HtmlOf(doc)).data());
  }
  CountBytes(state);
}

// The FONT (or CSS) conversion of a highlighted document by one route: through its RTF line
// by line (the reference), or straight from its text and formats (as ConvertFont takes it),
// the text wide or narrow.
void ConvertBy(benchmark::State& state, ConversionRoute route, bool narrow = false,
               HtmlDialect dialect = HtmlDialect::Font) {
  if (narrow && NarrowSource().empty()) return state.SkipWithError("the generated source does not fit a narrow text");
  CSyntaxparser engine;
  const RichTextDocument& doc = narrow ? HighlightedNarrow() : Highlighted();
  for (auto _ : state) {
    benchmark::DoNotOptimize(DocumentHtml(engine, doc, dialect, route).data());
  }
  CountBytes(state);
}

}  // namespace

int main(int argc, char** argv) {
  using benchmark::RegisterBenchmark;
  const auto ms = benchmark::kMillisecond;
  RegisterBenchmark("Stage/Decode", Decode)->Unit(ms);
  RegisterBenchmark("Stage/Scan", Scan)->Unit(ms);
  RegisterBenchmark("Stage/Highlight", [](benchmark::State& s) { Highlight(s, false, false); })->Unit(ms);
  RegisterBenchmark("Stage/Highlight+SQL", [](benchmark::State& s) { Highlight(s, true, false); })->Unit(ms);
  RegisterBenchmark("Stage/Highlight+Strings", [](benchmark::State& s) { Highlight(s, false, true); })->Unit(ms);
  RegisterBenchmark("Stage/HighlightNarrow", [](benchmark::State& s) { HighlightNarrow(s, false); })->Unit(ms);
  RegisterBenchmark("Stage/HighlightNarrowPieceCopies", [](benchmark::State& s) { HighlightNarrow(s, true); })->Unit(ms);
  RegisterBenchmark("Stage/WriteRtf", WriteRtf)->Unit(ms);
  RegisterBenchmark("Stage/LinesOnePass", LinesOnePass)->Unit(ms);
  RegisterBenchmark("Stage/LinesOrderedSteps", LinesOrdered)->Unit(ms);
  RegisterBenchmark("Stage/ConvertFont", [](benchmark::State& s) { Convert(s, false); })->Unit(ms);
  RegisterBenchmark("Stage/ConvertCss", [](benchmark::State& s) { Convert(s, true); })->Unit(ms);
  RegisterBenchmark("Stage/ConvertFontThroughRtf",
                    [](benchmark::State& s) { ConvertBy(s, ConversionRoute::ThroughRtf); })->Unit(ms);
  RegisterBenchmark("Stage/ConvertFontDirect",
                    [](benchmark::State& s) { ConvertBy(s, ConversionRoute::Direct); })->Unit(ms);
  RegisterBenchmark("Stage/ConvertFontDirectNarrow",
                    [](benchmark::State& s) { ConvertBy(s, ConversionRoute::Direct, true); })->Unit(ms);
  RegisterBenchmark("Stage/ConvertCssDirectNarrow", [](benchmark::State& s) {
    ConvertBy(s, ConversionRoute::Direct, true, HtmlDialect::Css);
  })->Unit(ms);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
