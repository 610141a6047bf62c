#pragma once
// Replaces a file only once the new content is complete: a temporary file beside it, synced
// (unless told otherwise), then renamed over it. A failure leaves the old file (or none) and no
// temporary file.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tessaline::platform {

// Writes a file in pieces and puts it in place at Commit. The file keeps its old mode, or gets
// the mode a new file gets (0666 less the umask). A symbolic link stays a link (the file it
// points to is replaced); a device or pipe (/dev/null, a FIFO) is written into, not replaced.
// A file that may not be written (no write permission for the caller, or none for anyone: as
// the shell and `cp` refuse it, even for root) and a path that cannot be followed (a loop of
// symbolic links) are refused at Open.
// Dropped without Commit, it removes its temporary file and leaves the old file as it was.
class AtomicFileWriter {
 public:
  // Told the temporary file's path just before the file is created, and nullptr once it is
  // gone again (renamed into place or removed). The path stays valid until the next call, so
  // that a signal handler can remove the file if the process is ended half-way.
  using TemporaryFileWatch = void (*)(const char* path);
  // Whether Commit waits until the content is on the disk before it renames. Either way a
  // failed or killed run leaves the old file whole. Unsynced, a power failure soon after the
  // run may lose the new content, and on a file system that does not write a renamed file's
  // data before the rename (ext4 and btrfs do) even leave it empty; a file that is simply made
  // again, as a converter's output, need not wait for the disk, as `cp` or a compiler does not
  // (waiting costs most when other programs keep the disk busy).
  enum class Durability { Synced, Unsynced };

  AtomicFileWriter() = default;
  explicit AtomicFileWriter(TemporaryFileWatch watch, Durability durability = Durability::Synced)
      : watch_(watch), synced_(durability == Durability::Synced) {}
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
  ~AtomicFileWriter();

  // False with `error` set when the file cannot be written at all (a folder, no such folder).
  bool Open(const std::filesystem::path& path, std::string& error);
  // A failed write is remembered and reported by Commit; later writes do nothing.
  void Write(std::string_view bytes);
  // Syncs (when Synced) and renames the temporary file over the target. False with `error` set when any
  // step, or an earlier Write, failed.
  bool Commit(std::string& error);

 private:
  void Discard();
  bool CreateTemporaryFile(const std::filesystem::path& folder, std::string& error);
  void Watch(const char* path) const {
    if (watch_ != nullptr) watch_(path);
  }

  // Written bytes are handed to the disk in steps of this many.
  static constexpr std::size_t kSendEvery = 1 << 20;

  int fd_ = -1;
  int failure_ = 0;  // errno of the first failed write
  std::size_t written_ = 0;
  std::size_t sent_ = 0;  // the bytes before this are on their way to the disk
  bool in_place_ = false;
  std::string temp_;
  std::filesystem::path target_;
  TemporaryFileWatch watch_ = nullptr;
  bool synced_ = true;
};

// The whole file at once; false with `error` set when it could not be written.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string& error);

}  // namespace tessaline::platform
