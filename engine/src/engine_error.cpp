/*
 * Builds the token limit error's message from the limit and keeps the number itself.
 */
#include "tessaline/engine_error.h"

namespace tessaline {

TokenLimitError::TokenLimitError(std::size_t limit)
    : EngineError("the text yields more tokens than the token list holds (" +
                  std::to_string(limit) + ")"),
      limit_(limit) {}

}  // namespace tessaline
