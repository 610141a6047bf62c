/*
 * Checks the formula helpers as pure text functions, with no office running. Two formulas share a
 * shape when their references point to the same places as seen from the cells that hold them; the
 * other helpers shift references or turn R1C1 notation into A1. Cell positions are passed row
 * first and count from 1.
 */
#include <gtest/gtest.h>

#include "formula_shapes.h"

namespace tessaline::office {
namespace {

TEST(FormulaShapes, FilledFormulasShareAShape) {
  EXPECT_EQ(FormulaShape("=B1*2", 1, 4), FormulaShape("=B2*2", 2, 4));
  EXPECT_EQ(FormulaShape("=SUM($A$1:A3)", 3, 2), FormulaShape("=SUM($A$1:A4)", 4, 2));
  EXPECT_EQ(FormulaShape("=$A1", 1, 2), FormulaShape("=$A1", 1, 3));    // absolute column
  // An absolute row leaves the column relative: from column B, A$1 is one to the left and B$1 is
  // the column itself.
  EXPECT_NE(FormulaShape("=A$1", 1, 2), FormulaShape("=B$1", 1, 2));
  // Texts, function names and sheet names are no references.
  EXPECT_NE(FormulaShape("=B1&\"A1\"", 1, 3), FormulaShape("=B2&\"A2\"", 2, 3));
  EXPECT_NE(FormulaShape("=LOG10(B1)", 1, 3), FormulaShape("=LOG10(B1)", 2, 3));
  EXPECT_EQ(FormulaShape("=$'My Sheet'.A1", 1, 2), FormulaShape("=$'My Sheet'.A2", 2, 2));
}

TEST(FormulaShapes, ShiftedReferences) {
  // Two rows down and one column right: A1:A3 becomes B3:B5 and C$1 becomes D$1, while $B$2 and
  // the quoted "A1" stay.
  EXPECT_EQ(ShiftReferences("=WENN(SUMME(A1:A3)>5;\"A1\";$B$2+C$1)", 2, 1), "=WENN(SUMME(B3:B5)>5;\"A1\";$B$2+D$1)");
  EXPECT_EQ(ShiftReferences("=$'Mein Blatt'.A1*LOG10(B1)", 1, 0), "=$'Mein Blatt'.A2*LOG10(B2)");
  // One row above A1 is off the sheet, so no text comes back.
  EXPECT_FALSE(ShiftReferences("=A1", -1, 0).has_value());
}

TEST(FormulaShapes, R1C1ToA1) {
  const struct {
    const char* r1c1;
    // The cell that holds the formula: RC[-2] in row 1, column 3 is A1.
    int row, column;
    const char* a1;
  } cases[] = {
      {"RC[-2]+RC[-1]", 1, 3, "A1+B1"},
      {"IF(SUM(R[-1]C[-2]:R[1]C[-2])>5,1,0)", 2, 3, "IF(SUM(A1:A3)>5,1,0)"},
      {"R1C1*R[1]C", 5, 2, "$A$1*B6"},
      {"R2C[1]&\"RC\"", 1, 1, "B$2&\"RC\""},
      {"ROUND(RC[1],2)", 3, 1, "ROUND(B3,2)"},
      {"Sheet2!R[0]C[0]", 4, 4, "Sheet2!D4"},
  };
  for (const auto& c : cases) {
    const auto a1 = R1C1ToA1(c.r1c1, c.row, c.column);
    ASSERT_TRUE(a1.has_value()) << c.r1c1;
    EXPECT_EQ(*a1, c.a1) << c.r1c1;
  }
  EXPECT_FALSE(R1C1ToA1("SUM(R1:R3)", 1, 1).has_value());  // whole rows: asked of the office
  EXPECT_FALSE(R1C1ToA1("RC[-5]", 1, 2).has_value());      // off the sheet
}

}  // namespace
}  // namespace tessaline::office
