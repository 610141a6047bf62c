// The checks of a settings file before it is read, free of Qt so that the command line makes
// them without loading it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "tessaline/platform/settings_store.h"

namespace tessaline::platform {
namespace {

// Far more than any settings file holds; what is larger is no settings file.
constexpr off_t kMostBytes = off_t{16} << 20;

bool IsBinaryByte(unsigned char c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f'; }

std::string CannotRead(int error) { return std::string("cannot be read: ") + std::strerror(error); }

}  // namespace

std::string SettingsFileProblem(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return errno == ENOENT ? std::string() : CannotRead(errno);
  if (S_ISDIR(info.st_mode)) return "is a folder";
  if (!S_ISREG(info.st_mode)) return "is not a regular file";
  if (info.st_size > kMostBytes) return "is too large for a settings file (" + std::to_string(info.st_size) + " bytes)";
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return CannotRead(errno);
  std::string problem;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      problem = CannotRead(errno);
      break;
    }
    bool binary = false;
    for (ssize_t i = 0; i < n && !binary; ++i) binary = IsBinaryByte(static_cast<unsigned char>(buffer[i]));
    if (binary) {
      problem = "holds binary data, not settings";
      break;
    }
  }
  ::close(fd);
  return problem;
}

}  // namespace tessaline::platform
