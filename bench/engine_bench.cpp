// Throughput of the engine's main job, a highlighter followed by SourceToHTML: Visual Basic on
// 1 MB and 10 MB of generated source, every other language on 1 MB.
// Run: build/bench/engine_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "tessaline/csyntaxparser.h"
#include "tessaline/text_encoding.h"

namespace {

using tessaline::CSyntaxparser;
using Highlighter = void (CSyntaxparser::*)(tessaline::RichTextDocument&,
                                            tessaline::RichTextDocument&,
                                            std::optional<std::u32string_view>);

// Repeats a block of typical code, numbered so that no two blocks are the same, up to `bytes`.
template <typename Block>
std::u32string Generate(std::size_t bytes, Block block) {
  std::string out;
  out.reserve(bytes + 1024);
  for (int n = 0; out.size() < bytes; ++n) out += block(std::to_string(n));
  out.resize(bytes);
  out = out.substr(0, out.rfind('\n') + 1);
  return tessaline::U32(out);
}

std::string VisualBasic(const std::string& i) {
  return "' Procedure " + i + ": liest die Datei und z\xC3\xA4hlt _\r\n"
         "'   continued comment line\r\n"
         "Private Function Count" + i + "(ByVal Path As String, Optional n As Long = 0) As Long\r\n"
         "    Dim rs As Object, s As String, d As Date\r\n"
         "\tSet rs = db.OpenRecordset(\"SELECT * FROM Items WHERE Id = " + i + "\")\r\n"
         "    Do While Not rs.EOF\r\n"
         "        If Len(s) > 0 Then n = n + 1: Debug.Print \"it's \" & s\r\n"
         "        rs.MoveNext\r\n"
         "    Loop\r\n"
         "    Count" + i + " = n ' done\r\n"
         "End Function\r\n\r\n";
}

std::string CFamily(const std::string& i) {
  return "/* Block " + i + ": sums the values,\r\n   one per line. */\r\n"
         "#include <stdio.h>\r\n"
         "static int sum" + i + "(const int *v, int n) { // the total\r\n"
         "    int total = 0;\r\n"
         "    for (int k = 0; k < n; k++) total += v[k];\r\n"
         "    printf(\"sum %d: \\\"%s\\\"\\n\", total, \"x\");\r\n"
         "    return this.total + '\\'' ;\r\n"
         "}\r\n\r\n";
}

std::string Php(const std::string& i) {
  return "<?php\r\n# block " + i + "\r\n"
         "function greet" + i + "($who) {\r\n"
         "    $url = \"http://example.invalid/\" . $who; // greet\r\n"
         "    echo \"Hello, \" . $this->name;\r\n"
         "    return isset($who) ? 'yes' : 'no';\r\n"
         "}\r\n?>\r\n";
}

std::string TSql(const std::string& i) {
  return "-- report " + i + "\r\n"
         "SELECT c.Name, COUNT(*) AS Orders /* all\r\n   of them */\r\n"
         "FROM Customers c JOIN Orders o ON o.CustomerId = c.Id\r\n"
         "WHERE o.Date >= '2024-01-01' AND a-b > 0 -- inclusive\r\n"
         "GROUP BY c.Name;\r\n\r\n";
}

std::string Delphi(const std::string& i) {
  return "{ Unit " + i + ": counts lines\r\n  over two lines }\r\n"
         "procedure Count" + i + "(const Path: string; var n: Integer);\r\n"
         "var s: string; // a line\r\n"
         "begin\r\n"
         "  n := 0; { inline } s := 'it''s {not} a comment';\r\n"
         "  while not Eof(f) do begin ReadLn(f, s); Inc(n); end;\r\n"
         "end;\r\n\r\n";
}

std::string Perl(const std::string& i) {
  return "# block " + i + "\r\n"
         "sub count" + i + " {\r\n"
         "    my ($path) = @_; my $n = $#lines;\r\n"
         "    open(my $fh, '<', $path) or die \"cannot open \\\"$path\\\"\";\r\n"
         "    while (my $line = <$fh>) { chomp $line; $n++ if length $line; }\r\n"
         "    return $n; # done\r\n"
         "}\r\n\r\n";
}

void Run(benchmark::State& state, Highlighter highlighter, const std::u32string& source) {
  CSyntaxparser engine;
  engine.SetMaxTokens(100'000'000);
  engine.SetTextHighlighting(true);
  engine.SetSQLHighlighting(true);
  for (auto _ : state) {
    tessaline::RichTextDocument doc, scratch;
    (engine.*highlighter)(doc, scratch, source);
    engine.SourceToHTML(doc);
    benchmark::DoNotOptimize(doc.Text().data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(tessaline::EncodeUtf8(source).size()));
}

template <typename Block>
void Register(const char* name, Highlighter highlighter, Block block, std::size_t bytes) {
  // Each benchmark generates its own source the first time it runs.
  auto source = std::make_shared<std::u32string>();
  benchmark::RegisterBenchmark(name, [=](benchmark::State& state) {
    if (source->empty()) *source = Generate(bytes, block);
    Run(state, highlighter, *source);
  })->Unit(benchmark::kMillisecond);
}

}  // namespace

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
