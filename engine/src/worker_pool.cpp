#include "tessaline/worker_pool.h"

#include <sched.h>

#include <algorithm>
#include <system_error>

#include "helper_thread.h"

namespace tessaline {
namespace {

std::size_t AllowedCores() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) return static_cast<std::size_t>(CPU_COUNT(&allowed));
  // More cores than the set holds: as many as there are.
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

std::size_t WorkerPool::HelpersForAllowedCores() {
  return std::min(AllowedCores() - 1, kMostHelpers);
}

WorkerPool::WorkerPool(Start start) : WorkerPool(HelpersForAllowedCores(), start) {}

WorkerPool::WorkerPool(std::size_t helpers, Start start) : wanted_(std::min(helpers, kMostHelpers)) {
  if (start == Start::Now) Team();
}

std::span<HelperThread* const> WorkerPool::Team() {
  if (!started_.load(std::memory_order_acquire)) std::call_once(start_, [this] { StartHelpers(); });
  return team_;
}

void WorkerPool::StartHelpers() {
  for (std::size_t k = 0; k < wanted_; ++k) {
    try {
      helpers_.push_back(std::make_unique<HelperThread>());
    } catch (const std::system_error&) {
      break;  // the helpers started so far do the work
    }
    team_.push_back(helpers_.back().get());
  }
  started_.store(true, std::memory_order_release);
}

WorkerPool::~WorkerPool() {
  // The first helper ends last: work in the background on it may ask the pool, through the
  // team, whether to go on until it has ended.
  while (!helpers_.empty()) helpers_.pop_back();
}

std::vector<std::thread::native_handle_type> WorkerPool::NativeHandles() {
  std::vector<std::thread::native_handle_type> handles;
  for (HelperThread* helper : Team()) handles.push_back(helper->NativeHandle());
  return handles;
}

bool WorkerPool::StartInBackground(void (*task)(void*), void* argument) {
  const std::span<HelperThread* const> team = Team();
  return !team.empty() && team.front()->StartInBackground(task, argument);
}

bool WorkerPool::BackgroundMayGoOn() const {
  return !started_.load(std::memory_order_acquire) || team_.empty() || team_.front()->BackgroundMayGoOn();
}

}  // namespace tessaline
