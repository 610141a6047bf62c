#include "tessaline/range/base64.h"

#include "tessaline/range/range.h"

namespace tessaline::range {

namespace {
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kLineLength = 76;
}  // namespace

base64::base64() {
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    reverse_[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
  }
}

std::string base64::EncodeBytes(std::string_view bytes) const {
  if (bytes.empty()) throw RangeError("base64: nothing to encode");
  const std::size_t length = 4 * ((bytes.size() + 2) / 3);
  std::string out;
  out.reserve(length + 2 * (length / kLineLength));
  std::size_t column = 0;
  const auto put = [&](char c) {
    if (column == kLineLength) {
      out += "\r\n";
      column = 0;
    }
    out += c;
    ++column;
  };
  const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])); };
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    put(kAlphabet[group >> 18]);
    put(kAlphabet[(group >> 12) & 63]);
    put(kAlphabet[(group >> 6) & 63]);
    put(kAlphabet[group & 63]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    const std::uint32_t group = byte(i) << 16 | (rest == 2 ? byte(i + 1) << 8 : 0);
    put(kAlphabet[group >> 18]);
    put(kAlphabet[(group >> 12) & 63]);
    put(rest == 2 ? kAlphabet[(group >> 6) & 63] : '=');
    put('=');
  }
  return out;
}

std::string base64::EncodeString(std::string_view text) const { return EncodeBytes(text); }

std::string base64::EncodeByteArray(const std::vector<std::uint8_t>& bytes) const {
  return EncodeBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> base64::DecodeToByteArray(std::string_view text) const {
  if (text.empty()) throw RangeError("base64: nothing to decode");
  // CR LF pairs and "=" go; a lone CR or LF, a blank or any other stranger counts as 0.
  std::string kept;
  kept.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      continue;
    }
    if (text[i] != '=') kept += text[i];
  }
  const std::size_t n = kept.size();
  std::vector<std::uint8_t> out;
  out.reserve(3 * (n / 4) + 2);
  const auto value = [&](std::size_t i) { return static_cast<std::uint32_t>(reverse_[static_cast<unsigned char>(kept[i])]); };
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const std::uint32_t group = value(i) << 18 | value(i + 1) << 12 | value(i + 2) << 6 | value(i + 3);
    out.push_back(static_cast<std::uint8_t>(group >> 16));
    out.push_back(static_cast<std::uint8_t>(group >> 8));
    out.push_back(static_cast<std::uint8_t>(group));
  }
  const std::size_t rest = n - i;
  if (rest >= 2) {
    const std::uint32_t group = value(i) << 18 | value(i + 1) << 12 | (rest == 3 ? value(i + 2) << 6 : 0);
    out.push_back(static_cast<std::uint8_t>(group >> 16));
    if (rest == 3) out.push_back(static_cast<std::uint8_t>(group >> 8));
  }
  return out;
}

std::string base64::DecodeToString(std::string_view text) const {
  const std::vector<std::uint8_t> bytes = DecodeToByteArray(text);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace tessaline::range
