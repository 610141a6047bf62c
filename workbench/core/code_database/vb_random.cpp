/*
 * Reseeds, steps or just reads the generator's state, depending on the sign of the argument.
 */
#include "code_database/vb_random.h"

#include <bit>

namespace tessaline::workbench::code_database {

double VbRandom::Rnd(float n) {
  if (n < 0.0F) {
    const auto bits = std::bit_cast<std::uint32_t>(n);
    // The mask drops the float's top byte, so that byte is added in first and still counts.
    x_ = (bits + (bits >> 24)) & kMask;
    Step();
  } else if (n > 0.0F) {
    Step();
  }
  return Value();
}

}  // namespace tessaline::workbench::code_database
