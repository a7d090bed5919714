#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/sheet_table_layout.h"
#include "template/template_table.h"
#include "tests/fixtures/db_fixture.h"

namespace {

// A table as the template reader gives it: corners, widths, row height and the sizes
// worked out from them (the record's own arithmetic).
CTemplateTable Table(double x0, double y0, double x1, double y1, std::vector<double> widths, float rowHeight,
                     int rowCount) {
  CTemplateTable t;
  t.m_name = "P";
  t.m_startPoint = AcGePoint3d(x0, y0, 0);
  t.m_endPoint = AcGePoint3d(x1, y1, 0);
  for (double w : widths) t.m_columnWidths.append(w);
  t.m_columnCount = static_cast<int>(widths.size());
  t.m_rowHeight = rowHeight;
  t.m_rowCount = rowCount;
  return t;
}

std::string Joined(const std::vector<CString>& warnings) {
  std::string s;
  for (const CString& w : warnings) s += w.str() + "\n";
  return s;
}

class SheetTableLayoutTest : public DbTest {
 protected:
  SheetTableLayout layout;
  std::vector<CString> warnings;
};

TEST_F(SheetTableLayoutTest, RowsFlowIntoTheNextSetThenAreCounted) {
  // 180 wide, 96 high, rows of 8: 12 rows a set (header included), two sets of 90.
  const CTemplateTable t = Table(0, 96, 180, 0, {20, 40, 30}, 8, 12);
  struct Case {
    int features;
    bool totals;
    int shown, leftOut, setsUsed;
  } cases[] = {
      {0, false, 0, 0, 1},   {0, true, 0, 0, 1},    {10, true, 10, 0, 1}, {11, false, 11, 0, 1},
      {11, true, 11, 0, 2},  {21, true, 21, 0, 2},  {22, true, 21, 1, 2}, {30, true, 21, 9, 2},
      {22, false, 22, 0, 2}, {23, false, 22, 1, 2},
  };
  for (const Case& c : cases) {
    warnings.clear();
    ASSERT_TRUE(LayOutSheetTable(t, 3, c.features, c.totals, layout, warnings));
    EXPECT_EQ(layout.featureRowsShown, c.shown) << c.features;
    EXPECT_EQ(layout.featureRowsLeftOut, c.leftOut) << c.features;
    EXPECT_EQ(layout.SetsUsed(), c.setsUsed) << c.features;
    EXPECT_EQ(warnings.size(), c.leftOut > 0 ? 1u : 0u) << Joined(warnings);
    if (c.leftOut > 0) {
      EXPECT_NE(
          Joined(warnings).find(std::to_string(c.leftOut) + " of its " + std::to_string(c.features) + " rows"),
          std::string::npos);
    }
  }
  // 12 features: 11 in the first set under the header, the 12th first in the second.
  ASSERT_TRUE(LayOutSheetTable(t, 3, 12, true, layout, warnings));
  EXPECT_EQ(layout.SetOf(10), 0);
  EXPECT_EQ(layout.RowOf(10), 11);
  EXPECT_EQ(layout.SetOf(11), 1);
  EXPECT_EQ(layout.RowOf(11), 1);
  EXPECT_EQ(layout.SetOf(12), 1);  // the totals row follows
  EXPECT_EQ(layout.RowOf(12), 2);
  EXPECT_EQ(layout.RowsInSet(0), 12);
  EXPECT_EQ(layout.RowsInSet(1), 3);
  EXPECT_DOUBLE_EQ(layout.left, 0);
  EXPECT_DOUBLE_EQ(layout.top, 96);
  EXPECT_DOUBLE_EQ(layout.setWidth, 90);
  EXPECT_EQ(layout.sets, 2);
  EXPECT_DOUBLE_EQ(layout.textHeight, 2.5);  // the table sets no font height
}

TEST_F(SheetTableLayoutTest, FewerColumnsThanWidthsFitMoreSets) {
  const CTemplateTable t = Table(0, 96, 180, 0, {20, 40, 30}, 8, 12);
  ASSERT_TRUE(LayOutSheetTable(t, 2, 5, false, layout, warnings));
  EXPECT_EQ(layout.columns, (std::vector<int>{0, 1}));
  EXPECT_DOUBLE_EQ(layout.setWidth, 60);
  EXPECT_EQ(layout.sets, 3);
  ASSERT_TRUE(LayOutSheetTable(t, 7, 5, false, layout, warnings));  // cut to the widths
  EXPECT_EQ(layout.columns.size(), 3u);
  EXPECT_TRUE(warnings.empty()) << Joined(warnings);
}

TEST_F(SheetTableLayoutTest, BadTablesWarnOnceAndDrawWhatTheyCan) {
  struct Case {
    CTemplateTable table;
    bool drawn;
    const char* warning;
  } cases[] = {
      {Table(0, 0, 0, 0, {20}, 8, 100), false, "no area between its corners"},  // corners missing
      {Table(0, 0, 180, 0, {20}, 8, 100), false, "no area between its corners"},
      {Table(180, 0, 0, 96, {20, 40}, 8, 12), true, "not the upper left one"},  // inverted
      {Table(0, 96, 180, 0, {20, -5, 30}, 8, 12), true, "column 2 has no positive width"},
      {Table(0, 96, 180, 0, {0, 0}, 8, 12), false, "no column to draw"},  // "not numbers" read as 0
      {Table(0, 96, 180, 0, {}, 8, 12), false, "no column to draw"},
      {Table(0, 96, 180, 0, {20}, 0, 100), true, "no row height"},  // the record says 100
      {Table(0, 4, 180, 0, {20}, 0, 100), false, "no room for a row"},
      {Table(0, 96, 180, 0, {20}, 8, 1), false, "no room for a row"},
  };
  for (Case& c : cases) {
    warnings.clear();
    EXPECT_EQ(LayOutSheetTable(c.table, 3, 10, true, layout, warnings), c.drawn) << c.warning;
    ASSERT_EQ(warnings.size(), 1u) << Joined(warnings);
    EXPECT_NE(warnings.front().str().find(c.warning), std::string::npos) << Joined(warnings);
  }
  // Inverted corners: drawn from the upper left corner all the same.
  ASSERT_TRUE(LayOutSheetTable(cases[2].table, 3, 1, false, layout, warnings));
  EXPECT_DOUBLE_EQ(layout.left, 0);
  EXPECT_DOUBLE_EQ(layout.top, 96);
  // No row height: rows twice the text high, only as many as fit between the corners.
  ASSERT_TRUE(LayOutSheetTable(cases[6].table, 3, 40, true, layout, warnings));
  EXPECT_DOUBLE_EQ(layout.rowHeight, 5);
  EXPECT_EQ(layout.rowsPerSet, 19);
  EXPECT_LE(layout.rowsPerSet * layout.rowHeight, 96);
}

}  // namespace
