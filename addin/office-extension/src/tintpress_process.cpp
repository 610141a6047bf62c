#include "tintpress_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace tintpress::office {
namespace {

std::string Program() {
  if (const char* program = std::getenv("TINTPRESS_PROGRAM"); program != nullptr && *program != '\0') return program;
  const std::filesystem::path installed = std::filesystem::path(TINTPRESS_BIN_DIR) / "tintpress";
  std::error_code error;
  if (std::filesystem::exists(installed, error)) return installed.string();
  return "tintpress";
}

}  // namespace

void StartTintpress(const std::vector<std::string>& args, const std::string& input) {
  const std::string program = Program();
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);

  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("cannot start tintpress: ") + std::strerror(errno));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A session of its own: it outlives nothing of the office's and keeps no terminal.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = -1;
  const int failed = ::posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipe_fds[0]);
  if (failed != 0) {
    ::close(pipe_fds[1]);
    throw std::runtime_error("cannot start " + program + ": " + std::strerror(failed));
  }
  // The input goes in and the process is reaped on a thread of its own, so the office's
  // window never waits for a dialog to close.
  std::thread([pid, fd = pipe_fds[1], input] {
    std::size_t done = 0;
    while (done < input.size()) {
      const ssize_t n = ::write(fd, input.data() + done, input.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace tintpress::office
