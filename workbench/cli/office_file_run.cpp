/*
 * Tells from the raw arguments whether --host names an office file rather than a running program.
 * IsOfficeFileRun finds the host and IsOfficeFileHost judges it.
 */
#include "cli/office_file_run.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

namespace tessaline::cli {
namespace {

constexpr std::array<std::string_view, 3> kRunningHosts = {"excel", "word", "vb6"};
constexpr std::array<std::string_view, 13> kOfficeExtensions = {
    ".xlsm", ".xlam", ".xlsb", ".xltm", ".xls", ".xla", ".docm",
    ".dotm", ".doc",  ".dot",  ".pptm", ".ppt", ".bin"};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

bool IsOfficeFileHost(std::string_view host) {
  // Compared exactly, so "Excel" goes on to the file checks.
  if (host.empty() || std::ranges::find(kRunningHosts, host) != kRunningHosts.end()) return false;
  std::error_code ec;
  // With `ec` a failed lookup does not throw; the extension then decides, so a missing "a.XLSM"
  // still counts as a file.
  if (std::filesystem::exists(std::filesystem::path(host), ec)) return true;
  const std::string extension = Lower(std::filesystem::path(host).extension().string());
  return std::ranges::find(kOfficeExtensions, extension) != kOfficeExtensions.end();
}

bool IsOfficeFileRun(const std::vector<std::string_view>& args) {
  for (std::size_t k = 0; k < args.size(); ++k) {
    if (args[k] == "--") return false;
    // The first --host decides; later ones are not looked at.
    if (args[k] == "--host") return k + 1 < args.size() && IsOfficeFileHost(args[k + 1]);
    if (args[k].starts_with("--host=")) return IsOfficeFileHost(args[k].substr(7));
  }
  return false;
}

}  // namespace tessaline::cli
