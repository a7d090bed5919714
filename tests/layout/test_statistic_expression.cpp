/*
 * Checks how a totals item becomes the text of a table cell. Rows is an in-memory table that
 * answers field lookups through CStatisticRows, and the fixture fills it afresh for each test. A
 * test hands an item and the rows to EvaluateStatisticItem, then reads the cell's text, its failed
 * flag and the reason. A failure shows as "#", while an average, minimum or maximum without rows
 * gives an empty text and is no failure.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "layout/statistic_expression.h"
#include "platform/mbcs/mbcs.h"
#include "tests/fixtures/db_fixture.h"

namespace {

// Rows of a small parcel table: AREA with two decimals, FAR with one, a text field.
class Rows : public CStatisticRows {
 public:
  // A second call for the same field appends its values and replaces the decimals.
  void Add(const char* field, int decimals, std::vector<std::string> texts) {
    Column& c = m_columns[field];
    c.decimals = decimals;
    for (const std::string& t : texts) {
      StatisticValue v;
      v.text = CString(t);
      char* end = nullptr;
      v.number = std::strtod(t.c_str(), &end);
      // A value is a number only if strtod consumes the whole text, so "R2" stays a text. On "" it
      // stops at the terminating zero at once, so without the empty() test an empty value would
      // count as the number 0.
      v.isNumber = !t.empty() && *end == '\0';
      c.values.push_back(v);
    }
  }
  // Field names match in either case, so "area" finds AREA. The pointer leads into m_columns and
  // must not outlive this object; decimals keeps its old value when nullptr is returned.
  const std::vector<StatisticValue>* Field(const CString& name, int& decimals) const override {
    for (const auto& [key, column] : m_columns)
      if (_mbsicmp(key.c_str(), name) == 0) {
        decimals = column.decimals;
        return &column.values;
      }
    return nullptr;
  }

 private:
  struct Column {
    int decimals = 0;
    std::vector<StatisticValue> values;
  };
  std::map<std::string, Column> m_columns;
};

class StatisticItems : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    rows.Add("AREA", 2, {"1200.25", "830.5", "", "2000.04"});
    rows.Add("FAR", 1, {"1.2", "2.5", "0.8", ""});
    rows.Add("用地性质", 0, {"R2", "B1", "", "G1"});
  }
  Rows rows;
};

TEST_F(StatisticItems, ValuesOverTheRows) {
  struct Case {
    const char* item;
    const char* shown;
  } cases[] = {
      {"合计", "合计"},  // a plain item as it stands
      {" 合计 ", " 合计 "},
      {"{SUM(AREA)}", "4030.79"},          // the field's two decimals
      {"{round(SUM(AREA),1)}", "4030.8"},  // round's places
      {"{ROUND(sum(area), -2)}", "4000"},
      {"{round(SUM(AREA))}", "4031"},
      {"{COUNT(AREA)}", "3"},      // the empty value is not counted
      {"{count(用地性质)}", "3"},  // a text field counts its values
      {"{AVG(FAR)}", "1.5"},       // (1.2 + 2.5 + 0.8) / 3, one decimal
      {"{MIN(FAR)}", "0.8"},
      {"{MAX(AREA)}", "2000.04"},
      {"{SUM(AREA) / COUNT(AREA)}", "1343.60"},
      {"{(1 + 2) * 3 - 4 / 2}", "7.00"},  // precedence and parentheses; a quotient has 2
      {"{-SUM(FAR) + 10}", "5.5"},
      {"{round(2.675, 2)}", "2.68"},  // halves away from zero, as written
      {"{round(-0.5)}", "-1"},
      {"{0.0001 * 0}", "0.0000"},
  };
  // AREA sums to 1200.25 + 830.5 + 2000.04 = 4030.79; divided by its count of 3 that is
  // 1343.596..., shown as 1343.60. The double nearest to 2.675 lies just below it, so rounding the
  // bare binary value would give 2.67, not 2.68.
  for (const Case& c : cases) {
    const StatisticCell cell = EvaluateStatisticItem(CString(c.item), rows);
    EXPECT_FALSE(cell.failed) << c.item << ": " << cell.why.str();
    EXPECT_EQ(cell.text.str(), c.shown) << c.item;
  }
}

TEST_F(StatisticItems, WhatCannotBeShownIsHashWithAReason) {
  struct Case {
    const char* item;
    const char* reason;  // a part of why
  } cases[] = {
      {"{SUM(LENGTH)}", "no field named \"LENGTH\""},
      {"{SUM(AREA)", "\"}\" is missing"},
      {"{SUM(AREA) +}", "a value is missing"},
      {"{SUM(AREA}", "\")\" is missing"},
      {"{TOTAL(AREA)}", "unknown function"},
      {"{SUM AREA}", "\"SUM\" is no value"},
      {"{1 2}", "unexpected"},
      {"{}", "a value is missing"},
      {"{SUM()}", "a field name is missing"},
      {"{SUM(AREA) / (FAR - FAR)}", "\"FAR\" is no value: a field is named inside"},
      {"{SUM(AREA) / (COUNT(FAR) - 3)}", "divides by zero"},
      {"{round(SUM(AREA), 1.5)}", "whole number"},
      {"{.}", "malformed"},
      {"{$}", "a value is missing"},
  };
  for (const Case& c : cases) {
    const StatisticCell cell = EvaluateStatisticItem(CString(c.item), rows);
    EXPECT_TRUE(cell.failed) << c.item;
    EXPECT_EQ(cell.text.str(), "#") << c.item;
    EXPECT_NE(cell.why.str().find(c.reason), std::string::npos) << c.item << ": " << cell.why.str();
  }
}

TEST_F(StatisticItems, NoRowsGiveZeroSumsAndEmptyAverages) {
  Rows none;
  none.Add("AREA", 2, {});
  EXPECT_EQ(EvaluateStatisticItem("{SUM(AREA)}", none).text.str(), "0.00");
  EXPECT_EQ(EvaluateStatisticItem("{COUNT(AREA)}", none).text.str(), "0");
  // The last item shows that an empty result passes through arithmetic: doubling it gives an empty
  // text, neither 0 nor an error.
  for (const char* item : {"{AVG(AREA)}", "{MIN(AREA)}", "{MAX(AREA) * 2}"}) {
    const StatisticCell cell = EvaluateStatisticItem(CString(item), none);
    EXPECT_FALSE(cell.failed) << item;
    EXPECT_EQ(cell.text.str(), "") << item;
  }
}

TEST_F(StatisticItems, DeepNestingIsRefusedNotOverflowed) {
  // The parentheses balance around a plain 1, so depth alone makes this item fail. The minus signs
  // below nest without parentheses and must be refused as well.
  const std::string deep = "{" + std::string(100000, '(') + "1" + std::string(100000, ')') + "}";
  const StatisticCell cell = EvaluateStatisticItem(CString(deep), rows);
  EXPECT_TRUE(cell.failed);
  EXPECT_NE(cell.why.str().find("nested too deeply"), std::string::npos);
  const std::string minus = "{" + std::string(100000, '-') + "1}";
  EXPECT_TRUE(EvaluateStatisticItem(CString(minus), rows).failed);
}

}  // namespace
