#include "cli/office_interrupt.h"

#include <unistd.h>

#include <csignal>

namespace tintpress::cli {

namespace {

// The process group of the office to end; -1 when no guard is up.
volatile std::sig_atomic_t interrupted_office = -1;

extern "C" void EndOfficeAndExit(int signal_number) {
  if (interrupted_office > 0) kill(-static_cast<pid_t>(interrupted_office), SIGKILL);
  _exit(128 + signal_number);
}

}  // namespace

InterruptGuard::InterruptGuard(const tessaline::office::HeadlessOffice& headless) {
  interrupted_office = headless.ProcessGroup();
  struct sigaction action {};
  action.sa_handler = EndOfficeAndExit;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &action, &old_[i]);
}

InterruptGuard::~InterruptGuard() {
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &old_[i], nullptr);
  interrupted_office = -1;
}

}  // namespace tintpress::cli
