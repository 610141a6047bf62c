/*
 * Checks Base64 in both directions: encoding breaks its output after 76 characters, and decoding
 * accepts breaks elsewhere and missing padding. Strings and byte arrays are both covered, and
 * empty input throws `RangeError` from all four methods.
 */
#include <gtest/gtest.h>

#include <string>

#include "tessaline/range/base64.h"
#include "tessaline/range/range.h"

namespace tessaline::range {
namespace {

TEST(Base64, LengthsPaddingAndLineBreaks) {
  const base64 b;
  EXPECT_EQ(b.EncodeString("M"), "TQ==");
  EXPECT_EQ(b.EncodeString("Ma"), "TWE=");
  EXPECT_EQ(b.EncodeString("Man"), "TWFu");

  // 57 bytes are 19 groups of three and give 19 * 4 = 76 characters, exactly one full line with no
  // break after it.
  const std::string exact = b.EncodeString(std::string(57, 'x'));
  EXPECT_EQ(exact.size(), 76u);
  EXPECT_EQ(exact.find('\r'), std::string::npos);

  const std::string longer = b.EncodeString(std::string(58, 'x'));
  // One byte more adds the two break characters and a padded group of four.
  ASSERT_EQ(longer.size(), 76u + 2 + 4);
  EXPECT_EQ(longer.substr(76, 2), "\r\n");
  EXPECT_EQ(longer.substr(78), "eA==");
}

TEST(Base64, DecodesBackWhereverTheLinesBreak) {
  const base64 b;
  std::string bytes;
  // The cast wraps the products, so the data includes zero and bytes above 127.
  for (int i = 0; i < 200; ++i) bytes += static_cast<char>(i * 7);
  const std::string encoded = b.EncodeString(bytes);
  EXPECT_EQ(b.DecodeToString(encoded), bytes);

  std::string unbroken = encoded;
  std::erase(unbroken, '\r');
  std::erase(unbroken, '\n');
  // 200 bytes encode to 268 characters. The breaks fall inside a group, past the usual line
  // length, and just before the final "=".
  for (std::size_t at : {std::size_t{1}, std::size_t{5}, std::size_t{77}, unbroken.size() - 1}) {
    std::string broken = unbroken;
    broken.insert(at, "\r\n");
    EXPECT_EQ(b.DecodeToString(broken), bytes) << "break at " << at;
  }
  // Two leftover characters make one byte, three make two, one alone is dropped.
  EXPECT_EQ(b.DecodeToString("TQ"), "M");
  EXPECT_EQ(b.DecodeToString("TWE"), "Ma");
  EXPECT_EQ(b.DecodeToString("TWFuT"), "Man");
  const std::vector<std::uint8_t> raw = {0, 255, 128};
  EXPECT_EQ(b.DecodeToByteArray(b.EncodeByteArray(raw)), raw);
}

TEST(Base64, EmptyInputIsAnError) {
  const base64 b;
  EXPECT_THROW(b.EncodeString(""), RangeError);
  EXPECT_THROW(b.EncodeByteArray({}), RangeError);
  EXPECT_THROW(b.DecodeToString(""), RangeError);
  EXPECT_THROW(b.DecodeToByteArray(""), RangeError);
}

}  // namespace
}  // namespace tessaline::range
