#pragma once
// The one error of the IDE model: a number and a message, as the development environment
// raises them, so that a caller can hand "the IDE's own error" on unchanged.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace tessaline::ide {

// The numbers the backends raise (the environment's run-time error numbers).
inline constexpr std::int32_t kInvalidCallOrArgument = 5;
inline constexpr std::int32_t kSubscriptOutOfRange = 9;
inline constexpr std::int32_t kTypeMismatch = 13;
inline constexpr std::int32_t kFileNotFound = 53;
inline constexpr std::int32_t kFileAccessError = 75;
inline constexpr std::int32_t kObjectNotSet = 91;

class IdeError : public std::runtime_error {
 public:
  IdeError(std::int32_t number, const std::string& message) : std::runtime_error(message), number_(number) {}
  std::int32_t Number() const { return number_; }
  std::string Message() const { return what(); }

 private:
  std::int32_t number_;
};

}  // namespace tessaline::ide
