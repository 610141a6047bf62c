// The command line with the user's settings file read through Qt's INI reader; kept apart so
// that the Qt-free command-line program does not link it.
#include <memory>
#include <string>

#include "cli/tessaline_cli.h"
#include "core/workbench_settings.h"
#include "tessaline/platform/ini_settings.h"

namespace tessaline::cli {

int RunCli(const std::vector<std::string_view>& args, std::istream& in, std::ostream& out,
           std::ostream& err, WorkerPool* workers) {
  return RunCli(
      args, in, out, err,
      [] { return platform::OpenIniSettings(std::string(workbench::kApplicationName)); }, workers);
}

}  // namespace tessaline::cli
