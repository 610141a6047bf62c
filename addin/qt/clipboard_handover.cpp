#include "qt/clipboard_handover.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace tintpress {
namespace {

class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Close(); }
  int Get() const { return fd_; }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

std::runtime_error SystemError(const std::string& what) {
  return std::runtime_error(what + ": " + std::strerror(errno));
}

bool SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[512];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return text;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

// In the forked child, where only async-signal-safe calls may run: a new session (no
// terminal's hang-up reaches the owner), forked once more so that nobody has to wait for the
// owner, its text on standard input, its report on descriptor 3, nothing else open.
[[noreturn]] void StartOwner(const char* program, char* const argv[], int text_fd, int status_fd) {
  ::setsid();
  if (::fork() != 0) ::_exit(0);
  const int null = ::open("/dev/null", O_RDWR);
  if (::dup2(text_fd, 0) < 0 || ::dup2(status_fd, 3) < 0 || null < 0 || ::dup2(null, 1) < 0 ||
      ::dup2(null, 2) < 0) {
    ::_exit(127);
  }
  ::close_range(4, ~0U, 0);
  ::execv(program, argv);
  static const char kCannotStart[] = "error: the clipboard owner program cannot be started";
  static_cast<void>(::write(3, kCannotStart, sizeof kCannotStart - 1));
  ::_exit(127);
}

}  // namespace

bool HaveDisplay() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

void HandToClipboardOwner(std::string_view text, const std::filesystem::path& program) {
  if (!HaveDisplay()) throw std::runtime_error("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  int text_pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, text_pair) != 0) {
    throw SystemError("cannot hand the text over");
  }
  Descriptor text_out(text_pair[0]), text_in(text_pair[1]);
  int status_pipe[2];
  if (::pipe2(status_pipe, O_CLOEXEC) != 0) throw SystemError("cannot hand the text over");
  Descriptor status_in(status_pipe[0]), status_out(status_pipe[1]);

  // Everything the child needs is made before the fork.
  const std::string path = program.string();
  std::string argument(kOwnClipboardArgument);
  char* const argv[] = {const_cast<char*>(path.c_str()), argument.data(), nullptr};
  const pid_t child = ::fork();
  if (child < 0) throw SystemError("cannot start the clipboard owner");
  if (child == 0) StartOwner(path.c_str(), argv, text_in.Get(), status_out.Get());
  text_in.Close();
  status_out.Close();
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }

  const bool sent = SendAll(text_out.Get(), text);
  text_out.Close();
  const std::string report = ReadAll(status_in.Get());
  if (report == "ok") return;
  if (report.starts_with("error: ")) throw std::runtime_error(report.substr(7));
  throw std::runtime_error(sent ? "the clipboard owner could not take the clipboard (no display it can reach?)"
                                : "the clipboard owner did not take the text");
}

std::filesystem::path OwnerProgram() {
  constexpr const char* kName = "tintpress";
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&OwnerProgram), &info) != 0 && info.dli_fname != nullptr) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::canonical(info.dli_fname, ec);
    if (!ec) {
      for (const std::filesystem::path& candidate :
           {self.parent_path() / kName, self.parent_path().parent_path() / "bin" / kName}) {
        if (candidate != self && ::access(candidate.c_str(), X_OK) == 0) return candidate;
      }
    }
  }
  return std::filesystem::path(TINTPRESS_BIN_DIR) / kName;
}

}  // namespace tintpress
