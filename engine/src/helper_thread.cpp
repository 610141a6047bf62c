#include "tessaline/helper_thread.h"

#include <system_error>
#include <thread>

namespace tessaline {
namespace {

// Returns once `state` holds `wanted`, sleeping between its changes. (Waiting by polling kept a
// core busy that the other thread's core, on a virtual machine, then lacked.)
void AwaitState(const std::atomic<std::uint32_t>& state, std::uint32_t wanted) {
  for (std::uint32_t seen = state.load(std::memory_order_acquire); seen != wanted;
       seen = state.load(std::memory_order_acquire)) {
    state.wait(seen, std::memory_order_acquire);
  }
}

}  // namespace

HelperThread* HelperThread::Shared() {
  static HelperThread* const shared = []() -> HelperThread* {
    if (std::thread::hardware_concurrency() < 2) return nullptr;
    // Never destroyed: its thread is still waiting when the process ends.
    auto* helper = new HelperThread;
    try {
      std::thread thread([helper] { helper->Serve(); });
      helper->native_ = thread.native_handle();
      thread.detach();
    } catch (const std::system_error&) {
      delete helper;
      return nullptr;
    }
    return helper;
  }();
  return shared;
}

bool HelperThread::TryStart(Task task, void* argument) {
  std::uint32_t expected = kFree;
  if (!state_.compare_exchange_strong(expected, kClaimed, std::memory_order_acquire)) return false;
  task_ = task;
  argument_ = argument;
  state_.store(kPosted, std::memory_order_release);
  state_.notify_all();
  return true;
}

void HelperThread::Wait() {
  AwaitState(state_, kDone);
  state_.store(kFree, std::memory_order_release);
}

void HelperThread::Serve() {
  for (;;) {
    AwaitState(state_, kPosted);
    task_(argument_);
    state_.store(kDone, std::memory_order_release);
    state_.notify_all();
  }
}

}  // namespace tessaline
