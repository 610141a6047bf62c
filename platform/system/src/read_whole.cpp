#include "tessaline/platform/read_whole.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tessaline::platform {

int ReadWhole(int fd, std::string& bytes, std::optional<std::size_t> room, std::uintmax_t limit) {
  constexpr std::size_t kLarge = 256 << 10;
  struct stat info {};
  const bool sized = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (sized && static_cast<std::uintmax_t>(info.st_size) > limit) return EFBIG;
  const auto size = sized ? static_cast<std::size_t>(info.st_size) : 0;
  // Room for the text to grow into (line ends made pairs, tabs expanded) is reserved, not
  // written: only what is read is.
  if (sized) bytes.reserve(size + room.value_or(size / 4 + 4096));
  bytes.resize(sized ? size + 4096 : kLarge);
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      // More than it was thought to hold: twice the room (no more than one byte past the
      // limit, which tells that there is more).
      const std::size_t twice = bytes.size() * 2;
      bytes.resize(limit < twice ? static_cast<std::size_t>(limit) + 1 : twice);
    }
    const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      bytes.clear();
      return error;
    }
    filled += static_cast<std::size_t>(n);
    if (filled > limit) {
      bytes.clear();
      return EFBIG;
    }
  }
  bytes.resize(filled);  // the room stays
  return 0;
}

}  // namespace tessaline::platform
