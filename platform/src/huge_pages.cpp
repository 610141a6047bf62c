#include "tessaline/platform/huge_pages.h"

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

}  // namespace tessaline::platform
