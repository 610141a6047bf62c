#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace tessaline {

// Every failure the engine reports to its caller.
class EngineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The scanner met more tokens than the token list holds (`MaxTokens`).
class TokenLimitError : public EngineError {
 public:
  explicit TokenLimitError(std::size_t limit);
  std::size_t Limit() const { return limit_; }

 private:
  std::size_t limit_;
};

}  // namespace tessaline
