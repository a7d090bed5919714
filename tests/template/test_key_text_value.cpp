/*
 * Checks the small readers that key texts such as "[LIEKUAN=1,2]" pass through: testing the
 * keyword, cutting out the value and turning it into a number. They work on bytes in code page
 * 936, where a trail byte can equal "[" or "]", so cutting has to respect whole characters.
 * Unreadable or null numbers give 0 instead of an error.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "template/key_text_value.h"

namespace {

// An exponent counts only if digits follow it, so "1e+" is 1. Hexadecimal, "inf" and "nan" are not
// read, though strtod would take them.
TEST(KeyTextValue, DecimalReadingTakesTheLongestDecimalPrefix) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"3.5", 3.5},  {" \t3.5", 3.5},  {"abc", 0},      {"", 0},           {"7.", 7},       {".5", 0.5},
      {"1e3", 1000}, {"1e", 1},        {"1e+", 1},      {"2.5E-1x", 0.25}, {"-2.5x", -2.5}, {"+4", 4},
      {"0x10", 0},   {"inf", 0},       {"nan", 0},      {".", 0},          {"-", 0},        {" .e1", 0},
      {"1,5", 1},    {"7.5\x81", 7.5}, {"\x81\x5D", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(tzkey::ReadDecimal(c.text), c.value) << c.text;
  EXPECT_EQ(tzkey::ReadDecimal("1e999"), HUGE_VAL);
  EXPECT_EQ(tzkey::ReadDecimal("-1e999"), -HUGE_VAL);
  EXPECT_EQ(tzkey::ReadDecimal(nullptr), 0);
}

// Values beyond int stop at INT_MAX or INT_MIN instead of wrapping. A sign must touch its digits,
// so "- 1" is 0.
TEST(KeyTextValue, IntegerReadingStopsAtTheFirstNonDigitAndHoldsTheRange) {
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"4.9", 4},
      {" -12", -12},
      {"+7", 7},
      {"abc", 0},
      {"", 0},
      {"1 2", 1},
      {"- 1", 0},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"99999999999999999999", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-99999999999", INT_MIN},
      {"\x81"
       "5",
       0},
  };
  for (const auto& c : cases) EXPECT_EQ(tzkey::ReadInteger(c.text), c.value) << c.text;
  EXPECT_EQ(tzkey::ReadInteger(nullptr), 0);
}

TEST(KeyTextValue, TheLastCharacterIsDroppedWhole) {
  const struct {
    const char* text;
    const char* keyword;
    const char* value;
  } cases[] = {
      {"[LIEKUAN=1,2]", "[LIEKUAN=", "1,2"},
      {"[LIEKUAN=1,2[LIEKUAN=3]", "[LIEKUAN=", "1,23"},  // every occurrence goes
      {"[LIEKUAN=", "[LIEKUAN=", ""},
      {"[LIEKUAN=]", "[LIEKUAN=", ""},
      {"[LIEKUAN=1,\x81\x5D", "[LIEKUAN=", "1,"},            // a double-byte last character
      {"[LIEKUAN=1,\x81", "[LIEKUAN=", "1,"},                // a lone lead byte is one byte
      {"x\x81[LIEKUAN=1]", "[LIEKUAN=", "x\x81[LIEKUAN=1"},  // "[" is a trail byte there
  };
  // The keyword is cut out first, then the last character goes: "1,23]" becomes "1,23".
  for (const auto& c : cases) EXPECT_EQ(tzkey::ValueWithout(c.text, c.keyword), c.value) << c.text;
  EXPECT_EQ(tzkey::ValueAfter("[SR=a,b]", 4), "a,b");
  // The text is shorter than the four bytes to skip, so the value is empty.
  EXPECT_EQ(tzkey::ValueAfter("[SR", 4), "");
}

TEST(KeyTextValue, KeywordTestsCompareTheFirstBytes) {
  EXPECT_TRUE(tzkey::BeginsWith("[SR=1]", "[SR="));
  EXPECT_FALSE(tzkey::BeginsWith("[SR", "[SR="));
  EXPECT_FALSE(tzkey::BeginsWith("[sr=1]", "[SR="));
  EXPECT_TRUE(tzkey::BeginsWithNoCase("[tabletype=2]", "[TableTYPE="));
  EXPECT_FALSE(tzkey::BeginsWithNoCase("[tabletype", "[TableTYPE="));
  // Ignoring case affects letters only; ":" does not pass for "=".
  EXPECT_FALSE(tzkey::BeginsWithNoCase("[tabletype:2]", "[TableTYPE="));
}

}  // namespace
