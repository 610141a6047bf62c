// The window on a Visual Basic module of 1, 10 and 28 MB, under Qt's offscreen platform:
// - Open: a .bas file handed over as a second start does (read, shown, highlighted by its
//   extension); first_screen_ms is when the text is in the editor and painted.
// - Highlight: Command1 on the text in the editor, until the coloured text is shown.
// - Export: Command2 (the FONT fragment) on the highlighted text, until the HTML is shown.
// Each waits for its result and then lets the window idle for a second, so that work the view
// does afterwards (layout of what it shows) counts too. longest_freeze_ms is the longest
// stretch without an event-loop turn: what the user sees as a frozen window.
// Run: QT_QPA_PLATFORM=offscreen build/bench/window_bench [--benchmark_filter=/10/]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <limits>

#include "gui/form1.h"
#include "source_generator.h"
#include "tessaline/platform/settings_store.h"

namespace {

std::string Module(std::size_t megabytes) {
  return tessaline::EncodeUtf8(
      tessaline::bench::Generate(megabytes << 20, tessaline::bench::VisualBasic));
}

// Turns the event loop until `done` holds, then for `settle_ms` more; the longest turn (or
// the longest stretch between turns) goes into `longest_ms`.
void TurnUntil(const std::function<bool()>& done, double& longest_ms, int settle_ms = 1000) {
  QElapsedTimer turn;
  turn.start();
  while (!done()) {
    longest_ms = std::max(longest_ms, static_cast<double>(turn.restart()));
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  QElapsedTimer settle;
  settle.start();
  while (settle.elapsed() < settle_ms) {
    longest_ms = std::max(longest_ms, static_cast<double>(turn.restart()));
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  longest_ms = std::max(longest_ms, static_cast<double>(turn.elapsed()));
}

struct Window {
  tessaline::platform::MemorySettings settings;
  tessaline::gui::Form1 form{settings};
  QPlainTextEdit* editor = nullptr;
  Window() {
    form.resize(1000, 700);
    form.show();
    editor = form.findChild<QPlainTextEdit*>(QStringLiteral("RichTextBox1"));
    QApplication::processEvents();
  }
  void Click(const char* name) { form.findChild<QPushButton*>(QLatin1String(name))->click(); }
};

void BM_WindowOpen(benchmark::State& state) {
  const auto megabytes = static_cast<std::size_t>(state.range(0));
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("Module1.bas"));
  {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    const std::string bytes = Module(megabytes);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  double longest_freeze_ms = 0;
  double first_screen_ms = 0;
  Window w;  // Iterations(1): made once, outside the timing
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer turn;
    turn.start();
    w.form.OpenHandedOverFile(path);
    longest_freeze_ms = std::max(longest_freeze_ms, static_cast<double>(turn.elapsed()));
    TurnUntil([&] { return !w.editor->document()->isEmpty(); }, longest_freeze_ms, 0);
    QApplication::processEvents();  // the first paint
    first_screen_ms = static_cast<double>(clock.elapsed());
    TurnUntil([&] { return !w.form.HighlightRunning(); }, longest_freeze_ms);
  }
  state.counters["first_screen_ms"] = first_screen_ms;
  state.counters["longest_freeze_ms"] = longest_freeze_ms;
}

void BM_WindowHighlight(benchmark::State& state) {
  const auto megabytes = static_cast<std::size_t>(state.range(0));
  const QString module = QString::fromStdString(Module(megabytes));
  double longest_freeze_ms = 0;
  Window w;
  w.editor->setPlainText(module);
  QApplication::processEvents();
  for (auto _ : state) {
    QElapsedTimer turn;
    turn.start();
    w.Click("Command1");
    longest_freeze_ms = std::max(longest_freeze_ms, static_cast<double>(turn.elapsed()));
    TurnUntil([&] { return !w.form.HighlightRunning(); }, longest_freeze_ms);
  }
  state.counters["longest_freeze_ms"] = longest_freeze_ms;
}

// state.range(1) != 0: everything on the UI thread, as small texts are (the cost of the
// export's one-step undo, without the worker).
void BM_WindowExport(benchmark::State& state) {
  const auto megabytes = static_cast<std::size_t>(state.range(0));
  const QString module = QString::fromStdString(Module(megabytes));
  double longest_freeze_ms = 0;
  Window w;
  if (state.range(1) != 0) w.form.SetBackgroundHighlightSize(std::numeric_limits<std::size_t>::max());
  w.editor->setPlainText(module);
  w.Click("Command1");
  double ignored = 0;
  TurnUntil([&] { return !w.form.HighlightRunning(); }, ignored, 0);
  for (auto _ : state) {
    QElapsedTimer turn;
    turn.start();
    w.Click("Command2");
    longest_freeze_ms = std::max(longest_freeze_ms, static_cast<double>(turn.elapsed()));
    TurnUntil([&] { return !w.form.HighlightRunning(); }, longest_freeze_ms);
  }
  state.counters["longest_freeze_ms"] = longest_freeze_ms;
}

BENCHMARK(BM_WindowOpen)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(10)->Arg(28)->Iterations(1);
BENCHMARK(BM_WindowHighlight)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(10)->Arg(28)->Iterations(1);
BENCHMARK(BM_WindowExport)
    ->Unit(benchmark::kMillisecond)
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({28, 0})
    ->Args({1, 1})
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
