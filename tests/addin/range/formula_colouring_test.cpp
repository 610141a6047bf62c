/*
 * Checks how ColourFormula wraps nested calls of an already escaped formula in coloured spans. The
 * first test compares whole results for small formulas, the second builds one twelve calls deep to
 * reach the point where the palette starts over.
 */
#include <gtest/gtest.h>

#include "formula_colouring.h"

namespace tessaline::range {
namespace {

TEST(FormulaColouring, NestingLevels) {
  const struct {
    const char* formula;
    const char* coloured;
  } cases[] = {
      {"=A1+B1", "=A1+B1"},
      {"=(A1+B1)*2", "=(A1+B1)*2"},
      {"=WENN(SUMME(A1:A3)&gt;5;1;0)", "=WENN(<span style=\"color:blue;\">SUMME(A1:A3)</span>&gt;5;1;0)"},
      {"=IF(A1;SUM(B1;MAX(C1;D1));0)",
       "=IF(A1;<span style=\"color:blue;\">SUM(B1;<span style=\"color:green;\">MAX(C1;D1)</span>)</span>;0)"},
      // The first "(" after a ";" at the outer level opens level 0's colour.
      {"=1;ABS(2)", "=1;<span style=\"color:black;\">ABS(2)</span>"},
      {"=A1)", "=A1)"},
  };
  for (const auto& c : cases) EXPECT_EQ(ColourFormula(c.formula), c.coloured) << c.formula;
}

TEST(FormulaColouring, DeepNestingTakesTheColoursAgain) {
  std::string formula = "=F0(";
  for (int i = 1; i <= 11; ++i) formula += "F" + std::to_string(i) + "(";
  const std::string coloured = ColourFormula(formula + std::string(12, ')'));
  EXPECT_NE(coloured.find("<span style=\"color:navy;\">F9("), std::string::npos);
  // Ten colours serve levels 0 to 9, so F10 takes black, level 0's, and F11 blue.
  EXPECT_NE(coloured.find("<span style=\"color:black;\">F10(<span style=\"color:blue;\">F11("), std::string::npos);
  std::string closing;
  // F0 has no span, so eleven closings carry one and the twelfth bracket stands alone.
  for (int i = 0; i < 11; ++i) closing += ")</span>";
  EXPECT_TRUE(coloured.ends_with("F11(" + closing + ")")) << coloured;
}

}  // namespace
}  // namespace tessaline::range
