/*
 * Checks the conversion rules underneath the range exports: points to pixels, colour numbers to
 * hex and palette index, cell addresses, line heights, and the recognition of numbers and dates in
 * text. The checks call free functions with literal inputs and share no state, so their order does
 * not matter.
 */
#include <gtest/gtest.h>

#include "cell_rules.h"
#include "tessaline/range/range.h"

namespace tessaline::range {
namespace {

TEST(CellRules, PixelsRoundHalvesToEvenAndOverflow) {
  // A point counts 1.3 pixels: 48 gives 62.4, hence 62, while 15 gives 19.5 and 25 gives 32.5,
  // which go to the even 20 and 32.
  const struct {
    double points;
    int pixels;
  } cases[] = {{48, 62}, {15, 20}, {25, 32}, {12.75, 17}, {0, 0}, {25205, 32766}};
  for (const auto& c : cases) EXPECT_EQ(PixelsOf(c.points), c.pixels) << c.points;
  EXPECT_EQ(ToInteger16(0.5), 0);
  EXPECT_EQ(ToInteger16(1.5), 2);
  EXPECT_EQ(ToInteger16(-2.5), -2);
  EXPECT_THROW(PixelsOf(25206), RangeError);  // 32767.8
  EXPECT_THROW(ToInteger16(-32769), RangeError);
}

TEST(CellRules, ColoursAddressesAndLineHeights) {
  EXPECT_EQ(HexOf(0x0000FF), "FF0000");
  EXPECT_EQ(HexOf(0x123456), "563412");
  // The XOR gives 0xFE795F, and the low byte comes first in the text.
  EXPECT_EQ(HexOf(0xFFFFFF ^ 100000), "5F79FE");
  EXPECT_EQ(NearestColorIndex(0x000000), 1);
  EXPECT_EQ(NearestColorIndex(0x0000FF), 3);   // red, the low byte
  EXPECT_EQ(NearestColorIndex(0xFE0000), 5);   // nearly blue
  EXPECT_EQ(NearestColorIndex(0xCCFFFF), 19);  // light yellow
  EXPECT_EQ(Address(7, 28, AddressForm::AbsoluteRow), "AB$7");
  EXPECT_EQ(Address(4, 2), "$B$4");
  EXPECT_EQ(Address(4, 702, AddressForm::Relative), "ZZ4");
  EXPECT_EQ(Address(4, 703, AddressForm::Relative), "AAA4");
  // Heights exist for the listed whole sizes; 7, 21 and 10.5 give 0.
  const std::pair<double, int> heights[] = {{8, 10}, {9, 13}, {10, 14}, {12, 14}, {13, 16}, {15, 16},
                                            {16, 21}, {17, 21}, {18, 23}, {19, 24}, {20, 26}, {7, 0},
                                            {21, 0}, {10.5, 0}};
  for (const auto& [size, pixels] : heights) EXPECT_EQ(LineHeight(size), pixels) << size;
}

TEST(CellRules, NumbersAndDates) {
  for (const char* yes : {"1", "-2.5", " 3,25 ", "1e5", "+7"}) EXPECT_TRUE(IsNumericText(yes)) << yes;
  for (const char* no : {"", "a1", "1e", "--1", ".", "12:30"}) EXPECT_FALSE(IsNumericText(no)) << no;
  for (const char* yes : {"3.1.2027", "2027-01-03", "1/3/2027", "12:30", "12:30:15", "03.01.2027 12:30"}) {
    EXPECT_TRUE(IsDateText(yes)) << yes;
  }
  for (const char* no : {"3.1", "2027-1", "12:3", "1.2.3.4", "abc"}) EXPECT_FALSE(IsDateText(no)) << no;
}

}  // namespace
}  // namespace tessaline::range
