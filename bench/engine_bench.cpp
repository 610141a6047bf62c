// Throughput of the engine's main job: SourceToVB followed by SourceToHTML on generated Visual
// Basic source of 1 MB and 10 MB. Run: build/bench/engine_bench
#include <benchmark/benchmark.h>

#include <string>

#include "tessaline/csyntaxparser.h"
#include "tessaline/text_encoding.h"

namespace {

// A module body with the usual mix: declarations, comments (one continued), literals with SQL,
// member calls, umlauts and a tab.
std::u32string GenerateVisualBasic(std::size_t bytes) {
  std::string out;
  out.reserve(bytes + 1024);
  for (int n = 0; out.size() < bytes; ++n) {
    const std::string i = std::to_string(n);
    out += "' Procedure " + i + ": liest die Datei und z\xC3\xA4hlt _\r\n";
    out += "'   continued comment line\r\n";
    out += "Private Function Count" + i + "(ByVal Path As String, Optional n As Long = 0) As Long\r\n";
    out += "    Dim rs As Object, s As String, d As Date\r\n";
    out += "\tSet rs = db.OpenRecordset(\"SELECT * FROM Items WHERE Id = " + i + "\")\r\n";
    out += "    Do While Not rs.EOF\r\n";
    out += "        If Len(s) > 0 Then n = n + 1: Debug.Print \"it's \" & s\r\n";
    out += "        rs.MoveNext\r\n";
    out += "    Loop\r\n";
    out += "    Count" + i + " = n ' done\r\n";
    out += "End Function\r\n\r\n";
  }
  return tessaline::U32(out);
}

void BM_SourceToVBThenHTML(benchmark::State& state) {
  const std::u32string source = GenerateVisualBasic(static_cast<std::size_t>(state.range(0)));
  tessaline::CSyntaxparser engine;
  engine.SetMaxTokens(100'000'000);
  engine.SetTextHighlighting(true);
  engine.SetSQLHighlighting(true);
  for (auto _ : state) {
    tessaline::RichTextDocument doc, scratch;
    engine.SourceToVB(doc, scratch, source);
    engine.SourceToHTML(doc);
    benchmark::DoNotOptimize(doc.Text().data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

BENCHMARK(BM_SourceToVBThenHTML)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
