#include "tessaline/platform/read_whole.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "tessaline/platform/huge_pages.h"

namespace tessaline::platform {

namespace {

// The room a file of `size` bytes is given to grow into. Three samples (its start, middle and
// end) are read where they are; the densest of them, a quarter more and a little, stands for
// the whole file. A file that grows more than that is moved once, when it is decoded.
std::size_t GrowthRoom(int fd, std::size_t size, std::size_t tab_growth) {
  constexpr std::size_t kSample = 4096;
  constexpr std::size_t kSlack = 4096;  // and the few bytes a highlighter puts before the text
  if (size < 16 * kSample) return size / 4 + kSlack;
  char sample[kSample];
  std::size_t most = 0;
  for (const std::size_t at : {std::size_t{0}, (size - kSample) / 2, size - kSample}) {
    const ssize_t got = ::pread(fd, sample, kSample, static_cast<off_t>(at));
    if (got != static_cast<ssize_t>(kSample)) return size / 4 + kSlack;
    std::size_t growth = 0;
    for (std::size_t i = 0; i < kSample; ++i) {
      if (sample[i] == '\t') {
        growth += tab_growth;
      } else if (sample[i] == '\n') {
        growth += i == 0 || sample[i - 1] != '\r';
      } else if (sample[i] == '\r') {
        growth += i + 1 < kSample && sample[i + 1] != '\n';
      }
    }
    most = std::max(most, growth);
  }
  return size / kSample * most / 4 * 5 + size / 256 + kSlack;
}

}  // namespace

int ReadWhole(int fd, std::string& bytes, std::size_t tab_growth) {
  constexpr std::size_t kLarge = 256 << 10;
  struct stat info {};
  const bool sized = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  const auto size = sized ? static_cast<std::size_t>(info.st_size) : 0;
  // Room for the text to grow into (line ends made pairs, tabs expanded) is reserved, not
  // written: only what is read is.
  if (sized) bytes.reserve(size + GrowthRoom(fd, size, tab_growth));
  bytes.resize(sized ? size + 4096 : kLarge);
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      // More than it was thought to hold: large (the set-up happens once), and twice the room.
      ReserveHeapForLargeStream();
      bytes.resize(bytes.size() * 2);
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
  }
  bytes.resize(filled);  // the room stays
  return 0;
}

std::optional<std::string> ReadStandardInput() {
  std::string bytes;
  if (ReadWhole(STDIN_FILENO, bytes) != 0) return std::nullopt;
  return bytes;
}

}  // namespace tessaline::platform
