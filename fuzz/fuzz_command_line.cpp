// Any argument list (the input split at NUL bytes): parsing never fails other than with a
// usage error, and a run that reads standard input and writes standard output ends with 0, 1
// or 2: 2 with a usage message, 0 without a word on standard error, 1 naming what failed.
// Runs that would touch files (-o, an input path) are parsed only.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/tessaline_cli.h"

namespace cli = tessaline::cli;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The user's settings and data come from a folder of the fuzzer's own.
  char folder[] = "/tmp/tessaline-fuzz-cli-XXXXXX";
  if (::mkdtemp(folder) == nullptr) std::abort();
  ::setenv("XDG_CONFIG_HOME", folder, 1);
  ::setenv("XDG_DATA_HOME", folder, 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> args;
  for (std::size_t start = 0; args.size() < 24;) {
    const std::size_t end = input.find('\0', start);
    args.push_back(input.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  const cli::ParseResult parsed = cli::ParseCommandLine(args);
  if (!parsed.error.empty()) return 0;
  const cli::Options& o = parsed.options;
  if (!o.output.empty() || !(o.input.empty() || o.input == "-")) return 0;

  std::istringstream in("Dim a As String ' note\r\nx = \"SELECT * FROM t\"\r\nIf a Then b\r\n");
  std::ostringstream out, err;
  const int status = cli::RunCli(args, in, out, err);
  const std::string message = err.str();
  switch (status) {
    case cli::kExitOk:
      if (!message.empty()) std::abort();
      break;
    case cli::kExitFailure:
      if (!message.starts_with("tessaline: standard input: ")) std::abort();
      break;
    case cli::kExitUsage:
      if (!message.starts_with("tessaline: ") || message.find("--help") == std::string::npos ||
          !out.str().empty()) {
        std::abort();
      }
      break;
    default:
      std::abort();
  }
  return 0;
}
