#pragma once
// Base64 (RFC 4648 alphabet, "=" padding) with CR LF after every 76 characters but the last.
// Texts are taken as their bytes (UTF-8 here, where the add-in's host used its ANSI code page),
// so every text round-trips unchanged.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline::range {

class base64 {
 public:
  base64();
  // Each throws RangeError on an empty input: there is no empty result.
  std::string EncodeString(std::string_view text) const;
  std::string EncodeByteArray(const std::vector<std::uint8_t>& bytes) const;
  std::string EncodeBytes(std::string_view bytes) const;
  std::string DecodeToString(std::string_view text) const;
  std::vector<std::uint8_t> DecodeToByteArray(std::string_view text) const;

 private:
  std::array<std::uint8_t, 256> reverse_{};
};

}  // namespace tessaline::range
