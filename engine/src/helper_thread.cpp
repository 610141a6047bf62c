#include "tessaline/helper_thread.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <thread>

#include "await_state.h"

namespace tessaline {

HelperThread* HelperThread::Shared() {
  const std::span<HelperThread* const> team = Team();
  return team.empty() ? nullptr : team.front();
}

std::span<HelperThread* const> HelperThread::Team() {
  struct Started {
    std::array<HelperThread*, kMostHelpers> helpers{};
    std::size_t size = 0;
  };
  static const Started started = [] {
    Started team;
    const unsigned cores = std::thread::hardware_concurrency();
    const std::size_t wanted = cores < 2 ? 0 : std::min<std::size_t>(cores - 1, kMostHelpers);
    for (; team.size < wanted; ++team.size) {
      // Never destroyed: its thread is still waiting when the process ends.
      auto* helper = new HelperThread;
      try {
        std::thread thread([helper] { helper->Serve(); });
        helper->native_ = thread.native_handle();
        thread.detach();
      } catch (const std::system_error&) {
        delete helper;
        break;
      }
      team.helpers[team.size] = helper;
    }
    return team;
  }();
  return {started.helpers.data(), started.size};
}

bool HelperThread::TryStart(Task task, void* argument) {
  // A task in the background is waited for here; it is asked to end soon (BackgroundMayGoOn).
  if (state_.load(std::memory_order_acquire) == kPostedInBackground) {
    wanted_.fetch_add(1, std::memory_order_relaxed);
    AwaitState(state_, [](std::uint32_t seen) { return seen != kPostedInBackground; });
    wanted_.fetch_sub(1, std::memory_order_relaxed);
  }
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
  state_.notify_all();
  return true;
}

void HelperThread::Wait() {
  AwaitState(state_, [](std::uint32_t seen) { return seen == kDone; });
  state_.store(kFree, std::memory_order_release);
}

void HelperThread::Serve() {
  // Not before the first task: the thread may start on the core of the one that started it,
  // before that one places it.
  for (bool first = true;; first = false) {
    const std::uint32_t seen = AwaitState(
        state_, [](std::uint32_t state) { return state == kPosted || state == kPostedInBackground; }, !first);
    task_(argument_);
    // A task in the background has nobody to wait for it: the helper is free at once.
    state_.store(seen == kPosted ? kDone : kFree, std::memory_order_release);
    state_.notify_all();
  }
}

}  // namespace tessaline
