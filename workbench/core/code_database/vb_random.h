#pragma once
// The classic Visual Basic pseudo-random generator (Rnd), bit for bit, so that texts scrambled
// on the original platform and here agree: a 24-bit linear congruential generator
// x <- (x * 1140671485 + 12820163) mod 2^24 whose value is x / 2^24.

#include <cstdint>

namespace tessaline::workbench::code_database {

class VbRandom {
 public:
  // Rnd(n): n < 0 first restarts the sequence from the bits of n as a 32-bit float, then steps;
  // n > 0 steps; n = 0 repeats the last value. Values lie in [0, 1).
  double Rnd(float n = 1.0F);
  // The generator's state (24 bits).
  std::uint32_t State() const { return x_; }

 private:
  static constexpr std::uint32_t kMask = 0xFFFFFF;
  void Step() { x_ = static_cast<std::uint32_t>((std::uint64_t{x_} * 1140671485u + 12820163u) & kMask); }
  double Value() const { return static_cast<double>(x_) / 16777216.0; }

  std::uint32_t x_ = 0x50000;  // the runtime's seed before any call
};

}  // namespace tessaline::workbench::code_database
