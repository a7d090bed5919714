/*
 * Checks how list entries such as [RM=...], [ORM=...] and [SR=...] are split at commas into remark
 * and scale ruler records, with positions taken from matching texts in the block. The fixture
 * helpers build the list and hand the reader one shared err, which each tested call is expected to
 * leave empty. A call returns 1 when its entries are well formed and 0 at the first one with a
 * wrong item count, keeping the records read before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/err_info.h"
#include "template/block_template_reader.h"
#include "template/remark.h"
#include "template/scale_ruler.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"

namespace {

CStringArray List(const std::vector<std::string>& texts) {
  CStringArray list;
  for (const std::string& t : texts) list.Add(CString(t));
  return list;
}

class TemplateRemarks : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    block = tzt::addBlock(db, "TPL");
  }
  int Remarks(const std::vector<std::string>& texts, CArray<CRemark, CRemark&>& out) {
    CStringArray list = List(texts);
    return mgr.GetRemarks(block, list, out, err);
  }
  int Rulers(const std::vector<std::string>& texts, CArray<CScaleRuler, CScaleRuler&>& out) {
    CStringArray list = List(texts);
    return mgr.GetScaleRuler(block, list, out, err);
  }
  AcDbObjectId block;
  CBlockTemplateReader mgr;
  CErrInfo err;
};

// Members follow the order of the items in an [RM=...] entry, so a row can be read against its
// text from left to right.
struct RemarkRow {
  int layerId;
  const char* field;
  double v1, v2, v3;
  int i1, type, i2, i3;
};

void ExpectRemark(const CRemark& r, const RemarkRow& e) {
  EXPECT_EQ(r.m_layerId, e.layerId);
  EXPECT_EQ(r.m_fieldName, e.field);
  EXPECT_EQ(r.m_value1, e.v1);
  EXPECT_EQ(r.m_value2, e.v2);
  EXPECT_EQ(r.m_value3, e.v3);
  EXPECT_EQ(r.m_intValue1, e.i1);
  EXPECT_EQ(r.m_remarkType, e.type);
  EXPECT_EQ(r.m_intValue2, e.i2);
  EXPECT_EQ(r.m_intValue3, e.i3);
  // Stays 0 even for the ten-item entry, whose last item, 6, reaches none of the checked members.
  EXPECT_EQ(r.m_intValue4, 0);
}

TEST_F(TemplateRemarks, FieldAndPlainRemarks) {
  // Six items leave type 1, i2 0 and i3 -1; a seventh replaces only the type, as in the row ending
  // in 3. An [ORM=...] entry puts its three items in the values and gets type 2. Items that are
  // not numbers read as 0.
  const struct {
    const char* text;
    RemarkRow remark;
  } cases[] = {
      {"[RM=12,AREA,2.5,0,0,1]", {12, "AREA", 2.5, 0, 0, 1, 1, 0, -1}},
      {"[RM=12,AREA,2.5,0,0,1,3,4,5,6]", {12, "AREA", 2.5, 0, 0, 1, 3, 4, 5}},
      {"[RM=12,AREA,2.5,0,0,1,3]", {12, "AREA", 2.5, 0, 0, 1, 3, 0, -1}},
      {"[RM=x,, a,b,,]", {0, "", 0, 0, 0, 0, 1, 0, -1}},  // only the count of items is tested
      {"[RM=1, 面积 ,1,1,1,1]", {1, "面积", 1, 1, 1, 1, 1, 0, -1}},
      {"[ORM=1,2,3]", {0, "", 1, 2, 3, 0, 2, 0, -1}},
      {"  [ORM=1,2, 3]\t", {0, "", 1, 2, 3, 0, 2, 0, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CArray<CRemark, CRemark&> remarks;
    // The three extra entries must add nothing: keywords are case-sensitive, and "[RMX=" is not
    // "[RM=".
    CStringArray list = List({c.text, "[rm=1,a,1,1,1,1]", "[RMX=1]", "[MIN]"});
    EXPECT_EQ(mgr.GetRemarks(block, list, remarks, err), 1);
    ASSERT_EQ(remarks.GetSize(), 1);
    ExpectRemark(remarks[0], c.remark);
    EXPECT_EQ(list.GetSize(), 4);  // the list is only read
  }
}

TEST_F(TemplateRemarks, WrongItemCountStopsAndKeepsWhatWasRead) {
  // The RM entries have fewer than six items; ORM takes exactly three, so both two and four fail.
  const char* bad[] = {"[RM=12,AREA,2.5]", "[RM=]", "[RM=1,2,3,4,5", "[ORM=1,2]", "[ORM=1,2,3,4]", "[ORM="};
  for (const char* b : bad) {
    SCOPED_TRACE(b);
    CArray<CRemark, CRemark&> remarks;
    CRemark stale;
    // This element must disappear, otherwise the size below would be 2.
    remarks.Add(stale);
    err.Set(CErrInfo::kError, "stale");
    EXPECT_EQ(Remarks({"[ORM=1,2,3]", b, "[RM=1,a,1,1,1,1]"}, remarks), 0);
    // One record also shows that the valid [RM=...] after the bad entry was not reached.
    ASSERT_EQ(remarks.GetSize(), 1);
    EXPECT_EQ(remarks[0].m_remarkType, 2);
    // A failure sets no error either, so the return value is the only signal of it.
    EXPECT_TRUE(err.IsNull());
  }
}

TEST_F(TemplateRemarks, PositionIsLookedUpWithoutTheBlanks) {
  // The block holds the texts without blanks while the lists below add some, so a position is
  // found only if the entry is trimmed before the lookup.
  tzt::addText(block, "[RM=1,a,1,1,1,1]", AcGePoint3d(5, 6, 0));
  tzt::addText(block, "[SR=A,B,F,3.5]", AcGePoint3d(7, 8, 0));
  CArray<CRemark, CRemark&> remarks;
  EXPECT_EQ(Remarks({" [RM=1,a,1,1,1,1]"}, remarks), 1);
  ASSERT_EQ(remarks.GetSize(), 1);
  EXPECT_DOUBLE_EQ(remarks[0].m_position.x, 5);
  EXPECT_DOUBLE_EQ(remarks[0].m_position.y, 6);
  CArray<CScaleRuler, CScaleRuler&> rulers;
  EXPECT_EQ(Rulers({"\t[SR=A,B,F,3.5] "}, rulers), 1);
  ASSERT_EQ(rulers.GetSize(), 1);
  EXPECT_DOUBLE_EQ(rulers[0].m_position.x, 7);
  EXPECT_DOUBLE_EQ(rulers[0].m_position.y, 8);
}

TEST_F(TemplateRemarks, ScaleRulers) {
  // Four items are enough and a fifth is ignored. Blanks around an item are dropped, and a height
  // that is not a number becomes 0.
  const struct {
    const char* text;
    const char* p1;
    const char* p2;
    const char* font;
    double height;
  } cases[] = {
      {"[SR=A,B,F,3.5]", "A", "B", "F", 3.5},   {"[SR=A,B,F,3.5,X]", "A", "B", "F", 3.5},
      {"[SR=A,B,F,abc]", "A", "B", "F", 0},     {"[SR=A, B,F,3.5]", "A", "B", "F", 3.5},
      {"[SR=A,B,F, 3.5]", "A", "B", "F", 3.5},  {"[SR=A,B,宋体,2]", "A", "B", "宋体", 2},
      {"[SR=[SR=,B,F,1]", "[SR=", "B", "F", 1},  // only the first four bytes are the keyword
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CArray<CScaleRuler, CScaleRuler&> rulers;
    err.Set(CErrInfo::kWarning, "stale");
    EXPECT_EQ(Rulers({"[sr=1,2,3,4]", c.text}, rulers), 1);
    EXPECT_TRUE(err.IsNull());
    ASSERT_EQ(rulers.GetSize(), 1);
    EXPECT_EQ(rulers[0].m_rulerParam1, c.p1);
    EXPECT_EQ(rulers[0].m_rulerParam2, c.p2);
    EXPECT_EQ(rulers[0].m_fontName, c.font);
    EXPECT_EQ(rulers[0].m_textHeight, c.height);
  }
  // The default height is 2.5, so the 0 for "abc" above comes from parsing and not from a member
  // left unset.
  CScaleRuler fresh;
  EXPECT_EQ(fresh.m_fontName, "宋体");
  EXPECT_EQ(fresh.m_textHeight, 2.5);
}

TEST_F(TemplateRemarks, RulerWithFewItemsStopsAndKeepsWhatWasRead) {
  CArray<CScaleRuler, CScaleRuler&> rulers;
  EXPECT_EQ(Rulers({}, rulers), 1);
  EXPECT_EQ(rulers.GetSize(), 0);
  // The second entry is one item short, which ends the reading: "1" is kept and the ruler starting
  // with "5" is never added.
  EXPECT_EQ(Rulers({"[SR=1,2,3,4]", "[SR=A,B,F]", "[SR=5,6,7,8]"}, rulers), 0);
  ASSERT_EQ(rulers.GetSize(), 1);
  EXPECT_EQ(rulers[0].m_rulerParam1, "1");
  // rulers still holds one element here, so size 0 shows that the output is emptied even when the
  // first entry fails.
  EXPECT_EQ(Rulers({"[SR="}, rulers), 0);
  EXPECT_EQ(rulers.GetSize(), 0);
  CArray<CRemark, CRemark&> remarks;
  EXPECT_EQ(Remarks({}, remarks), 1);
  EXPECT_EQ(remarks.GetSize(), 0);
}

}  // namespace
