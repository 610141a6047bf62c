#include "helper_thread.h"

namespace tessaline {

HelperThread::HelperThread() : thread_([this] { Serve(); }) {}

HelperThread::~HelperThread() {
  AwaitBackground();
  for (;;) {
    std::uint32_t expected = kFree;
    if (state_.compare_exchange_strong(expected, kStop, std::memory_order_acq_rel)) break;
    AwaitState(state_, [](std::uint32_t seen) { return seen == kFree; });
  }
  state_.Wake();
  thread_.join();
}

void HelperThread::AwaitBackground() {
  if (state_.load(std::memory_order_acquire) != kPostedInBackground) return;
  wanted_.fetch_add(1, std::memory_order_relaxed);
  AwaitState(state_, [](std::uint32_t seen) { return seen != kPostedInBackground; });
  wanted_.fetch_sub(1, std::memory_order_relaxed);
}

bool HelperThread::TryStart(Task task, void* argument) {
  AwaitBackground();
  return Post(task, argument, kPosted);
}

bool HelperThread::TryStartIfFree(Task task, void* argument) { return Post(task, argument, kPosted); }

bool HelperThread::StartInBackground(Task task, void* argument) { return Post(task, argument, kPostedInBackground); }

bool HelperThread::Post(Task task, void* argument, State posted) {
  std::uint32_t expected = kFree;
  if (!state_.compare_exchange_strong(expected, kClaimed, std::memory_order_acquire)) return false;
  task_ = task;
  argument_ = argument;
  state_.store(posted, std::memory_order_release);
  state_.Wake();
  return true;
}

void HelperThread::Wait() {
  AwaitState(state_, [](std::uint32_t seen) { return seen == kDone; });
  state_.store(kFree, std::memory_order_release);
  state_.Wake();  // for a destructor that waits for the helper to be free
}

void HelperThread::Serve() {
  // No spin before the first task: a pool is often made well before its first work.
  for (bool first = true;; first = false) {
    const std::uint32_t seen = AwaitState(
        state_,
        [](std::uint32_t state) { return state == kPosted || state == kPostedInBackground || state == kStop; },
        !first);
    if (seen == kStop) return;
    task_(argument_);
    // A task in the background has nobody to wait for it: the helper is free at once.
    state_.store(seen == kPosted ? kDone : kFree, std::memory_order_release);
    state_.Wake();
  }
}

}  // namespace tessaline
