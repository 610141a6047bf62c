// The window's highlight command on a 1 MB Visual Basic module, under Qt's offscreen platform:
// reading the editor, the engine, and rendering the coloured document back.
// Run: QT_QPA_PLATFORM=offscreen build/bench/window_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QTextEdit>

#include "gui/form1.h"
#include "source_generator.h"
#include "tessaline/platform/settings_store.h"

namespace {

void BM_WindowHighlight1MB(benchmark::State& state) {
  const QString module = QString::fromStdString(tessaline::EncodeUtf8(
      tessaline::bench::Generate(1 << 20, tessaline::bench::VisualBasic)));
  tessaline::platform::MemorySettings settings;
  tessaline::gui::Form1 window(settings);
  window.show();
  auto* editor = window.findChild<QTextEdit*>(QStringLiteral("RichTextBox1"));
  auto* command1 = window.findChild<QPushButton*>(QStringLiteral("Command1"));
  for (auto _ : state) {
    state.PauseTiming();
    editor->setPlainText(module);
    QApplication::processEvents();
    state.ResumeTiming();
    command1->click();
    QApplication::processEvents();  // the first layout and paint of the visible part
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (1 << 20));
}

BENCHMARK(BM_WindowHighlight1MB)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
