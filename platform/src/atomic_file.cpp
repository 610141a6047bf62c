/*
 * Gives a regular file new content in one step, so that a reader finds the old bytes or the new
 * ones. WriteFileAtomically follows links to the real target, then lets WriteInPlace handle a
 * device or pipe, or fills a temporary file through WriteAll, syncs it and renames it. Failures
 * travel in errno, which becomes the caller's text before clean-up can change it.
 */
#include "tessaline/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tessaline::platform {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // One call may take only part: if 4 of 10 bytes went out, the next asks for 6 from offset 4.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A device or a pipe (/dev/null, /dev/stdout, a FIFO) is written into, never replaced.
bool WriteInPlace(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0 || !WriteAll(fd, bytes)) {
    error = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  if (::close(fd) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string& error) {
  // A symbolic link stays a link: the file it points to is replaced.
  std::error_code ec;
  std::filesystem::path path = target;
  // The limit of 40 ends a circle of links.
  for (int hops = 0; hops < 40 && std::filesystem::is_symlink(path, ec); ++hops) {
    const std::filesystem::path next = std::filesystem::read_symlink(path, ec);
    if (ec) break;
    // A relative link counts from its own folder: /a/b pointing to c gives /a/c.
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  struct stat existing {};
  const bool exists = ::stat(path.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) {
    error = std::strerror(EISDIR);
    return false;
  }
  if (exists && !S_ISREG(existing.st_mode)) return WriteInPlace(path, bytes, error);

  // Same folder as the target, since rename cannot cross file systems.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  std::string temp = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  const auto fail = [&] {
    error = std::strerror(errno);
    std::remove(temp.c_str());
    return false;
  };
  // mkstemp makes the file private; give it the mode a new file gets (or the old one's).
  mode_t mode;
  if (exists) {
    mode = existing.st_mode & 07777;
  } else {
    // The mask can only be read by setting it, so it is put back at once; 022 gives mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
  if (!WriteAll(fd, bytes)) {
    // close may overwrite errno, which fail still has to report.
    const int reason = errno;
    ::close(fd);
    errno = reason;
    return fail();
  }
  if (::fsync(fd) != 0) {
    const int reason = errno;
    ::close(fd);
    errno = reason;
    return fail();
  }
  if (::close(fd) != 0 || std::rename(temp.c_str(), path.c_str()) != 0) return fail();
  return true;
}

}  // namespace tessaline::platform
