#include "cli/interrupt_cleanup.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace tessaline::cli {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr std::size_t kMostPath = 4096;

// The handler may run on any thread at any moment, so it only reads a path prepared before:
// a new path is written into the buffer not in use, then published.
char paths[2][kMostPath];
std::atomic<const char*> armed{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free);

void OnTerminationSignal(int signal) {
  const int saved = errno;
  if (const char* path = armed.load()) ::unlink(path);
  errno = saved;
  // Ended as the signal ends a process: the parent sees the signal, not an exit status.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void InstallHandlers() {
  for (const int signal : kSignals) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    for (const int other : kSignals) sigaddset(&action.sa_mask, other);
    ::sigaction(signal, &action, nullptr);
  }
}

}  // namespace

void RemoveOnTerminationSignal(const char* path) {
  if (path == nullptr || std::strlen(path) >= kMostPath) {
    armed.store(nullptr);
    return;
  }
  static bool installed = false;
  if (!installed) {
    InstallHandlers();
    installed = true;
  }
  char* spare = armed.load() == paths[0] ? paths[1] : paths[0];
  std::memcpy(spare, path, std::strlen(path) + 1);
  armed.store(spare);
}

}  // namespace tessaline::cli
