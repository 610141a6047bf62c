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
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The file a chain of symbolic links ends in.
std::filesystem::path FollowLinks(const std::filesystem::path& target) {
  std::error_code ec;
  std::filesystem::path path = target;
  for (int hops = 0; hops < 40 && std::filesystem::is_symlink(path, ec); ++hops) {
    const std::filesystem::path next = std::filesystem::read_symlink(path, ec);
    if (ec) break;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return path;
}

}  // namespace

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

void AtomicFileWriter::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) std::remove(temp_.c_str());
  temp_.clear();
}

bool AtomicFileWriter::Open(const std::filesystem::path& path, std::string& error) {
  Discard();
  failure_ = 0;
  written_ = sent_ = 0;
  target_ = FollowLinks(path);
  struct stat existing {};
  const bool exists = ::stat(target_.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) {
    error = std::strerror(EISDIR);
    return false;
  }
  in_place_ = exists && !S_ISREG(existing.st_mode);
  if (in_place_) {
    fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd_ < 0) {
      error = std::strerror(errno);
      return false;
    }
    return true;
  }
  const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
  std::string temp = (folder / ("." + target_.filename().string() + ".XXXXXX")).string();
  fd_ = ::mkstemp(temp.data());
  if (fd_ < 0) {
    error = std::strerror(errno);
    return false;
  }
  temp_ = std::move(temp);
  // mkstemp makes the file private; give it the mode a new file gets (or the old one's).
  mode_t mode;
  if (exists) {
    mode = existing.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd_, mode);
  return true;
}

void AtomicFileWriter::Write(std::string_view bytes) {
  if (fd_ < 0 || failure_ != 0) return;
  if (!WriteAll(fd_, bytes)) {
    failure_ = errno != 0 ? errno : EIO;
    return;
  }
  written_ += bytes.size();
  // A large file's pages go to the disk while the rest is still being made, so that the sync
  // at Commit waits for the last of them only. (Starting it is all this asks; a file system
  // that cannot is synced whole at Commit as before.)
  if (!in_place_ && written_ - sent_ >= kSendEvery) {
    ::sync_file_range(fd_, static_cast<off_t>(sent_), static_cast<off_t>(written_ - sent_), SYNC_FILE_RANGE_WRITE);
    sent_ = written_;
  }
}

bool AtomicFileWriter::Commit(std::string& error) {
  if (fd_ < 0) {
    error = std::strerror(EBADF);
    return false;
  }
  int reason = failure_;
  if (reason == 0 && !in_place_ && ::fsync(fd_) != 0) reason = errno;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && reason == 0) reason = errno;
  if (reason == 0 && !in_place_ && std::rename(temp_.c_str(), target_.c_str()) != 0) reason = errno;
  if (reason != 0) {
    error = std::strerror(reason);
    Discard();
    return false;
  }
  temp_.clear();
  return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string& error) {
  AtomicFileWriter writer;
  if (!writer.Open(path, error)) return false;
  writer.Write(bytes);
  return writer.Commit(error);
}

}  // namespace tessaline::platform
