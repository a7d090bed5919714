/*
 * Exercises the lookup of template keywords as texts in a drawing block, where the insertion point
 * of a matching text becomes a point of CTemplateParam. A test fills the block made in SetUp, then
 * passes a keyword list to ReadTemplateParams, a single key to GetKeyTextPosition, or both, and
 * compares coordinates. Competing texts sit at different coordinates, so a wrong match shows as a
 * wrong number. Two tests arm open faults on the fixture's database and clear them once the
 * affected reads are done.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/attribute_definition.h"
#include "platform/db/database.h"
#include "platform/db/fault_plan.h"
#include "platform/db/object.h"
#include "template/block_template_reader.h"
#include "template/template_param.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"

namespace {

CStringArray List(const std::vector<std::string>& texts) {
  CStringArray list;
  for (const std::string& t : texts) list.Add(CString(t));
  return list;
}

void ExpectAt(const AcGePoint3d& p, double x, double y) {
  EXPECT_DOUBLE_EQ(p.x, x);
  EXPECT_DOUBLE_EQ(p.y, y);
}

class TemplatePositions : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // The base SetUp has to run first, because the block is added to the database it prepares.
    block = tzt::addBlock(db, "TPL");
  }
  // Returns the id so that a test can later erase this one text or make its opening fail.
  AcDbObjectId Text(const char* s, double x, double y) { return tzt::addText(block, s, AcGePoint3d(x, y, 0)); }
  AcDbObjectId block;
  CBlockTemplateReader mgr;
};

TEST_F(TemplatePositions, EachPositionKeywordTakesItsTextsPosition) {
  const struct {
    const char* keyword;
    // A pointer to member lets one loop check nine different points through p.*member.
    AcGePoint3d CTemplateParam::*member;
  } rows[] = {
      {"[SP]", &CTemplateParam::m_tableStartPoint},     {"[EP]", &CTemplateParam::m_tableEndPoint},
      {"[MAX]", &CTemplateParam::m_maxPoint},           {"[MIN]", &CTemplateParam::m_minPoint},
      {"[TZXH]", &CTemplateParam::m_tzxhPoint},         {"[TLSP]", &CTemplateParam::m_legendStartPoint},
      {"[TZBORDER]", &CTemplateParam::m_tzBorderPoint}, {"[PMAX]", &CTemplateParam::m_posMaxPoint},
      {"[PMIN]", &CTemplateParam::m_posMinPoint},
  };
  CStringArray keys;
  for (int i = 0; i < 9; ++i) {
    tzt::addPolyline(block, {AcGePoint2d(0, 0), AcGePoint2d(1, 1)}, false);  // line work between the texts
    // Row i sits at (10 + i, 20 + i), so [MIN], row 3, must give (13, 23) and no two rows can be
    // confused.
    Text(rows[i].keyword, 10 + i, 20 + i);
    keys.Add(rows[i].keyword);
  }
  CTemplateParam p;
  EXPECT_EQ(mgr.ReadTemplateParams(block, keys, p), 1);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(rows[i].keyword);
    ExpectAt(p.*rows[i].member, 10 + i, 20 + i);
  }
  EXPECT_EQ(p.m_hasLegendStartPoint, 1);
  EXPECT_EQ(p.m_hasPosWindow, 1);
}

TEST_F(TemplatePositions, PositionWindowNeedsBothCornersInOneCall) {
  Text("[PMIN]", 1, 1);
  Text("[PMAX]", 9, 9);
  CTemplateParam p;
  // Both points arrive in the same p, yet the flag stays 0: a corner read in an earlier call does
  // not count towards the pair.
  mgr.ReadTemplateParams(block, List({"[PMIN]"}), p);
  mgr.ReadTemplateParams(block, List({"[PMAX]"}), p);
  EXPECT_EQ(p.m_hasPosWindow, 0);
  ExpectAt(p.m_posMinPoint, 1, 1);
  ExpectAt(p.m_posMaxPoint, 9, 9);
  // Neither the reversed order nor the leading blank matters once both corners are in one list.
  mgr.ReadTemplateParams(block, List({"[PMAX]", " [PMIN]"}), p);
  EXPECT_EQ(p.m_hasPosWindow, 1);
  mgr.ReadTemplateParams(block, List({"[PMIN]"}), p);
  EXPECT_EQ(p.m_hasPosWindow, 1);  // never set back here
}

TEST_F(TemplatePositions, TrimmedTextIsLookedUpAsItIs) {
  Text("[MIN]", 3, 4);
  Text(" [MAX] ", 5, 6);  // the block holds the blanks: the trimmed text is not found
  Text("[min]", 7, 8);
  CTemplateParam p;
  // "[min]" comes last, so if case were ignored its (7, 8) would replace the (3, 4) expected
  // below.
  mgr.ReadTemplateParams(block, List({" [MIN] ", " [MAX] ", "[min]"}), p);
  ExpectAt(p.m_minPoint, 3, 4);
  ExpectAt(p.m_maxPoint, 0, 0);
}

TEST_F(TemplatePositions, MissingTextLeavesTheMemberAsItWas) {
  CTemplateParam p;
  // Values other than zero tell a member left alone from one reset to the origin.
  p.m_maxPoint.set(1, 2, 3);
  mgr.ReadTemplateParams(block, List({"[MAX]", "[TLSP]"}), p);
  ExpectAt(p.m_maxPoint, 1, 2);
  EXPECT_EQ(p.m_hasLegendStartPoint, 1);  // the keyword was read, its text is just not there
}

// The first single-line text in block order wins: erased texts and multi-line texts do
// not count, attribute definitions do; an entity that cannot be opened is passed over.
TEST_F(TemplatePositions, FirstSingleLineTextInBlockOrder) {
  // The [SP] candidates lie at 1, 2, 3 and 4 in block order; the first two are skipped, so the
  // attribute definition at (3, 3) wins.
  const AcDbObjectId erased = Text("[SP]", 1, 1);
  tzt::addMText(block, "[SP]", AcGePoint3d(2, 2, 0));
  AcDbAttributeDefinition* def = new AcDbAttributeDefinition(AcGePoint3d(3, 3, 0), "[SP]", "TAG", "");
  tzt::appendTo(block, def);
  Text("[SP]", 4, 4);
  const AcDbObjectId locked = Text("[EP]", 5, 5);
  Text("[EP]", 6, 6);
  {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, erased, AcDb::kForWrite), Acad::eOk);
    obj->erase();
    // Closed before the reads, since an object still open for write cannot be opened for read.
    obj->close();
  }
  db->faultPlan().arm(AcDbFaultPlan::kOpen, locked);

  CTemplateParam p;
  mgr.ReadTemplateParams(block, List({"[SP]", "[EP]"}), p);
  ExpectAt(p.m_tableStartPoint, 3, 3);
  ExpectAt(p.m_tableEndPoint, 6, 6);
  // The lookup of one text gives the same.
  AcGePoint3d sp, ep;
  // The open fault is still armed here, so the single lookup must also pass over (5, 5) and reach
  // (6, 6).
  mgr.GetKeyTextPosition(block, "[SP]", sp);
  mgr.GetKeyTextPosition(block, "[EP]", ep);
  ExpectAt(sp, 3, 3);
  ExpectAt(ep, 6, 6);
  db->faultPlan().clear();
}

TEST_F(TemplatePositions, KeyTextPositionComparesBytesExactly) {
  Text("[TZXH]", 1, 2);
  // One extra leading byte makes this a different key, so each of the two texts must be found only
  // by its own full string.
  Text("\x81[TZXH]", 3, 4);
  const struct {
    const char* key;
    bool found;
    double x, y;
  } cases[] = {
      {"[TZXH]", true, 1, 2},     {"[tzxh]", false, 0, 0}, {"[TZXH", false, 0, 0},
      {"\x81[TZXH]", true, 3, 4}, {"", false, 0, 0},
  };
  for (const auto& c : cases) {
    AcGePoint3d pt(-1, -1, -1);
    // The result is 1 even when nothing matches; only the untouched (-1, -1) shows a miss.
    EXPECT_EQ(mgr.GetKeyTextPosition(block, c.key, pt), 1) << c.key;
    if (c.found) ExpectAt(pt, c.x, c.y);
    else ExpectAt(pt, -1, -1);
  }
}

TEST_F(TemplatePositions, BlockThatDoesNotOpenLeavesThePoint) {
  Text("[MIN]", 3, 4);
  db->faultPlan().arm(AcDbFaultPlan::kOpen, block);
  AcGePoint3d pt(7, 7, 7);
  EXPECT_EQ(mgr.GetKeyTextPosition(block, "[MIN]", pt), 1);
  ExpectAt(pt, 7, 7);
  CTemplateParam p;
  EXPECT_EQ(mgr.ReadTemplateParams(block, List({"[MIN]", "[LIEKUAN=1]"}), p), 1);
  ExpectAt(p.m_minPoint, 0, 0);
  EXPECT_EQ(p.m_columnWidths.length(), 1);  // values do not need the block
  // At least one failed open for each of the two calls proves that the fault was hit, not that the
  // text was merely absent.
  EXPECT_GE(db->faultPlan().fired(AcDbFaultPlan::kOpen), 2);
  db->faultPlan().clear();
  EXPECT_EQ(mgr.GetKeyTextPosition(AcDbObjectId::kNull, "[MIN]", pt), 1);
  ExpectAt(pt, 7, 7);
}

// Many texts, duplicates among them, in a scattered order: the one-walk reading gives
// what a lookup per keyword gives.
TEST_F(TemplatePositions, OneWalkAgreesWithOneLookupPerKeyword) {
  const char* keys[] = {"[SP]", "[EP]", "[MAX]", "[MIN]", "[TZXH]", "[TLSP]", "[TZBORDER]", "[PMAX]", "[PMIN]"};
  for (int i = 0; i < 60; ++i) {
    // 7 and 9 share no factor, so every nine texts in a row use each keyword once, in the order 0,
    // 7, 5, 3 and so on.
    Text(keys[(i * 7) % 9], i, 100 - i);
    if (i % 5 == 0) Text("[LIEKUAN=1]", -i, -i);
  }
  CStringArray list;
  for (const char* k : keys) list.Add(k);
  list.Add("[MIN]");  // twice in the list
  CTemplateParam p;
  mgr.ReadTemplateParams(block, list, p);
  // Same order as keys, because index k pairs the two arrays below.
  const AcGePoint3d* members[] = {&p.m_tableStartPoint, &p.m_tableEndPoint, &p.m_maxPoint,
                                  &p.m_minPoint,        &p.m_tzxhPoint,     &p.m_legendStartPoint,
                                  &p.m_tzBorderPoint,   &p.m_posMaxPoint,   &p.m_posMinPoint};
  for (int k = 0; k < 9; ++k) {
    AcGePoint3d one;
    mgr.GetKeyTextPosition(block, keys[k], one);
    EXPECT_TRUE(members[k]->isEqualTo(one)) << keys[k];
    // Finds the earliest text holding keyword k: for k = 5, 2 * 7 % 9 = 5, so the point must be
    // (2, 98).
    int first = 0;
    while ((first * 7) % 9 != k) ++first;
    ExpectAt(*members[k], first, 100 - first);
  }
}

}  // namespace
