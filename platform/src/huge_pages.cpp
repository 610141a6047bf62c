#include "tessaline/platform/huge_pages.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace tessaline::platform {

void RestartWithHugePageAllocator(char** argv) {
  constexpr const char* kTunable = "glibc.malloc.hugetlb=1";
  if (std::getenv("TESSALINE_NO_HUGE_PAGES") != nullptr) return;
  const char* current = std::getenv("GLIBC_TUNABLES");
  const std::string tunables = current ? current : "";
  if (tunables.find("glibc.malloc.hugetlb") != std::string::npos) return;
  const std::string value = tunables.empty() ? kTunable : tunables + ":" + kTunable;
  if (::setenv("GLIBC_TUNABLES", value.c_str(), 1) != 0) return;
  ::execv("/proc/self/exe", argv);
  // Not restarted (no /proc, say): go on as we are, and do not try again in a child.
}

bool WorthHugePages(const std::string& input) {
  constexpr off_t kLarge = 4 << 20;
  struct stat info {};
  const bool from_stdin = input.empty() || input == "-";
  const int status = from_stdin ? ::fstat(STDIN_FILENO, &info) : ::stat(input.c_str(), &info);
  return status == 0 && S_ISREG(info.st_mode) && info.st_size >= kLarge;
}

}  // namespace tessaline::platform
