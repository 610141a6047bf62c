// The compressed container: the format description's own worked examples, chunks at their
// limits, and every way a hostile stream can be broken.
#include "tessaline/ide/ovba/decompress.h"

#include <gtest/gtest.h>

#include <string>

#include "tessaline/ide/ovba/ovba_error.h"

namespace tessaline::ide::ovba {
namespace {

std::string Bytes(std::initializer_list<unsigned> values) {
  std::string s;
  for (unsigned v : values) s.push_back(static_cast<char>(v));
  return s;
}

std::string ErrorOf(const std::string& container, std::size_t origin = 0,
                    std::size_t max_size = kMaxDecompressedSize) {
  try {
    Decompress(container, origin, max_size);
  } catch (const OvbaError& e) {
    return e.what();
  }
  return "no error";
}

TEST(Decompress, WorkedExamples) {
  struct Case {
    std::string compressed, expected;
  } cases[] = {
      // No compression possible: literals only, a flag byte of 0 before every eight.
      {Bytes({0x01, 0x19, 0xB0, 0x00, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66,
              0x67, 0x68, 0x00, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
              0x70, 0x00, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x2E}),
       "abcdefghijklmnopqrstuv."},
      // Normal compression: copy tokens of several lengths and offsets.
      {Bytes({0x01, 0x2F, 0xB0, 0x00, 0x23, 0x61, 0x61, 0x61, 0x62, 0x63, 0x64, 0x65, 0x82,
              0x66, 0x00, 0x70, 0x61, 0x67, 0x68, 0x69, 0x6A, 0x01, 0x38, 0x08, 0x61, 0x6B,
              0x6C, 0x00, 0x30, 0x6D, 0x6E, 0x6F, 0x70, 0x06, 0x71, 0x02, 0x70, 0x04, 0x10,
              0x72, 0x73, 0x74, 0x75, 0x76, 0x10, 0x77, 0x78, 0x79, 0x7A, 0x00, 0x3C}),
       "#aaabcdefaaaaghijaaaaaklaaamnopqaaaaaaaaaaaarstuvwxyzaaa"},
      // Maximum compression: one literal, then a copy that overlaps what it writes.
      {Bytes({0x01, 0x03, 0xB0, 0x02, 0x61, 0x45, 0x00}), std::string(73, 'a')},
      // The empty container.
      {Bytes({0x01}), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Decompress(c.compressed), c.expected);
}

// A raw chunk of 4096 bytes, then a compressed one whose copy may only reach back within
// itself; a copy near the end of a chunk uses 12 offset bits.
TEST(Decompress, ChunksStandAlone) {
  std::string raw(4096, 'x');
  for (std::size_t k = 0; k < raw.size(); ++k) raw[k] = static_cast<char>('a' + k % 26);
  const std::string container =
      Bytes({0x01, 0xFF, 0x3F}) + raw + Bytes({0x03, 0xB0, 0x02, 0x61, 0x45, 0x00});
  EXPECT_EQ(Decompress(container), raw + std::string(73, 'a'));

  // The second chunk's first token copies: it cannot reach into the first chunk.
  const std::string reaching_back =
      Bytes({0x01, 0xFF, 0x3F}) + raw + Bytes({0x02, 0xB0, 0x01, 0x00, 0x00});
  EXPECT_EQ(ErrorOf(reaching_back, 100),
            "copy token at byte 4202 points before the start of its chunk");

  // A chunk of 4096 bytes from 26 literals and copies, its last copy made with 12 offset
  // bits and 4 length bits (the more bytes a chunk holds, the more bits an offset takes).
  std::string tokens;
  std::string expected;
  std::size_t done = 0;
  const auto copy = [&](std::size_t offset, std::size_t length) {
    unsigned bits = 4;
    while ((std::size_t{1} << bits) < done) ++bits;
    const auto token = static_cast<unsigned>((offset - 1) << (16 - bits) | (length - 3));
    tokens += Bytes({token & 0xFF, token >> 8});
    for (std::size_t k = 0; k < length; ++k) expected += expected[expected.size() - offset];
    done += length;
  };
  std::string chunk;
  for (int group = 0; done < 4096; ++group) {
    tokens.clear();
    unsigned flags = 0;
    for (int bit = 0; bit < 8 && done < 4096; ++bit) {
      if (done < 26) {
        tokens += static_cast<char>('a' + done);
        expected += static_cast<char>('a' + done);
        ++done;
      } else if (done < 4093) {
        flags |= 1u << bit;
        copy(26, std::min<std::size_t>(done < 100 ? 2047 : 18, 4093 - done));  // the last one 4
      } else {
        flags |= 1u << bit;
        copy(3841, 3);
      }
    }
    chunk += static_cast<char>(flags) + tokens;
  }
  const std::size_t size = chunk.size() + 2 - 3;
  const std::string far =
      Bytes({0x01, static_cast<unsigned>(size & 0xFF), 0xB0 | static_cast<unsigned>(size >> 8)}) +
      chunk;
  ASSERT_EQ(expected.size(), 4096u);
  EXPECT_EQ(expected.substr(4093), "stu");
  EXPECT_EQ(Decompress(far), expected);
}

TEST(Decompress, BrokenContainersAreErrorsThatSayWhere) {
  struct Case {
    std::string container, error;
  } cases[] = {
      {"", "compressed container at byte 812 does not start with the signature byte 1"},
      {Bytes({0x02, 0x03, 0xB0, 0x02, 0x61, 0x45, 0x00}),
       "compressed container at byte 812 does not start with the signature byte 1"},
      {Bytes({0x01, 0x03}), "compressed chunk header at byte 813 is cut off"},
      {Bytes({0x01, 0x03, 0xA0, 0x02, 0x61, 0x45, 0x00}),
       "compressed chunk at byte 813 has no valid signature"},
      // The chunk's length says 4 more bytes than the stream holds.
      {Bytes({0x01, 0x07, 0xB0, 0x02, 0x61, 0x45, 0x00}),
       "compressed chunk at byte 813 runs past the stream"},
      {Bytes({0x01, 0xFF, 0x3F, 0x61}), "compressed chunk at byte 813 runs past the stream"},
      {Bytes({0x01, 0x00, 0x30, 0x61}), "uncompressed chunk at byte 813 does not hold 4096 bytes"},
      {Bytes({0x01, 0x02, 0xB0, 0x02, 0x61, 0x45}), "copy token at byte 817 is cut off"},
      // A copy as the chunk's first token has nothing to copy from.
      {Bytes({0x01, 0x02, 0xB0, 0x01, 0x00, 0x00}),
       "copy token at byte 816 points before the start of its chunk"},
      // One literal, then a copy of 4098 bytes: more than a chunk holds.
      {Bytes({0x01, 0x03, 0xB0, 0x02, 0x61, 0xFF, 0x0F}),
       "token at byte 817 makes its chunk longer than 4096 bytes"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.container, 812), c.error) << c.error;
}

TEST(Decompress, TheSizeIsCapped) {
  const std::string container = Bytes({0x01, 0x03, 0xB0, 0x02, 0x61, 0x45, 0x00});
  EXPECT_EQ(Decompress(container, 0, 73), std::string(73, 'a'));
  EXPECT_EQ(ErrorOf(container, 0, 72), "decompressed text at byte 5 exceeds the limit of 72 bytes");
}

}  // namespace
}  // namespace tessaline::ide::ovba
