/*
 * Turns a signal into a byte on a socket pair, which wakes the event loop and runs the callback
 * there.
 */
#include "end_signals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

namespace tessaline::connector {

namespace {

int g_signal_socket[2] = {-1, -1};  // written by the handler, read by the event loop

// Only async-signal-safe calls are allowed in a handler; write is one, while Qt calls and
// allocation are not.
void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(g_signal_socket[0], &byte, 1);
}

}  // namespace

EndSignals::EndSignals(std::function<void()> on_end) : on_end_(std::move(on_end)) {
  // Without the pair no handler is installed, so the signals keep their previous action.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signal_socket) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(g_signal_socket[1], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
    char byte;
    [[maybe_unused]] const ssize_t read = ::read(g_signal_socket[1], &byte, 1);
    if (on_end_) on_end_();
  });
  // Installed last, when the socket and its reader are ready.
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // System calls that can be restarted resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

EndSignals::~EndSignals() {
  // The default action returns first, so no later signal makes the handler write to a closed
  // descriptor.
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, SIG_DFL);
  // The notifier goes before the descriptor it watches is closed.
  notifier_.reset();
  for (int& fd : g_signal_socket) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

}  // namespace tessaline::connector
