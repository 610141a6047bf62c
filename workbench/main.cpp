// `tessaline`: the command line without Qt. The window, runs that read the user's settings
// file (Qt's INI format) and runs that read a running code host are handed to the window
// program, runs on an office file (`--host FILE`) to the office-file program.
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/office_file_run.h"
#include "cli/tessaline_cli.h"
#include "cli/vb6_run.h"
#include "cli/window_program.h"
#include "tessaline/helper_thread.h"
#include "tessaline/platform/heap_reservation.h"
#include "tessaline/platform/settings_store.h"
#include "tessaline/platform/threads_apart.h"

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
  if (well_formed) {
    if (const auto size = platform::LargeInputSize(parsed.options.input)) {
      // The stages' helper threads map their stacks before the heap's memory is faulted in,
      // which holds the memory map while they do.
      const auto team = tessaline::HelperThread::Team();
      static platform::HeapStretch ahead;
      ahead = platform::ReserveHeapForInput(*size);
      if (!team.empty()) {
        // The stages' parts on cores of their own.
        std::array<std::thread::native_handle_type, tessaline::HelperThread::kMostHelpers> handles{};
        for (std::size_t k = 0; k < team.size(); ++k) handles[k] = team[k]->NativeHandle();
        platform::KeepThreadsApart(std::span(handles.data(), team.size()));
        // While this thread reads the input, the first helper faults in what the stages write
        // first (a thread of its own for that cost the reading a third of a millisecond to
        // start), until the stages want it: what is left, they fault in as they write it.
        // (More helpers, each faulting a part, took longer: their page faults, and this
        // thread's as it reads, then wait for each other.)
        tessaline::HelperThread* helper = team.front();
        helper->StartInBackground(
            [](void* stretch) {
              platform::FaultIn(*static_cast<platform::HeapStretch*>(stretch),
                                [] { return tessaline::HelperThread::Shared()->BackgroundMayGoOn(); });
            },
            &ahead);
      }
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
                                 });
#if defined(__SANITIZE_ADDRESS__)
  return status;  // the leak check runs as the process ends
#else
  // Everything is written (an -o file is in place) and the process's memory goes back whole:
  // the destructors of what outlives main need not run (their code, met for the first time,
  // cost a fifth of a millisecond).
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(status);
#endif
}
