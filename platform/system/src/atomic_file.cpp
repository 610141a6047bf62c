#include "tessaline/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdint>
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

// Whether an existing regular file may be replaced: 0, or the errno that refuses it. Root may
// write anything, but a file that grants no one write permission was protected on purpose, as
// the shell's > and `cp` respect.
int MayReplace(const std::filesystem::path& file, const struct stat& info) {
  if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) return errno;
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
  return 0;
}

// Six characters for a temporary file's name that no other writer is likely to pick.
std::string RandomSuffix() {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[6] = {};
  if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
    auto seed = static_cast<std::uint64_t>(::getpid()) << 32 ^
                static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (unsigned char& r : random) r = static_cast<unsigned char>(seed >>= 6);
  }
  std::string suffix;
  for (const unsigned char r : random) suffix += kAlphabet[r % (sizeof kAlphabet - 1)];
  return suffix;
}

}  // namespace

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

void AtomicFileWriter::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) {
    std::remove(temp_.c_str());
    Watch(nullptr);
  }
  temp_.clear();
}

// The temporary file is named (and the watch told) before it is created, so that there is no
// moment in which it exists unwatched.
bool AtomicFileWriter::CreateTemporaryFile(const std::filesystem::path& folder, std::string& error) {
  const std::string stem = (folder / ("." + target_.filename().string() + ".")).string();
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_ = stem + RandomSuffix();
    Watch(temp_.c_str());
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd_ >= 0) return true;
    const int reason = errno;
    temp_.clear();
    Watch(nullptr);
    if (reason != EEXIST) {
      error = std::strerror(reason);
      return false;
    }
  }
  error = std::strerror(EEXIST);
  return false;
}

bool AtomicFileWriter::Open(const std::filesystem::path& path, std::string& error) {
  Discard();
  failure_ = 0;
  written_ = sent_ = 0;
  target_ = FollowLinks(path);
  struct stat existing {};
  const bool exists = ::stat(target_.c_str(), &existing) == 0;
  // Anything but a missing file (a loop of links, a path through a file) is no place to write.
  if (!exists && errno != ENOENT) {
    error = std::strerror(errno);
    return false;
  }
  if (exists && S_ISDIR(existing.st_mode)) {
    error = std::strerror(EISDIR);
    return false;
  }
  if (exists && S_ISREG(existing.st_mode)) {
    if (const int refused = MayReplace(target_, existing); refused != 0) {
      error = std::strerror(refused);
      return false;
    }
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
  if (!CreateTemporaryFile(folder, error)) return false;
  // The file is made private; give it the mode a new file gets (or the old one's).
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
  if (synced_ && !in_place_ && written_ - sent_ >= kSendEvery) {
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
  if (reason == 0 && synced_ && !in_place_ && ::fsync(fd_) != 0) reason = errno;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && reason == 0) reason = errno;
  if (reason == 0 && !in_place_ && std::rename(temp_.c_str(), target_.c_str()) != 0) reason = errno;
  if (reason != 0) {
    error = std::strerror(reason);
    Discard();
    return false;
  }
  if (!temp_.empty()) Watch(nullptr);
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
