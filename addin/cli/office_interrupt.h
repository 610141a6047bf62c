#pragma once
// While an InterruptGuard lives, SIGINT, SIGTERM and SIGHUP end the headless office of the run
// with the program: the office runs in a process group of its own, so the terminal's Ctrl-C
// does not reach it.

#include <signal.h>

#include "tessaline/office/headless_office.h"

namespace tintpress::cli {

class InterruptGuard {
 public:
  explicit InterruptGuard(const tessaline::office::HeadlessOffice& headless);
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;
  ~InterruptGuard();

 private:
  static constexpr int kSignals[3] = {SIGINT, SIGTERM, SIGHUP};
  struct sigaction old_[3] {};
};

}  // namespace tintpress::cli
