// The compact token list gives back what the scanners put in, long comments included.
#include <gtest/gtest.h>

#include <string>

#include "token_list.h"

namespace tessaline {
namespace {

TEST(TokenList, GivesBackEveryTokenLongTextsIncluded) {
  // A text of 16 MiB and more does not fit the compact form and is kept apart.
  const std::string scanned(std::size_t{1} << 24 | 7, 'x');
  TokenList list;
  list.Reset(10, scanned, 4);
  list.Append(TokenType::Word, 0, 3, std::string_view(scanned).substr(0, 3));
  list.Append(TokenType::Comment, 3, scanned.size() - 3, std::string_view(scanned).substr(3));
  list.AppendMarker(TokenType::Quote, 5);
  list.Append(TokenType::DocComment, 1, scanned.size() - 1, std::string_view(scanned).substr(1, scanned.size() - 3));
  ASSERT_EQ(list.Size(), 4u);
  const struct {
    TokenType type;
    std::uint32_t start, length;
    std::size_t text_length;
  } expected[] = {{TokenType::Word, 0, 3, 3},
                  {TokenType::Comment, 3, static_cast<std::uint32_t>(scanned.size() - 3), scanned.size() - 3},
                  {TokenType::Quote, 5, 0, 0},
                  {TokenType::DocComment, 1, static_cast<std::uint32_t>(scanned.size() - 1), scanned.size() - 3}};
  for (std::size_t k = 0; k < 4; ++k) {
    const Token t = list[k];
    EXPECT_EQ(t.type, expected[k].type) << k;
    EXPECT_EQ(t.start, expected[k].start) << k;
    EXPECT_EQ(t.length, expected[k].length) << k;
    EXPECT_EQ(t.text.size(), expected[k].text_length) << k;
    if (!t.text.empty()) {
      EXPECT_EQ(t.text.data(), scanned.data() + t.start) << k;
    }
  }
  EXPECT_EQ(list[4].type, TokenType::None);  // past the end: an empty token
  list.Append(TokenType::Word, 0, 1, "x");
  for (std::size_t k = list.Size(); k < 10; ++k) list.AppendMarker(TokenType::Other);
  EXPECT_THROW(list.AppendMarker(TokenType::Other), TokenLimitError);
}

}  // namespace
}  // namespace tessaline
