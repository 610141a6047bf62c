// `tessaline`: the command line without Qt. The window, runs that read the user's settings
// file (Qt's INI format) and runs that read a running code host are handed to the window
// program, runs on an office file (`--host FILE`) to the office-file program.
#include <csignal>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/office_file_run.h"
#include "cli/tessaline_cli.h"
#include "cli/vb6_run.h"
#include "cli/window_program.h"
#include "tessaline/platform/heap_reservation.h"
#include "tessaline/platform/settings_store.h"
#include "tessaline/platform/threads_apart.h"
#include "tessaline/worker_pool.h"

int main(int argc, char** argv) {
  namespace cli = tessaline::cli;
  namespace platform = tessaline::platform;
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  // An office file's VBA project is read by a program of its own (it needs libgsf and GLib).
  if (cli::IsOfficeFileRun(args)) {
    return cli::StartHelperProgram(cli::kOfficeFileProgram, argv, std::cerr);
  }
  if (cli::IsVb6Run(args)) return cli::StartWindowProgram(argv, std::cerr);
  const bool window = cli::IsWindowRun(args);
  const auto parsed = cli::ParseCommandLine(args);
  const bool well_formed = !window && parsed.error.empty();
  const cli::Options& o = parsed.options;
  // The code hosts are reached through the office's and the session bus's libraries, which
  // this program does not load.
  const bool host_run = well_formed && cli::IsHostRun(o) && !o.help && !o.version && !o.list;
  if (window || host_run || (well_formed && cli::ReadsUserSettingsFile(o))) {
    return cli::StartWindowProgram(argv, std::cerr);
  }
  // What the process is set up with for a large input: its heap, and its threads' cores.
  struct FaultAhead {
    platform::HeapStretch stretch;
    tessaline::WorkerPool* workers = nullptr;
  } ahead;  // outlives the workers, whose first may fault it in
  std::optional<tessaline::WorkerPool> workers;
  if (well_formed) {
    if (const auto size = platform::LargeInputSize(parsed.options.input)) {
      // The helpers map their stacks before the heap's memory is faulted in, which holds the
      // memory map while they do.
      workers.emplace();
      ahead.stretch = platform::ReserveHeapForInput(*size);
      if (workers->Helpers() > 0) {
        // The stages' parts on cores of their own.
        platform::KeepThreadsApart(workers->NativeHandles());
        // While this thread reads the input, the first helper faults in what the stages write
        // first, until the stages want it: what is left, they fault in as they write it.
        // (More helpers, each faulting a part, took longer: their page faults, and this
        // thread's as it reads, then wait for each other.)
        ahead.workers = &*workers;
        workers->StartInBackground(
            [](void* argument) {
              const FaultAhead& fault = *static_cast<FaultAhead*>(argument);
              platform::FaultIn(fault.stretch, [&fault] { return fault.workers->BackgroundMayGoOn(); });
            },
            &ahead);
      }
    } else if (platform::IsStreamedInput(parsed.options.input)) {
      // A pipe's input may be large: the heap is set up for the largest (which costs nothing
      // until it is written), and the helpers start only if the work turns out large enough
      // to share.
      platform::ReserveHeapForLargeStream();
      workers.emplace(tessaline::WorkerPool::Start::OnFirstUse);
    }
  }
  // Past a file-size limit a write should fail (and be reported, the old output kept), not
  // end the process half-way.
  std::signal(SIGXFSZ, SIG_IGN);
  std::ios::sync_with_stdio(false);
  // There is no settings file (or it is not read): the defaults apply.
  const int status = cli::RunCli(args, std::cin, std::cout, std::cerr,
                                 []() -> std::unique_ptr<platform::SettingsStore> {
                                   return std::make_unique<platform::MemorySettings>();
                                 },
                                 workers ? &*workers : nullptr);
  return status;
}
