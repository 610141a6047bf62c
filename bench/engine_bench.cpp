// Throughput of the engine's main job, a highlighter followed by SourceToHTML: Visual Basic on
// 1 MB and 10 MB of generated source, every other language on 1 MB.
// Run: build/bench/engine_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "tessaline/csyntaxparser.h"
#include "source_generator.h"
#include "tessaline/text_encoding.h"

namespace {

using namespace tessaline::bench;
using tessaline::CSyntaxparser;
using Highlighter = void (CSyntaxparser::*)(tessaline::RichTextDocument&,
                                            tessaline::RichTextDocument&,
                                            std::optional<std::u32string_view>);

// One engine serves the whole loop, so its setup stays outside the timing. Generating the source
// also falls outside, because the caller passes it in finished.
void Run(benchmark::State& state, Highlighter highlighter, const std::u32string& source) {
  CSyntaxparser engine;
  // The default limit of 50001 tokens is too low for megabytes of source, and exceeding it ends a
  // highlight with TokenLimitError.
  engine.SetMaxTokens(100'000'000);
  engine.SetTextHighlighting(true);
  engine.SetSQLHighlighting(true);
  for (auto _ : state) {
    // SourceToHTML replaces the document's text with HTML, so each pass needs new documents. Their
    // construction and destruction count in the measured time.
    tessaline::RichTextDocument doc, scratch;
    (engine.*highlighter)(doc, scratch, source);
    engine.SourceToHTML(doc);
    benchmark::DoNotOptimize(doc.Text().data());
  }
  // Throughput counts UTF-8 input bytes, not characters or the HTML produced: an ä is one
  // character but two bytes.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(tessaline::EncodeUtf8(source).size()));
}

template <typename Block>
void Register(const char* name, Highlighter highlighter, Block block, std::size_t bytes) {
  // Each benchmark generates its own source the first time it runs.
  auto source = std::make_shared<std::u32string>();
  // The lambda copies the shared pointer, which keeps the string alive after Register returns and
  // lets repeated calls for one benchmark reuse the same text.
  benchmark::RegisterBenchmark(name, [=](benchmark::State& state) {
    if (source->empty()) *source = Generate(bytes, block);
    Run(state, highlighter, *source);
  })->Unit(benchmark::kMillisecond);
}

}  // namespace

// Registration must come before RunSpecifiedBenchmarks, which runs only what is registered by
// then. A benchmark left out by a filter never generates its source.
int main(int argc, char** argv) {
  constexpr std::size_t kMB = 1 << 20;
  Register("VisualBasic/1MB", &CSyntaxparser::SourceToVB, VisualBasic, kMB);
  Register("VisualBasic/10MB", &CSyntaxparser::SourceToVB, VisualBasic, 10 * kMB);
  Register("VBNet/1MB", &CSyntaxparser::SourceToVBNet, VisualBasic, kMB);
  Register("C/1MB", &CSyntaxparser::SourceToC, CFamily, kMB);
  Register("CSharp/1MB", &CSyntaxparser::SourceToCSharp, CFamily, kMB);
  Register("Java/1MB", &CSyntaxparser::SourceToJava, CFamily, kMB);
  Register("PHP/1MB", &CSyntaxparser::SourceToPHP, Php, kMB);
  Register("TSQL/1MB", &CSyntaxparser::SourceToTSQL, TSql, kMB);
  Register("Delphi/1MB", &CSyntaxparser::SourceToDelphi, Delphi, kMB);
  Register("Perl/1MB", &CSyntaxparser::SourceToPerl, Perl, kMB);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
