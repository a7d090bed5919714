/*
 * Tests how GetTemplateTables builds tables from a keyword list: a [TABLE=name] entry declares
 * one, and entries starting with [name_ supply its corners, row height, column widths and other
 * values. Row, repeat and column counts are then derived from these. The call also edits the list,
 * taking out the declarations and leaving the other entries in order. Tests go through Read, which
 * refills the fixture's tables on each call, so results must be checked before the next one.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "services/err_info.h"
#include "template/block_template_reader.h"
#include "template/template_table.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"

namespace {

CStringArray List(const std::vector<std::string>& texts) {
  CStringArray list;
  for (const std::string& t : texts) list.Add(CString(t));
  return list;
}
std::vector<std::string> Strings(const CStringArray& a) {
  std::vector<std::string> out;
  for (const CString& s : a) out.push_back(s.str());
  return out;
}
std::vector<double> Doubles(const AcArray<double>& a) { return std::vector<double>(a.begin(), a.end()); }

class TemplateTables : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    block = tzt::addBlock(db, "TPL");
  }
  void Text(const char* s, double x, double y) { tzt::addText(block, s, AcGePoint3d(x, y, 0)); }
  // Takes the list by reference because the reader removes entries from it and the tests inspect
  // what is left.
  int Read(CStringArray& list) {
    // A leftover error is planted before each call, so the check below proves that the reader
    // clears it.
    err.Set(CErrInfo::kError, "stale");
    const int r = mgr.GetTemplateTables(block, list, tables, err);
    EXPECT_TRUE(err.IsNull());
    return r;
  }
  AcDbObjectId block;
  CBlockTemplateReader mgr;
  CErrInfo err;
  CArray<CTemplateTable, CTemplateTable&> tables;
};

TEST_F(TemplateTables, WorkedExample) {
  Text("[T1_SP]", 0, 0);
  Text("[T1_EP]", 180, 96);
  CStringArray list = List({"[TABLE=T1]", "[T1_SP]", "[T1_EP]", "[T1_HANGGAO=8]", "[T1_LIEKUAN=20,40,30]",
                            "[T1_FONTHEIGHT=3.5]", "[T1_PAGETYPE=2]"});
  EXPECT_EQ(Read(list), 1);
  ASSERT_EQ(tables.GetSize(), 1);
  const CTemplateTable& t = tables[0];
  EXPECT_EQ(t.m_name, "T1");
  EXPECT_DOUBLE_EQ(t.m_endPoint.x, 180);
  EXPECT_DOUBLE_EQ(t.m_tableHeight, 96);
  // A height of 96 in rows of 8 gives 12; an exact fit does not add a thirteenth row.
  EXPECT_EQ(t.m_rowCount, 12);
  EXPECT_DOUBLE_EQ(t.m_tableWidth, 180);
  EXPECT_DOUBLE_EQ(t.m_columnWidthSum, 90);
  // The columns add up to 20 + 40 + 30 = 90, which fits twice into the width of 180.
  EXPECT_EQ(t.m_repeatCount, 2);
  EXPECT_EQ(t.m_columnCount, 3);
  EXPECT_EQ(t.m_rowHeight, 8.0f);
  EXPECT_EQ(t.m_fontHeight, 3.5f);
  EXPECT_EQ(t.m_hasFontHeight, 1);
  EXPECT_EQ(t.m_pageType, 2);
  EXPECT_EQ(t.m_columnWidths.growLength(), 8);
  EXPECT_EQ(Strings(list),
            (std::vector<std::string>{"[T1_SP]", "[T1_EP]", "[T1_HANGGAO=8]", "[T1_LIEKUAN=20,40,30]",
                                      "[T1_FONTHEIGHT=3.5]", "[T1_PAGETYPE=2]"}));
}

TEST_F(TemplateTables, WithoutDeclarationsNothingChanges) {
  CStringArray list = List({"[T1_SP]", "[LIEKUAN=1]"});
  CTemplateTable stale;  // the output list is emptied first
  tables.Add(stale);
  EXPECT_EQ(Read(list), 1);
  EXPECT_EQ(tables.GetSize(), 0);
  EXPECT_EQ(Strings(list), (std::vector<std::string>{"[T1_SP]", "[LIEKUAN=1]"}));
}

// Sizes and counts for corner, row-height and width combinations.
TEST_F(TemplateTables, DerivedSizes) {
  Text("[A_SP]", 0, 0);
  Text("[A_EP]", 100, 50);
  Text("[B_SP]", 0, 10);
  Text("[B_EP]", 100, 10);  // equal y: no height
  // Without a usable height and a positive, finite row height the row count falls back to 100, and
  // a quotient too large for an int is held at INT_MAX. The repeat count is 1 when the width sum
  // is wider than the table, not positive or too small; a sum of 0.5 in a width of 100 gives 200.
  // Columns are counted whatever their widths are, so -10 still counts as one.
  const struct {
    std::vector<std::string> texts;
    int rows, repeat, columns;
  } cases[] = {
      {{"[TABLE=A]", "[A_SP]", "[A_EP]", "[A_HANGGAO=0]"}, 100, 1, 0},
      {{"[TABLE=A]", "[A_SP]", "[A_EP]"}, 100, 1, 0},                                       // no row height
      {{"[TABLE=A]", "[A_SP]", "[A_EP]", "[A_HANGGAO=10]", "[A_LIEKUAN=60,50]"}, 5, 1, 2},  // wider than the table
      {{"[TABLE=A]", "[A_SP]", "[A_EP]", "[A_HANGGAO=-5]", "[A_LIEKUAN=-10]"},
       100,
       1,
       1},  // negative: not positive
      {{"[TABLE=A]", "[A_SP]", "[A_EP]", "[A_HANGGAO=1e-30]", "[A_LIEKUAN=1e-300,1e-300]"}, INT_MAX, 1, 2},
      {{"[TABLE=A]", "[A_SP]", "[A_EP]", "[A_HANGGAO=1e999]"}, 100, 1, 0},      // infinite row height
      {{"[TABLE=A]", "[A_SP]", "[A_EP]", "[A_LIEKUAN=0.0000001]"}, 100, 1, 1},  // too small a sum to divide by
      {{"[TABLE=A]", "[A_SP]", "[A_EP]", "[A_LIEKUAN=0.5]"}, 100, 200, 1},
      {{"[TABLE=B]", "[B_SP]", "[B_EP]", "[B_HANGGAO=5]"}, 100, 1, 0},
      {{"[TABLE=C]", "[C_HANGGAO=5]", "[C_LIEKUAN=5]"}, 100, 1, 1},  // no corners at all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.texts[0] + " " + c.texts.back());
    CStringArray list = List(c.texts);
    Read(list);
    ASSERT_EQ(tables.GetSize(), 1);
    EXPECT_EQ(tables[0].m_rowCount, c.rows);
    EXPECT_EQ(tables[0].m_repeatCount, c.repeat);
    EXPECT_EQ(tables[0].m_columnCount, c.columns);
  }
}

TEST_F(TemplateTables, KeywordsAnywhereInTheListAndListsThatAppend) {
  // Widths for T1 stand both before and after its first declaration and must be joined in list
  // order. T3 is never declared, so its entry creates no table, and "t1" does not match T1.
  CStringArray list = List({"[T1_LIEKUAN=20,30]", " [TABLE=T1] ", "[T2_LIEKUAN=7]", "[TABLE=T2]",
                            "[T1_LIEKUAN=10]", "[TABLE=T1]", "[T3_LIEKUAN=9]", "[t1_LIEKUAN=99]"});
  EXPECT_EQ(Read(list), 1);
  ASSERT_EQ(tables.GetSize(), 3);
  EXPECT_EQ(tables[0].m_name, "T1");
  EXPECT_EQ(Doubles(tables[0].m_columnWidths), (std::vector<double>{20, 30, 10}));
  EXPECT_EQ(tables[0].m_columnCount, 3);
  EXPECT_EQ(Doubles(tables[1].m_columnWidths), (std::vector<double>{7}));
  // Each declaration collects the full set by itself; the widths are neither shared out nor
  // doubled to six.
  EXPECT_EQ(Doubles(tables[2].m_columnWidths), (std::vector<double>{20, 30, 10}));  // the same name twice
  for (const CString& s : list) {
    // Trim changes the string in place, so it works on a copy; without it a declaration with a
    // leading blank, like the first one here, would slip through the check.
    CString t(s);
    EXPECT_NE(t.Trim().Left(7), "[TABLE=") << s.str();
  }
  // Eight entries less the three declarations.
  EXPECT_EQ(list.GetSize(), 5);
}

TEST_F(TemplateTables, EmptyNameAndTrailBytes) {
  // With an empty name the prefix is just "_", so these are the corners of the table declared by
  // "[TABLE=]".
  Text("[_SP]", 1, 1);
  Text("[_EP]", 11, 41);
  Text("[\x81]_SP]", 2, 2);
  // The name "\x81]" contains the byte of a closing bracket, so only the last bracket of an entry
  // may be taken as its end.
  CStringArray list = List({"[TABLE=]", "[_SP]", "[_EP]", "[_HANGGAO=10]", "[TABLE=\x81]]", "[\x81]_SP]",
                            "[\x81]_LIEKUAN=\x81,3]", "[TABLE=", "[TABLE"});
  EXPECT_EQ(Read(list), 1);
  ASSERT_EQ(tables.GetSize(), 3);
  EXPECT_EQ(tables[0].m_name, "");
  EXPECT_EQ(tables[0].m_rowCount, 4);  // (40 - 5) / 10 + 1
  EXPECT_DOUBLE_EQ(tables[0].m_tableWidth, 10);
  EXPECT_EQ(tables[1].m_name, "\x81]");
  EXPECT_DOUBLE_EQ(tables[1].m_startPoint.x, 2);
  // The comma after \x81 still separates items: the lone byte reads as 0 and the second item as 3.
  EXPECT_EQ(Doubles(tables[1].m_columnWidths), (std::vector<double>{0, 3}));
  EXPECT_EQ(tables[2].m_name, "");  // "[TABLE=": nothing after the keyword
  // "[TABLE" lacks the equals sign, so it declares nothing and stays in the list.
  EXPECT_EQ(Strings(list), (std::vector<std::string>{"[_SP]", "[_EP]", "[_HANGGAO=10]", "[\x81]_SP]",
                                                     "[\x81]_LIEKUAN=\x81,3]", "[TABLE"}));
}

}  // namespace
