#pragma once
// Two pieces of work at once: the second on a thread of its own, the first on the caller's.

#include <exception>
#include <system_error>
#include <thread>

namespace tessaline {

// Runs `first` here while `second` runs on another thread, and returns once both have ended.
// An exception of `first` is thrown on; one of `second` is handed back. When no thread can be
// started, both run here, one after the other.
template <class First, class Second>
std::exception_ptr RunSideBySide(First first, Second second) {
  std::exception_ptr second_failure;
  const auto guarded = [&] {
    try {
      second();
    } catch (...) {
      second_failure = std::current_exception();
    }
  };
  std::thread thread;
  try {
    thread = std::thread(guarded);
  } catch (const std::system_error&) {
    first();
    guarded();
    return second_failure;
  }
  try {
    first();
  } catch (...) {
    thread.join();
    throw;
  }
  thread.join();
  return second_failure;
}

}  // namespace tessaline
