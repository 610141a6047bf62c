#pragma once
// Waiting for another thread of a run: look at a state for a short while, then sleep until
// it changes.

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace tessaline {

// How long a wait looks at the state before it sleeps: the stages of a run hand work over
// often, and waking a thread that sleeps costs more than a short look, but a long look burns a
// core that the other threads of a small machine want. The length is measured on one, two and
// all cores (bench/RESULTS.md, "Waits").
inline constexpr std::chrono::microseconds kSpin{50};

// A 32-bit state that threads wait for to change: they look at it a while, then sleep on it
// (a futex) until whoever changes it wakes them. Changing it and then Wake() pairs with the
// sleepers' count, so that no wake-up is lost between a sleeper's last look and its sleep.
class AwaitableState {
 public:
  explicit AwaitableState(std::uint32_t value = 0) : value_(value) {}

  std::uint32_t load(std::memory_order order = std::memory_order_seq_cst) const { return value_.load(order); }
  void store(std::uint32_t value, std::memory_order order = std::memory_order_seq_cst) { value_.store(value, order); }
  bool compare_exchange_strong(std::uint32_t& expected, std::uint32_t desired,
                               std::memory_order order = std::memory_order_seq_cst) {
    return value_.compare_exchange_strong(expected, desired, order);
  }
  std::uint32_t fetch_add(std::uint32_t n, std::memory_order order = std::memory_order_seq_cst) {
    return value_.fetch_add(n, order);
  }

  // Wakes the threads asleep in SleepWhile; call after every change that they may wait for.
  void Wake() {
    // The change before is ordered before the look at the sleepers (a sleeper's count before
    // its look at the state).
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (sleepers_.load(std::memory_order_relaxed) == 0) return;
    ::syscall(SYS_futex, Word(), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
  }

  // Sleeps until the state is no longer `seen` (or a while; the caller looks again).
  void SleepWhile(std::uint32_t seen) const {
    sleepers_.fetch_add(1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (value_.load(std::memory_order_relaxed) == seen) {
      ::syscall(SYS_futex, Word(), FUTEX_WAIT_PRIVATE, seen, nullptr, nullptr, 0);
    }
    sleepers_.fetch_sub(1, std::memory_order_relaxed);
  }

 private:
  // The futex is the atomic's own word.
  std::uint32_t* Word() const {
    return reinterpret_cast<std::uint32_t*>(const_cast<std::atomic<std::uint32_t>*>(&value_));
  }

  static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t) &&
                std::atomic<std::uint32_t>::is_always_lock_free);
  std::atomic<std::uint32_t> value_;
  mutable std::atomic<std::uint32_t> sleepers_{0};
};

// Looks at `state` until `done(state)` holds or kSpin has passed.
template <class Done>
void SpinUntil(const AwaitableState& state, Done done) {
  const auto deadline = std::chrono::steady_clock::now() + kSpin;
  for (unsigned k = 1;; ++k) {
    if (done(state.load(std::memory_order_acquire))) return;
    if (k % 64 == 0 && std::chrono::steady_clock::now() >= deadline) return;
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
  }
}

// Returns the state once `done(state)` holds: looks a while first (with `spin`), then sleeps
// between its changes. Whoever changes the state calls Wake() on it.
template <class Done>
std::uint32_t AwaitState(const AwaitableState& state, Done done, bool spin = true) {
  if (spin) SpinUntil(state, done);
  std::uint32_t seen = state.load(std::memory_order_acquire);
  while (!done(seen)) {
    state.SleepWhile(seen);
    seen = state.load(std::memory_order_acquire);
  }
  return seen;
}

}  // namespace tessaline
