#include "tessaline/platform/huge_pages.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace tessaline::platform {

bool AddHugePageTunable() {
  // Huge pages, and freed blocks kept for the next ones instead of being given back to the
  // system and faulted in afresh: the stages of a conversion free and allocate large buffers
  // one after the other.
  constexpr const char* kTunable =
      "glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=4294967295:"
      "glibc.malloc.trim_threshold=4294967295";
  if (std::getenv("TESSALINE_NO_HUGE_PAGES") != nullptr) return false;
  const char* current = std::getenv("GLIBC_TUNABLES");
  const std::string tunables = current ? current : "";
  if (tunables.find("glibc.malloc.hugetlb") != std::string::npos) return false;
  const std::string value = tunables.empty() ? kTunable : tunables + ":" + kTunable;
  return ::setenv("GLIBC_TUNABLES", value.c_str(), 1) == 0;
}

void RestartWithHugePageAllocator(char** argv) {
  if (!AddHugePageTunable()) return;
  ::execv("/proc/self/exe", argv);
  // Not restarted (no /proc, say): go on as we are, and do not try again in a child.
}

bool WorthHugePages(const std::string& input) {
  constexpr off_t kLarge = 256 << 10;
  struct stat info {};
  const bool from_stdin = input.empty() || input == "-";
  const int status = from_stdin ? ::fstat(STDIN_FILENO, &info) : ::stat(input.c_str(), &info);
  return status == 0 && S_ISREG(info.st_mode) && info.st_size >= kLarge;
}

}  // namespace tessaline::platform
