// The window on a Visual Basic module of 1, 10 and 28 MB, under Qt's offscreen platform: the
// text put into the editor and shown (as opening a file does), and the highlight command
// (reading the editor, the engine, and rendering the coloured document back).
// Run: QT_QPA_PLATFORM=offscreen build/bench/window_bench [--benchmark_filter=/10/]
#include <benchmark/benchmark.h>

#include <algorithm>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QPlainTextEdit>

#include "gui/form1.h"
#include "source_generator.h"
#include "tessaline/platform/settings_store.h"

namespace {

QString Module(std::size_t megabytes) {
  return QString::fromStdString(tessaline::EncodeUtf8(
      tessaline::bench::Generate(megabytes << 20, tessaline::bench::VisualBasic)));
}

void BM_WindowOpen(benchmark::State& state) {
  const auto megabytes = static_cast<std::size_t>(state.range(0));
  const QString module = Module(megabytes);
  tessaline::platform::MemorySettings settings;
  tessaline::gui::Form1 window(settings);
  window.show();
  auto* editor = window.findChild<QPlainTextEdit*>(QStringLiteral("RichTextBox1"));
  for (auto _ : state) {
    state.PauseTiming();
    editor->clear();
    QApplication::processEvents();
    state.ResumeTiming();
    editor->setPlainText(module);
    QApplication::processEvents();  // the first layout and paint of the visible part
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (megabytes << 20)));
}

void BM_WindowHighlight(benchmark::State& state) {
  const auto megabytes = static_cast<std::size_t>(state.range(0));
  const QString module = Module(megabytes);
  tessaline::platform::MemorySettings settings;
  tessaline::gui::Form1 window(settings);
  window.show();
  auto* editor = window.findChild<QPlainTextEdit*>(QStringLiteral("RichTextBox1"));
  auto* command1 = window.findChild<QPushButton*>(QStringLiteral("Command1"));
  double longest_freeze_ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    editor->setPlainText(module);
    QApplication::processEvents();
    state.ResumeTiming();
    // A large text is coloured on a worker: the event loop keeps turning until it is shown.
    // The longest stretch between two turns is what the user sees as a freeze.
    QElapsedTimer turn;
    turn.start();
    command1->click();
    do {
      longest_freeze_ms = std::max(longest_freeze_ms, static_cast<double>(turn.restart()));
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (window.HighlightRunning());
    QApplication::processEvents();  // the first layout and paint of the visible part
    longest_freeze_ms = std::max(longest_freeze_ms, static_cast<double>(turn.elapsed()));
  }
  state.counters["longest_freeze_ms"] = longest_freeze_ms;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (megabytes << 20)));
}

BENCHMARK(BM_WindowOpen)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(10)->Arg(28)->Iterations(1);
BENCHMARK(BM_WindowHighlight)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(10)->Arg(28)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
