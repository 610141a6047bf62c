// The compact token list gives back what the scanners put in, long comments included.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "token_list.h"

namespace tessaline {
namespace {

TEST(TokenList, GivesBackEveryTokenLongTextsIncluded) {
  // Lengths of 4 MiB and more, and texts that fall short of their token by more than a line
  // end, do not fit the compact form and are kept apart.
  const std::string scanned(std::size_t{1} << 24 | 7, 'x');
  const std::string_view all(scanned);
  constexpr std::size_t kLong = (std::size_t{1} << 22) - 1;
  TokenList list;
  list.Reset(20, scanned, 4);
  list.Append(TokenType::Word, 0, 3, all.substr(0, 3));
  list.Append(TokenType::Comment, 3, scanned.size() - 3, all.substr(3));
  list.AppendMarker(TokenType::Quote, 5);
  list.Append(TokenType::DocComment, 1, scanned.size() - 1, all.substr(1, scanned.size() - 3));
  list.Append(TokenType::Comment, 7, 12, all.substr(7, 10));  // its line end left out
  list.Append(TokenType::Other, 9, 12, all.substr(9, 5));
  list.Append(TokenType::Comment, 2, kLong - 1, all.substr(2, kLong - 3));
  list.Append(TokenType::Comment, 2, kLong, all.substr(2, kLong - 2));
  list.AppendWhole(TokenType::Number, 4, 2);
  list.Append(TokenType::Comment, 6, kLong + 5, all.substr(6, kLong + 3));
  const struct {
    TokenType type;
    std::size_t start, length, text_length;
  } expected[] = {{TokenType::Word, 0, 3, 3},
                  {TokenType::Comment, 3, scanned.size() - 3, scanned.size() - 3},
                  {TokenType::Quote, 5, 0, 0},
                  {TokenType::DocComment, 1, scanned.size() - 1, scanned.size() - 3},
                  {TokenType::Comment, 7, 12, 10},
                  {TokenType::Other, 9, 12, 5},
                  {TokenType::Comment, 2, kLong - 1, kLong - 3},
                  {TokenType::Comment, 2, kLong, kLong - 2},
                  {TokenType::Number, 4, 2, 2},
                  {TokenType::Comment, 6, kLong + 5, kLong + 3}};
  ASSERT_EQ(list.Size(), std::size(expected));
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    const Token t = list[k];
    EXPECT_EQ(t.type, expected[k].type) << k;
    EXPECT_EQ(t.start, expected[k].start) << k;
    EXPECT_EQ(t.length, expected[k].length) << k;
    EXPECT_EQ(t.text.size(), expected[k].text_length) << k;
    if (!t.text.empty()) {
      EXPECT_EQ(t.text.data(), scanned.data() + t.start) << k;
    }
  }
  EXPECT_EQ(list[std::size(expected)].type, TokenType::None);  // past the end: an empty token
  for (std::size_t k = list.Size(); k < 20; ++k) list.AppendMarker(TokenType::Other);
  EXPECT_THROW(list.AppendMarker(TokenType::Other), TokenLimitError);
}

}  // namespace
}  // namespace tessaline
