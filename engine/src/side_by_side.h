#pragma once
// Two pieces of work at once: the second on the process's helper thread (or on a thread of its
// own while the helper works for someone else), the first on the caller's.

#include <atomic>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>

#include "tessaline/helper_thread.h"

namespace tessaline {

// Runs `first` here while `second` runs on another thread, and returns once both have ended.
// An exception of `first` is thrown on; one of `second` is handed back. When no thread can be
// started, both run here, one after the other. A `quick_pass` (a pass over the text that
// takes a fraction of a millisecond a megabyte) takes the helper only when it is free: it does
// not stop the helper's work in the background, nor start a thread of its own, but runs both
// here.
template <class First, class Second>
std::exception_ptr RunSideBySide(First first, Second second, bool quick_pass = false) {
  std::exception_ptr second_failure;
  auto guarded = [&] {
    try {
      second();
    } catch (...) {
      second_failure = std::current_exception();
    }
  };
  // `first` here, then waits for `second`, also when `first` fails.
  const auto first_then = [&](auto&& wait_for_second) {
    try {
      first();
    } catch (...) {
      wait_for_second();
      throw;
    }
    wait_for_second();
    return second_failure;
  };
  if (HelperThread* helper = HelperThread::Shared()) {
    using Guarded = decltype(guarded);
    const HelperThread::Task task = [](void* guarded_task) { (*static_cast<Guarded*>(guarded_task))(); };
    if (quick_pass ? helper->TryStartIfFree(task, static_cast<void*>(&guarded))
                   : helper->TryStart(task, static_cast<void*>(&guarded))) {
      return first_then([helper] { helper->Wait(); });
    }
  }
  if (quick_pass) {
    first();
    guarded();
    return second_failure;
  }
  std::thread thread;
  try {
    thread = std::thread(guarded);
  } catch (const std::system_error&) {
    first();
    guarded();
    return second_failure;
  }
  return first_then([&thread] { thread.join(); });
}

// Runs `work(part, worker)` once for every part in [0, parts), here (worker 0) and on one more
// thread (worker 1): each takes the next part nobody has taken, so a core that is slower or
// busy with something else takes fewer parts (two fixed halves wait for the slower core). The
// first failure stops the taking and is thrown on once both have ended. `quick_pass`: as for
// RunSideBySide.
template <class Work>
void RunPartsSideBySide(std::size_t parts, Work work, bool quick_pass = false) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  const auto take = [&](int worker) {
    for (std::size_t part = next++; part < parts && !failed; part = next++) {
      try {
        work(part, worker);
      } catch (...) {
        failed = true;
        throw;
      }
    }
  };
  if (parts <= 1) {
    if (parts == 1) work(std::size_t{0}, 0);
    return;
  }
  const std::exception_ptr failure = RunSideBySide([&] { take(0); }, [&] { take(1); }, quick_pass);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace tessaline
