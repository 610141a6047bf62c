#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "helper_thread.h"
#include "shared_library/process_threads.h"
#include "side_by_side.h"
#include "tessaline/worker_pool.h"

namespace tessaline {
namespace {

TEST(SideBySide, CallersAtOnceAndWithinEachOtherAllGetTheirWorkDone) {
  // Two threads run work side by side on one pool at once, and each second half runs more
  // inside it: a helper serves one caller at a time, and work that finds none free runs on
  // the caller's thread.
  WorkerPool pool(2);
  std::atomic<int> done{0};
  const auto caller = [&] {
    for (int round = 0; round < 200; ++round) {
      const std::exception_ptr failure = RunSideBySide(
          &pool, [&done] { ++done; },
          [&] { RunPartsSideBySide(&pool, 3, [&done](std::size_t, int) { ++done; }); });
      if (failure) std::rethrow_exception(failure);
    }
  };
  std::thread other(caller);
  caller();
  other.join();
  EXPECT_EQ(done.load(), 2 * 200 * 4);
}

TEST(SideBySide, PartsAreDoneOnceEachByWorkersThatNeverShareAnIndex) {
  // A worker's index picks the scratch it reuses, so no two threads may hold one at once.
  constexpr std::size_t kParts = 64;
  for (std::size_t helpers : {std::size_t{0}, std::size_t{1}, WorkerPool::kMostHelpers}) {
    WorkerPool pool(helpers);
    std::atomic<bool> in_use[kMostWorkers] = {};
    std::atomic<int> done[kParts] = {};
    std::atomic<bool> shared{false}, out_of_range{false};
    for (int round = 0; round < 20; ++round) {
      for (auto& part : done) part = 0;
      RunPartsSideBySide(&pool, kParts, [&](std::size_t part, int worker) {
        if (worker < 0 || static_cast<std::size_t>(worker) > helpers) {
          out_of_range = true;
          return;
        }
        if (in_use[worker].exchange(true)) shared = true;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        ++done[part];
        in_use[worker] = false;
      });
      for (const auto& part : done) ASSERT_EQ(part.load(), 1) << helpers;
    }
    EXPECT_FALSE(shared) << helpers;
    EXPECT_FALSE(out_of_range) << helpers;
  }
}

TEST(SideBySide, WithoutAPoolAllRunsOnTheCallersThread) {
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<int> elsewhere{0};
  EXPECT_EQ(RunOnWorkers(nullptr, 4, [&](int) { elsewhere += std::this_thread::get_id() != caller; }), 1u);
  RunPartsSideBySide(nullptr, 8, [&](std::size_t, int) { elsewhere += std::this_thread::get_id() != caller; });
  EXPECT_TRUE(RunSideBySide(nullptr, [] {}, [&] { elsewhere += std::this_thread::get_id() != caller; }) == nullptr);
  EXPECT_EQ(elsewhere.load(), 0);
}

TEST(SideBySide, FailuresComeBackToTheCaller) {
  WorkerPool pool(2);
  for (int round = 0; round < 50; ++round) {
    const std::exception_ptr second = RunSideBySide(&pool, [] {}, [] { throw std::runtime_error("second"); });
    EXPECT_TRUE(second != nullptr);
    EXPECT_THROW(RunSideBySide(&pool, [] { throw std::logic_error("first"); }, [] {}), std::logic_error);
    EXPECT_THROW(RunPartsSideBySide(&pool, 8, [](std::size_t part, int) {
                   if (part == 5) throw std::runtime_error("part");
                 }),
                 std::runtime_error);
  }
  // The helpers are free again afterwards.
  std::atomic<int> done{0};
  EXPECT_EQ(RunOnWorkers(&pool, 3, [&done](int) { ++done; }), 3u);
  EXPECT_EQ(done.load(), 3);
}

TEST(SideBySide, WorkInTheBackgroundIsWaitedOutNotRefused) {
  WorkerPool pool(1);
  // A task in the background goes on in steps until work handed over waits for it.
  struct Shared {
    WorkerPool* pool;
    std::atomic<bool> asked_to_end{false};
  } shared{&pool};
  ASSERT_TRUE(pool.StartInBackground(
      [](void* argument) {
        Shared& s = *static_cast<Shared*>(argument);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (s.pool->BackgroundMayGoOn() && std::chrono::steady_clock::now() < limit) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        s.asked_to_end = !s.pool->BackgroundMayGoOn();
      },
      &shared));
  EXPECT_FALSE(pool.StartInBackground([](void*) {}, nullptr));  // busy
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  bool ended_when_posted_ran = false;
  EXPECT_EQ(RunOnWorkers(&pool, 2, [&](int worker) {
              if (worker == 1) ended_when_posted_ran = shared.asked_to_end.load();
            }),
            2u);
  EXPECT_TRUE(ended_when_posted_ran);
  EXPECT_TRUE(pool.BackgroundMayGoOn());
}

TEST(WorkerPool, HasOneHelperFewerThanTheAllowedCoresAndEndsItsThreads) {
  EXPECT_LE(WorkerPool::HelpersForAllowedCores(), WorkerPool::kMostHelpers);
  // On one allowed core (a thread bound to one, as under taskset -c 0), none.
  std::thread([] {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(::sched_getcpu(), &one);
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(WorkerPool::HelpersForAllowedCores(), 0u);
    EXPECT_EQ(WorkerPool().Helpers(), 0u);
  }).join();
  // Started on first use: its threads come with the first work that asks for them.
  {
    const int before = ThreadsOfThisProcess();
    WorkerPool pool(2, WorkerPool::Start::OnFirstUse);
    EXPECT_EQ(pool.Helpers(), 2u);
    EXPECT_EQ(ThreadsOfThisProcess(), before);
    EXPECT_EQ(RunOnWorkers(&pool, 3, [](int) {}), 3u);
    EXPECT_EQ(ThreadsOfThisProcess(), before + 2);
  }
  // A pool destroyed while its first helper works in the background asks that work to end.
  for (int round = 0; round < 20; ++round) {
    WorkerPool pool(WorkerPool::kMostHelpers);
    ASSERT_EQ(pool.Helpers(), WorkerPool::kMostHelpers);
    pool.StartInBackground(
        [](void* argument) {
          const WorkerPool& p = *static_cast<WorkerPool*>(argument);
          while (p.BackgroundMayGoOn()) std::this_thread::yield();
        },
        &pool);
  }
}

}  // namespace
}  // namespace tessaline
