/*
 * Checks Round against tables of decimal answers, one table for each rounding mode, and then at
 * the limits of double. Mode 0 truncates, 2 sends halves to the even digit, and other modes send
 * halves away from zero. The cases centre on values whose binary form lies slightly off the
 * decimal one, where plain scaling and rounding can go wrong.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "services/common_fun_manager.h"

namespace {

// Negative decimals round to the left of the point: at -2 the unit is 100, so 1250 is 12.5 units
// and becomes 1300.
struct RoundCase {
  double value;
  int decimals;
  int mode;
  double expected;
};

class RoundTable : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundTable, GivesTheDecimalResult) {
  const RoundCase c = GetParam();
  // Exact equality: the result must be the double nearest the decimal answer.
  EXPECT_EQ(g_commonFunManager.Round(c.value, c.decimals, c.mode), c.expected)
      << c.value << " at " << c.decimals << " mode " << c.mode;
}

// 2.675 is stored as 2.67499999..., yet 2.68 is expected: a half is judged by the decimal number
// as written, not by its binary value.
INSTANTIATE_TEST_SUITE_P(
    HalvesAwayFromZero, RoundTable,
    ::testing::Values(RoundCase{1250.5, 2, 1, 1250.5}, RoundCase{1250.5, 0, 1, 1251.0},
                      RoundCase{13.005, 0, 1, 13.0}, RoundCase{2.675, 2, 1, 2.68}, RoundCase{1.005, 2, 1, 1.01},
                      RoundCase{0.285, 2, 1, 0.29}, RoundCase{-0.5, 0, 1, -1.0}, RoundCase{-2.5, 0, 1, -3.0},
                      RoundCase{-1.005, 2, 1, -1.01}, RoundCase{0.4999999999999999, 0, 1, 0.0},
                      RoundCase{9.995, 2, 1, 10.0}, RoundCase{999.5, 0, 1, 1000.0},
                      RoundCase{1250.0, -2, 1, 1300.0}, RoundCase{1249.0, -2, 1, 1200.0},
                      RoundCase{49.0, -2, 1, 0.0}, RoundCase{50.0, -2, 1, 100.0}, RoundCase{0.0004, 2, 1, 0.0},
                      RoundCase{1e-30, 2, 1, 0.0}, RoundCase{123456789.123, 20, 1, 123456789.123},
                      RoundCase{7.0, 3, 1, 7.0},
                      // Any mode other than 0 and 2 rounds as mode 1.
                      RoundCase{2.5, 0, 7, 3.0}));

// 2.675 goes up to 2.68 and 2.665 down to 2.66, as 8 and 6 are even. 2.5000001 is past the half,
// so it goes up to 3.
INSTANTIATE_TEST_SUITE_P(HalvesToEven, RoundTable,
                         ::testing::Values(RoundCase{2.5, 0, 2, 2.0}, RoundCase{3.5, 0, 2, 4.0},
                                           RoundCase{0.5, 0, 2, 0.0}, RoundCase{-2.5, 0, 2, -2.0},
                                           RoundCase{2.675, 2, 2, 2.68}, RoundCase{2.665, 2, 2, 2.66},
                                           RoundCase{2.5000001, 0, 2, 3.0}));

// Truncation goes towards zero, so -2.679 gives -2.67 and not -2.68.
INSTANTIATE_TEST_SUITE_P(Truncates, RoundTable,
                         ::testing::Values(RoundCase{2.679, 2, 0, 2.67}, RoundCase{-2.679, 2, 0, -2.67},
                                           // 1.15 is 1.149999... in binary: truncation still keeps 1.15.
                                           RoundCase{1.15, 2, 0, 1.15}, RoundCase{0.29, 2, 0, 0.29},
                                           RoundCase{99.99, 0, 0, 99.0}));

TEST(Round, KeepsValuesThatAreNotFiniteAndLargeOnes) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(g_commonFunManager.Round(inf, 2, 1), inf);
  // NaN is unequal to itself, so EXPECT_EQ would fail even on the right result.
  EXPECT_TRUE(std::isnan(g_commonFunManager.Round(std::nan(""), 2, 1)));
  // About 1.8e308, which to the nearest 1e308 would be 2e308, more than a double can hold.
  const double big = std::numeric_limits<double>::max();
  // Rounding up past the largest double would overflow: the value stays.
  EXPECT_EQ(g_commonFunManager.Round(big, -308, 1), big);
  // 1.5 is nothing beside a unit of 1e1000, so it becomes 0, while 1000 decimals leave it as it
  // is.
  EXPECT_EQ(g_commonFunManager.Round(1.5, -1000, 1), 0.0);
  EXPECT_EQ(g_commonFunManager.Round(1.5, 1000, 1), 1.5);
}

}  // namespace
