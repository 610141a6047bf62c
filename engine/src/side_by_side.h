#pragma once
// Work side by side on the helpers of a caller's WorkerPool and on the caller's thread; without
// a pool, or with its helpers busy, on the caller's thread alone.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>

#include "helper_thread.h"
#include "tessaline/worker_pool.h"

namespace tessaline {

// The most workers a piece of work in parts takes: the caller and the helpers.
inline constexpr std::size_t kMostWorkers = WorkerPool::kMostHelpers + 1;

// Whether `pool` has a helper to share work with.
inline bool HasHelpers(const WorkerPool* pool) { return pool != nullptr && pool->Helpers() > 0; }

// Runs `work(worker)` here (worker 0) and at once on up to `most - 1` of the pool's helpers
// that are free (workers 1, 2, ...), and returns how many ran once all have ended. The first
// failure, by worker, is thrown on once all have ended. A `quick_pass` (a pass over the text
// that is short next to handing work over) takes only helpers that are free: it does not stop
// a helper's work in the background.
template <class Work>
std::size_t RunOnWorkers(WorkerPool* pool, std::size_t most, Work work, bool quick_pass = false) {
  struct Slot {
    Work* work = nullptr;
    int worker = 0;
    std::exception_ptr failure;
  };
  Slot slots[kMostWorkers];
  HelperThread* helpers[kMostWorkers] = {};
  const HelperThread::Task task = [](void* argument) {
    Slot& slot = *static_cast<Slot*>(argument);
    try {
      (*slot.work)(slot.worker);
    } catch (...) {
      slot.failure = std::current_exception();
    }
  };
  most = std::min(most, kMostWorkers);
  for (std::size_t k = 0; k < kMostWorkers; ++k) slots[k].work = &work, slots[k].worker = static_cast<int>(k);
  std::size_t workers = 1;
  if (pool != nullptr) {
    for (HelperThread* helper : pool->Team()) {
      if (workers >= most) break;
      if (quick_pass ? helper->TryStartIfFree(task, &slots[workers]) : helper->TryStart(task, &slots[workers])) {
        helpers[workers++] = helper;
      }
    }
  }
  task(&slots[0]);
  for (std::size_t k = 1; k < workers; ++k) helpers[k]->Wait();
  for (std::size_t k = 0; k < workers; ++k) {
    if (slots[k].failure) std::rethrow_exception(slots[k].failure);
  }
  return workers;
}

// Runs `first` here while `second` runs on a helper (RunOnWorkers), and returns once both have
// ended. An exception of `first` is thrown on; one of `second` is handed back. When no helper
// takes `second`, both run here, one after the other.
template <class First, class Second>
std::exception_ptr RunSideBySide(WorkerPool* pool, First first, Second second, bool quick_pass = false) {
  std::exception_ptr second_failure;
  const auto guarded = [&] {
    try {
      second();
    } catch (...) {
      second_failure = std::current_exception();
    }
  };
  const std::size_t workers = RunOnWorkers(
      pool, 2,
      [&](int worker) {
        if (worker == 0) {
          first();
        } else {
          guarded();
        }
      },
      quick_pass);
  if (workers < 2) guarded();
  return second_failure;
}

// Runs `work(part, worker)` once for every part in [0, parts), here (worker 0) and on the free
// helpers (RunOnWorkers): each takes the next part nobody has taken, so a core that is slower
// or busy with something else takes fewer parts (fixed shares wait for the slowest core). The
// first failure stops the taking and is thrown on once all have ended. `quick_pass`: as for
// RunOnWorkers.
template <class Work>
void RunPartsSideBySide(WorkerPool* pool, std::size_t parts, Work work, bool quick_pass = false) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  if (parts <= 1) {
    if (parts == 1) work(std::size_t{0}, 0);
    return;
  }
  RunOnWorkers(
      pool, parts,
      [&](int worker) {
        for (std::size_t part = next++; part < parts && !failed; part = next++) {
          try {
            work(part, worker);
          } catch (...) {
            failed = true;
            throw;
          }
        }
      },
      quick_pass);
}

}  // namespace tessaline
