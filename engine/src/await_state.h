#pragma once
// Waiting for another thread of a run: look at a state for a short while, then sleep until
// it changes.

#include <atomic>
#include <chrono>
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

// Looks at `state` until `done(state)` holds or kSpin has passed.
template <class Done>
void SpinUntil(const std::atomic<std::uint32_t>& state, Done done) {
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
// between its changes. Whoever changes the state calls notify_all() on it.
template <class Done>
std::uint32_t AwaitState(const std::atomic<std::uint32_t>& state, Done done, bool spin = true) {
  if (spin) SpinUntil(state, done);
  std::uint32_t seen = state.load(std::memory_order_acquire);
  while (!done(seen)) {
    state.wait(seen, std::memory_order_acquire);
    seen = state.load(std::memory_order_acquire);
  }
  return seen;
}

}  // namespace tessaline
