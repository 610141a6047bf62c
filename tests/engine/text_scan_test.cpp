// The block-wise searches against the plain ones, with the match at every place around the
// block borders and searches that start inside a block.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "text_scan.h"
#include "test_workers.h"

namespace tessaline {
namespace {

TEST(TextScan, FindsWhatThePlainSearchFinds) {
  for (std::size_t size = 0; size <= 40; ++size) {
    for (std::size_t at = 0; at <= size; ++at) {  // at == size: no match
      std::u32string text(size, U'x');
      if (at < size) text[at] = U'\r';
      for (std::size_t from = 0; from <= size; ++from) {
        const std::size_t plain = text.find(U'\r', from);
        EXPECT_EQ(FindChar(text, U'\r', from), plain) << size << " " << at << " " << from;
        EXPECT_EQ(FindAtMost(text, U'\r', from), plain) << size << " " << at << " " << from;
        const std::size_t last = from == 0 ? std::u32string::npos : text.rfind(U'\r', from - 1);
        EXPECT_EQ(FindLastChar(text, U'\r', from), last) << size << " " << at << " " << from;
      }
    }
  }
  // Characters above the limit do not match, whatever their high bits.
  const std::u32string wide = std::u32string(20, U'\U0010FFFF') + U"\n" + std::u32string(20, char32_t{0x80000000u});
  EXPECT_EQ(FindAtMost(wide, U'\r'), 20u);
  EXPECT_EQ(FindAtMost(wide, U'\r', 21), std::u32string::npos);
}

TEST(TextScan, VisitsEveryControlCharacterAsOneByOne) {
  // Line ends close together and far apart, characters with high bits, starts inside a block,
  // and a visit that stops early.
  const char32_t pieces[] = {U'x', U'x', U'\r', U'\n', U'\t', U'\U0010FFFF', char32_t{0x80000000u}, U'\x0E'};
  std::mt19937 random(3);
  for (int round = 0; round < 400; ++round) {
    std::u32string text(random() % 70, U'x');
    for (char32_t& c : text) c = pieces[random() % std::size(pieces)];
    const std::size_t from = random() % (text.size() + 1);
    const std::size_t stop_at = 1 + random() % 8;  // the visit that says stop
    std::vector<std::size_t> plain, visited;
    for (std::size_t i = from; i < text.size(); ++i) {
      if (text[i] <= U'\r') plain.push_back(i);
    }
    const bool all = ForEachAtMost(text, U'\r', from, [&](std::size_t i) {
      visited.push_back(i);
      return visited.size() < stop_at;
    });
    EXPECT_EQ(all, plain.size() < stop_at) << round;
    plain.resize(std::min(plain.size(), stop_at));
    EXPECT_EQ(visited, plain) << round;
  }
}

TEST(TextScan, FindsBytesWhereTheirFindFindsThem) {
  // Patterns of one to nine bytes, at every place around the block borders, with near misses
  // (the first bytes alone) before them.
  for (const std::string pattern : {"/", "//", "///", "REM ", "&nbsp;///"}) {
    for (std::size_t at = 0; at <= 40; ++at) {
      std::string bytes(48, 'x');
      bytes.replace(at % 7, 2, pattern.substr(0, pattern.size() - 1 > 0 ? pattern.size() - 1 : 1));
      bytes.replace(at, pattern.size(), pattern);
      for (std::size_t from = 0; from <= bytes.size(); from += 3) {
        EXPECT_EQ(FindBytes(bytes, pattern, from), bytes.find(pattern, from)) << pattern << " " << at << " " << from;
      }
    }
  }
}

TEST(TextScan, FindsTextAcrossBlocks) {
  std::u32string text(50, U'A');
  text.replace(14, 17, U"Attribute VB_Name");
  EXPECT_EQ(FindText(text, U"Attribute VB_Name"), 14u);
  EXPECT_EQ(FindText(text, U"Attribute VB_Name", 15), std::u32string::npos);
  EXPECT_EQ(FindText(text, U"AAAB"), std::u32string::npos);
  EXPECT_EQ(FindText(U"", U"x"), std::u32string::npos);
}

TEST(TextScan, CountsAndPairsLoneLineEndsAsOneByOne) {
  // Line ends of every kind at every place around the block borders, in bytes and wide text.
  std::mt19937 random(11);
  for (int round = 0; round < 3010; ++round) {
    // The last rounds are long enough for a lane to count hundreds of lone ends.
    std::string bytes(round < 3000 ? random() % 80 : 20000 + random() % 100, 'a');
    for (char& c : bytes) c = round < 3000 ? "a\r\n\n\r  x"[random() % 9] : "\n\n\n\ra"[random() % 5];
    std::size_t lone = 0;
    std::string paired;
    for (std::size_t k = 0; k < bytes.size(); ++k) {
      const bool lone_lf = bytes[k] == '\n' && (k == 0 || bytes[k - 1] != '\r');
      const bool lone_cr = bytes[k] == '\r' && (k + 1 == bytes.size() || bytes[k + 1] != '\n');
      lone += lone_lf || lone_cr;
      paired += lone_lf || lone_cr ? std::string("\r\n") : std::string(1, bytes[k]);
    }
    EXPECT_EQ(CountLoneLineEnds(bytes), lone) << round;
    std::u32string wide(bytes.begin(), bytes.end());
    EXPECT_EQ(CountLoneLineEnds(wide), lone) << round;

    std::string in_place = bytes;
    PairLineEndsInPlace(in_place, lone);
    EXPECT_EQ(in_place, paired) << round;
    PairLineEndsInPlace(wide, lone);
    EXPECT_EQ(wide, std::u32string(paired.begin(), paired.end())) << round;
  }
}

TEST(TextScan, FindsCrLfPairsAsOneByOne) {
  // Mostly whole pairs, with a lone CR or LF now and then, at every place around the borders
  // of the sixty-four-byte steps (a pair split by a border too); parts that start after an
  // LF and end before the text does; a visit that stops early.
  std::mt19937 random(17);
  for (int round = 0; round < 4000; ++round) {
    std::string text;
    const std::size_t length = random() % 300;
    const bool spoiled = round % 4 == 0;
    while (text.size() < length) {
      const auto pick = random() % 12;
      text += pick < 2 ? std::string("\r\n") : pick == 2 && spoiled ? std::string(random() % 2 ? "\r" : "\n")
                                                                    : std::string(1, "ab\t \xE9"[random() % 5]);
    }
    std::vector<std::size_t> after_lf{0};
    for (std::size_t k = 0; k < text.size(); ++k) {
      if (text[k] == '\n') after_lf.push_back(k + 1);
    }
    const std::size_t from = after_lf[random() % after_lf.size()];
    std::size_t to = after_lf[random() % after_lf.size()];
    if (to < from || random() % 2) to = text.size();
    const std::size_t stop_at = round % 3 == 0 ? 1 + random() % 6 : SIZE_MAX;  // the visit that says stop

    std::vector<std::size_t> plain;
    bool whole = true;
    for (std::size_t k = from; k < to && whole; ++k) {
      if (text[k] == '\n') whole = false;
      if (text[k] != '\r') continue;
      if (k + 1 == to || text[k + 1] != '\n' || plain.size() + 1 == stop_at) whole = false;
      plain.push_back(k);
      ++k;
    }
    std::vector<std::size_t> visited;
    const bool all = ForEachCrLfPair(text, from, to, [&](std::size_t i) {
      visited.push_back(i);
      return visited.size() < stop_at;
    });
    ASSERT_EQ(all, whole) << round;
    // A refused or spoiled text's visits stop somewhere before the end; the rest are exact.
    if (whole) {
      EXPECT_EQ(visited, plain) << round;
    }
  }
}

TEST(TextScan, CountsAByteAsOneByOne) {
  // Lengths around the step and past the point where the lanes are added up; a byte above
  // 0x7F too.
  std::mt19937 random(5);
  for (const std::size_t length : {0u, 1u, 15u, 16u, 17u, 4079u, 4080u, 4081u, 12345u}) {
    std::string bytes(length, 'a');
    for (char& b : bytes) b = "\t\ta \xE9\t"[random() % 6];
    for (const char c : {'\t', '\xE9', 'z'}) {
      EXPECT_EQ(CountByte(bytes, c), static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), c)))
          << length << " " << int(c);
    }
  }
}

TEST(TextScan, ByteCensusAnswersAsTheOneByOneCountsDo) {
  // NULs, tabs, line ends and bytes above 0x7F at every place around the block borders, in
  // texts short and long enough for a lane to count past 255.
  std::mt19937 random(17);
  for (int round = 0; round < 2000; ++round) {
    const std::size_t length = round < 1990 ? random() % 70 : 9000 + random() % 40;
    std::string bytes(length, 'a');
    const std::string_view kinds = round % 3 == 0 ? std::string_view("a\r\n\t \0\xE9x", 8)
                                                  : std::string_view("a\r\n\t  xy", 8);
    for (char& c : bytes) c = kinds[random() % kinds.size()];
    const ByteCensus census = TakeByteCensus(bytes);
    EXPECT_EQ(census.has_nul, bytes.find('\0') != std::string::npos) << round;
    EXPECT_EQ(census.all_ascii, std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0; })) << round;
    EXPECT_EQ(census.lone_line_ends, CountLoneLineEnds(bytes)) << round;
    EXPECT_EQ(census.tabs, static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\t'))) << round;
    // In two parts, split wherever an LF falls.
    EXPECT_EQ(TakeByteCensusInParts(bytes, &TestWorkers(), 0), census) << round;
  }
}

}  // namespace
}  // namespace tessaline
