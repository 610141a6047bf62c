#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "side_by_side.h"

namespace tessaline {
namespace {

TEST(SideBySide, CallersAtOnceAndWithinEachOtherAllGetTheirWorkDone) {
  // Two threads run work side by side at once, and each second half runs more inside it: the
  // process's one helper serves one caller at a time, the others start threads of their own.
  std::atomic<int> done{0};
  const auto caller = [&done] {
    for (int round = 0; round < 200; ++round) {
      const std::exception_ptr failure = RunSideBySide([&done] { ++done; },
                                                       [&done] {
                                                         RunPartsSideBySide(3, [&done](std::size_t, int) { ++done; });
                                                       });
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
  std::atomic<bool> in_use[kMostWorkers] = {};
  std::atomic<int> done[kParts] = {};
  std::atomic<bool> shared{false}, out_of_range{false};
  // The caller and the helpers; with none, a thread of its own.
  const std::size_t workers = std::max<std::size_t>(2, HelperThread::Team().size() + 1);
  for (int round = 0; round < 20; ++round) {
    for (auto& part : done) part = 0;
    RunPartsSideBySide(kParts, [&](std::size_t part, int worker) {
      if (worker < 0 || static_cast<std::size_t>(worker) >= workers) {
        out_of_range = true;
        return;
      }
      if (in_use[worker].exchange(true)) shared = true;
      std::this_thread::sleep_for(std::chrono::microseconds(50));
      ++done[part];
      in_use[worker] = false;
    });
    for (const auto& part : done) ASSERT_EQ(part.load(), 1);
  }
  EXPECT_FALSE(shared);
  EXPECT_FALSE(out_of_range);
}

TEST(SideBySide, FailuresComeBackToTheCaller) {
  for (int round = 0; round < 50; ++round) {
    const std::exception_ptr second =
        RunSideBySide([] {}, [] { throw std::runtime_error("second"); });
    EXPECT_TRUE(second != nullptr);
    EXPECT_THROW(RunSideBySide([] { throw std::logic_error("first"); }, [] {}), std::logic_error);
    EXPECT_THROW(RunPartsSideBySide(8, [](std::size_t part, int) {
                   if (part == 5) throw std::runtime_error("part");
                 }),
                 std::runtime_error);
  }
  // The helper is free again afterwards.
  std::atomic<int> done{0};
  EXPECT_TRUE(RunSideBySide([&done] { ++done; }, [&done] { ++done; }) == nullptr);
  EXPECT_EQ(done.load(), 2);
}

TEST(SideBySide, WorkInTheBackgroundIsWaitedOutNotRefused) {
  HelperThread* helper = HelperThread::Shared();
  if (helper == nullptr) GTEST_SKIP() << "a single core has no helper";
  // A task in the background goes on in steps until a task handed over waits for it.
  static std::atomic<bool> asked_to_end{false};
  static std::atomic<bool> ended_when_posted_ran{false};
  ASSERT_TRUE(helper->StartInBackground(
      [](void*) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (HelperThread::Shared()->BackgroundMayGoOn() && std::chrono::steady_clock::now() < limit) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        asked_to_end = !HelperThread::Shared()->BackgroundMayGoOn();
      },
      nullptr));
  EXPECT_FALSE(helper->StartInBackground([](void*) {}, nullptr));  // busy
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(helper->TryStart([](void*) { ended_when_posted_ran = asked_to_end.load(); }, nullptr));
  helper->Wait();
  EXPECT_TRUE(ended_when_posted_ran);
  EXPECT_TRUE(helper->BackgroundMayGoOn());
  std::atomic<int> done{0};
  EXPECT_TRUE(RunSideBySide([&done] { ++done; }, [&done] { ++done; }) == nullptr);
  EXPECT_EQ(done.load(), 2);
}

}  // namespace
}  // namespace tessaline
