#include "tessaline/platform/standard_input.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "tessaline/platform/huge_pages.h"

namespace tessaline::platform {

std::optional<std::string> ReadStandardInput() {
  constexpr std::size_t kLarge = 256 << 10;
  std::string bytes;
  struct stat info {};
  // A file's size is known: room for all of it at once (its heap was set up before).
  const bool sized = ::fstat(STDIN_FILENO, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
  bytes.resize(sized ? static_cast<std::size_t>(info.st_size) + 1 : kLarge);
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      // More than it was thought to hold: large (the set-up happens once), and twice the room.
      ReserveHeapForLargeStream();
      bytes.resize(bytes.size() * 2);
    }
    const ssize_t n = ::read(STDIN_FILENO, bytes.data() + filled, bytes.size() - filled);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    filled += static_cast<std::size_t>(n);
  }
  bytes.resize(filled);
  return bytes;
}

}  // namespace tessaline::platform
