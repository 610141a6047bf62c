// The window program: the workbench window, the command line for runs that read the user's
// settings file (Qt reads it), and the code hosts' command lines (--hosts, --host, --vb6).
// `tessaline` starts it for those.
#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/tessaline_cli.h"
#include "cli/vb6_run.h"
#include "gui/workbench_app.h"
#include "core/workbench_settings.h"
#include "hosts/host_cli.h"
#include "hosts_vb6/vb6_host.h"
#include "ide_client/vb6_command.h"
#include "tessaline/platform/heap_reservation.h"
#include "tessaline/platform/ini_settings.h"
#include "tessaline/worker_pool.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (tessaline::cli::IsVb6Run(args)) {
    QCoreApplication app(argc, argv);
    const int status = tessaline::workbench::RunVb6Command({args.begin() + 1, args.end()}, std::cout, std::cerr);
    // Everything is said: end here, before QtDBus's thread meets the process's teardown (it
    // then warns about its own types on standard error, now and then).
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
  }
  if (tessaline::cli::IsWindowRun(args)) return tessaline::gui::RunWorkbench(argc, argv);
  namespace platform = tessaline::platform;
  std::optional<tessaline::WorkerPool> workers;  // for a large input
  if (const auto parsed = tessaline::cli::ParseCommandLine(args); parsed.error.empty()) {
    const tessaline::cli::Options& o = parsed.options;
    if (tessaline::cli::IsHostRun(o) && !o.help && !o.version && !o.list) {
      QCoreApplication app(argc, argv);  // the Visual Basic 6 session is asked over QtDBus
      const int status = tessaline::workbench::RunHostCommandLine(
          o, std::cout, std::cerr,
          [] { return tessaline::platform::OpenIniSettings(std::string(tessaline::workbench::kApplicationName)); },
          [] { return tessaline::workbench::FindVb6Session(); });
      // As for --vb6: end before QtDBus's thread meets the process's teardown.
      std::cout.flush();
      std::cerr.flush();
      std::fflush(nullptr);
      std::_Exit(status);
    }
    if (const auto size = platform::LargeInputSize(parsed.options.input)) {
      workers.emplace();
      platform::FaultInBackground(platform::ReserveHeapForInput(*size));
    } else if (platform::IsStreamedInput(parsed.options.input)) {
      platform::ReserveHeapForLargeStream();
      workers.emplace(tessaline::WorkerPool::Start::OnFirstUse);
    }
  }
  // Past a file-size limit a write should fail (and be reported, the old output kept), not
  // end the process half-way.
  std::signal(SIGXFSZ, SIG_IGN);
  std::ios::sync_with_stdio(false);
  return tessaline::cli::RunCli(args, std::cin, std::cout, std::cerr, workers ? &*workers : nullptr);
}
