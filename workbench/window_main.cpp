// The window program: the workbench window, the command line for runs that read the user's
// settings file (Qt reads it), and the code hosts' command line. `tessaline` starts it for
// those.
#include <csignal>
#include <iostream>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/tessaline_cli.h"
#include "gui/workbench_app.h"
#include "hosts/host_cli.h"
#include "tessaline/platform/settings_store.h"
#include "core/workbench_settings.h"
#include "tessaline/platform/heap_reservation.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (tessaline::cli::IsWindowRun(args)) return tessaline::gui::RunWorkbench(argc, argv);
  if (const auto parsed = tessaline::cli::ParseCommandLine(args); parsed.error.empty()) {
    const tessaline::cli::Options& o = parsed.options;
    if (tessaline::cli::IsHostRun(o) && !o.help && !o.version && !o.list) {
      return tessaline::workbench::RunHostCommandLine(o, std::cout, std::cerr, [] {
        return tessaline::platform::OpenIniSettings(std::string(tessaline::workbench::kApplicationName));
      });
    }
    if (const auto size = tessaline::platform::LargeInputSize(parsed.options.input)) {
      tessaline::platform::FaultInBackground(tessaline::platform::ReserveHeapForInput(*size));
    }
  }
  // Past a file-size limit a write should fail (and be reported, the old output kept), not
  // end the process half-way.
  std::signal(SIGXFSZ, SIG_IGN);
  std::ios::sync_with_stdio(false);
  return tessaline::cli::RunCli(args, std::cin, std::cout, std::cerr);
}
