/*
 * Checks the affinity masks that KeepThreadsApart leaves on its caller and on a second thread,
 * first with several cores allowed, then with one. The calls run on short-lived threads, so the
 * narrowed masks never reach the thread that runs the tests.
 */
#include "tessaline/platform/threads_apart.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace tessaline::platform {
namespace {

cpu_set_t AffinityOf(pthread_t thread) {
  cpu_set_t set;
  CPU_ZERO(&set);
  EXPECT_EQ(::pthread_getaffinity_np(thread, sizeof set, &set), 0);
  return set;
}

// Runs `body(other)` on a thread of its own (whose bindings end with it) while `other` waits.
template <class Body>
void WithTwoThreads(Body body) {
  std::thread([&body] {
    std::atomic<bool> done{false};
    std::thread other([&done] {
      while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    // A failed ASSERT in the body returns only from the body, so done is still set and the join
    // below cannot hang.
    body(other);
    done = true;
    other.join();
  }).join();
}

TEST(KeepThreadsApart, BindsTheCallerToItsCoreAndTheOtherToTheRest) {
  // Read before any binding: the new threads inherit this mask, which makes it the baseline.
  const cpu_set_t allowed = AffinityOf(::pthread_self());
  if (CPU_COUNT(&allowed) < 2) GTEST_SKIP() << "one core";
  WithTwoThreads([&](std::thread& other) {
    const std::thread::native_handle_type others[] = {other.native_handle()};
    ASSERT_TRUE(KeepThreadsApart(others));
    const cpu_set_t own = AffinityOf(::pthread_self());
    const cpu_set_t rest = AffinityOf(other.native_handle());
    ASSERT_EQ(CPU_COUNT(&own), 1);
    const int here = ::sched_getcpu();
    EXPECT_TRUE(CPU_ISSET(here, &own));
    EXPECT_FALSE(CPU_ISSET(here, &rest));
    // With 8 cores allowed, own holds 1 and rest 7; the union below then shows that no core was
    // lost or added.
    EXPECT_EQ(CPU_COUNT(&rest), CPU_COUNT(&allowed) - 1);
    cpu_set_t both;
    CPU_OR(&both, &own, &rest);
    EXPECT_TRUE(CPU_EQUAL(&both, &allowed));
  });
}

TEST(KeepThreadsApart, ChangesNothingWhenOneCoreIsAllowed) {
  std::thread([] {
    cpu_set_t one;
    CPU_ZERO(&one);
    // The current core is certainly allowed, whereas a fixed number such as 0 might not be.
    CPU_SET(::sched_getcpu(), &one);
    ASSERT_EQ(::pthread_setaffinity_np(::pthread_self(), sizeof one, &one), 0);
    WithTwoThreads([&](std::thread& other) {  // which inherits the one core
      const std::thread::native_handle_type handles[] = {other.native_handle()};
      EXPECT_FALSE(KeepThreadsApart(handles));
      const cpu_set_t own = AffinityOf(::pthread_self());
      const cpu_set_t others = AffinityOf(other.native_handle());
      EXPECT_TRUE(CPU_EQUAL(&own, &one));
      EXPECT_TRUE(CPU_EQUAL(&others, &one));
    });
  }).join();
}

}  // namespace
}  // namespace tessaline::platform
