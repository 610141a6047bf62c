#include "tessaline/platform/huge_pages.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tessaline::platform {

bool AddHugePageTunable() {
  // Huge pages, and freed blocks kept for the next ones instead of being given back to the
  // system and faulted in afresh: the stages of a conversion free and allocate large buffers
  // one after the other.
  constexpr const char* kTunable =
      "glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=4294967295:"
      "glibc.malloc.trim_threshold=4294967295:glibc.malloc.arena_max=1";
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

void SkipPartialHugePage() {
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  if (tunables == nullptr || std::string_view(tunables).find("glibc.malloc.hugetlb=1") == std::string_view::npos) {
    return;
  }
  constexpr std::uintptr_t kHugePage = 2 << 20;
  // A block too large for any freed one comes from the top of the heap, where the next would.
  constexpr std::size_t kProbe = 64 << 10;
  void* probe = std::malloc(kProbe);
  if (probe == nullptr) return;
  const auto at = reinterpret_cast<std::uintptr_t>(probe);
  std::free(probe);  // back into the top: the pad below starts where it did
  // The pad reaches the first 2 MiB boundary at or past the heap's end, so the blocks after it
  // begin where the heap grows in whole huge pages.
  const auto end = reinterpret_cast<std::uintptr_t>(::sbrk(0));
  if (end == static_cast<std::uintptr_t>(-1) || end <= at || end - at > (64u << 20)) return;
  const std::uintptr_t boundary = (end + kHugePage - 1) & ~(kHugePage - 1);
  constexpr std::size_t kHeader = 64;  // room for the allocator's bookkeeping before the boundary
  if (boundary - at <= kHeader) return;
  static void* const pad = std::malloc(boundary - at - kHeader);
  (void)pad;
}

bool WorthHugePages(const std::string& input) {
  constexpr off_t kLarge = 256 << 10;
  struct stat info {};
  const bool from_stdin = input.empty() || input == "-";
  const int status = from_stdin ? ::fstat(STDIN_FILENO, &info) : ::stat(input.c_str(), &info);
  return status == 0 && S_ISREG(info.st_mode) && info.st_size >= kLarge;
}

}  // namespace tessaline::platform
