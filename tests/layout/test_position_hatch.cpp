/*
 * Checks CreatePosHatch, which fills the sheet's border with a pattern at the place where the
 * position viewport shows it. The border is carried into paper coordinates as a temporary copy in
 * model space, the hatch takes its loop from that copy, and the copy is erased again. The fixture
 * adds a viewport with easy numbers to the sheet fixture and records the model space count and the
 * drawing extents, which the tests compare after the call. Further tests refuse single database
 * operations or pass unusable borders, and expect either fallback settings or no hatch at all.
 */
#include <gtest/gtest.h>

#include "layout/position_hatch.h"
#include "layout/viewport_param.h"
#include "platform/db/database.h"
#include "platform/db/fault_plan.h"
#include "platform/db/hatch.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/layout/sheet_fixture.h"

namespace {

// An entity that cannot be copied: its clone answers null.
class Uncopyable : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(Uncopyable);

 public:
  // A null clone stops the carrying of the border at its first step, before there is a copy to
  // transform or append.
  AcDbObject* clone() const override { return nullptr; }
};
ACRX_DEFINE_MEMBERS(Uncopyable, AcDbEntity, "TZUNCOPYABLE")

struct HatchLook {
  std::string layer, pattern;
  int patternType = -1, color = 0, loops = 0;
  double angle = 0, scale = 0;
  bool associative = true, evaluated = false;
  Adesk::Int32 loopType = 0;
  std::vector<AcGePoint2d> loop;
  int sources = -1;
};

// Copies the properties out while the hatch is open and closes it before returning, so the tests
// can go on to erase or replace the hatch. If the open fails, the test is marked as failed and the
// defaults come back.
HatchLook lookOf(AcDbObjectId id) {
  HatchLook h;
  AcDbHatch* hatch = nullptr;
  if (acdbOpenObject(hatch, id, AcDb::kForRead) != Acad::eOk) {
    ADD_FAILURE() << "no hatch";
    return h;
  }
  h.layer = hatch->layer().str();
  h.pattern = hatch->patternName();
  h.patternType = hatch->patternType();
  h.color = hatch->color().colorIndex();
  h.angle = hatch->patternAngle();
  h.scale = hatch->patternScale();
  h.associative = hatch->associative();
  h.evaluated = hatch->isEvaluated();
  h.loops = hatch->numLoops();
  // Loop 0 may be asked for only if there is one; otherwise loop stays empty and sources stays -1.
  if (h.loops > 0) {
    AcGePoint2dArray v;
    AcGeDoubleArray b;
    hatch->getLoopAt(0, h.loopType, v, b);
    for (int i = 0; i < v.length(); ++i) h.loop.push_back(v[i]);
    AcDbObjectIdArray ids;
    hatch->getAssocObjIdsAt(0, ids);
    h.sources = ids.length();
  }
  hatch->close();
  return h;
}

class PositionHatch : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    // The position viewport: paper (0, 0)-(100, 100) over the model window of the border,
    // 400 x 300: k = 4, model centre (1200, 2150) at the paper centre (50, 50).
    viewport.Init("位置视口", 4000, AcGePoint3d(100, 100, 0), AcGePoint3d(0, 0, 0), AcGePoint2d(1000, 2000),
                  AcGePoint2d(1400, 2300), AcDbObjectId::kNull, AcDbObjectIdArray());
    // Taken after the base fixture has drawn its border, so that the border itself is part of the
    // count. A test that adds entities of its own has to count again.
    modelBefore = liveEntities(tzt::modelSpace(db)).size();
    extMin = db->extmin();
    extMax = db->extmax();
  }
  std::vector<AcDbObjectId> hatches() { return onLayer(layoutBlock, "Z-Sheet1-QNPRINTHATCH"); }
  // The carried copy of the border is gone again, and the drawing extents are as before.
  void expectNoCopyLeft() {
    EXPECT_EQ(liveEntities(tzt::modelSpace(db)).size(), modelBefore);
    EXPECT_EQ(db->extmin(), extMin);
    EXPECT_EQ(db->extmax(), extMax);
  }
  CViewportParam viewport;
  std::size_t modelBefore = 0;
  AcGePoint3d extMin, extMax;
};

TEST_F(PositionHatch, HatchesTheBorderWhereThePositionViewportShowsIt) {
  CreatePosHatch(templ, record, viewport);
  const std::vector<AcDbObjectId> found = hatches();
  ASSERT_EQ(found.size(), 1u);
  const HatchLook h = lookOf(found[0]);
  // A model point maps to 50 + (x - 1200) / 4 and 50 + (y - 2150) / 4. The corner (1000, 2000)
  // lands on (0, 12.5) and (1400, 2300) on (100, 87.5), so the border fills the paper's width but
  // not its height.
  EXPECT_TRUE(sameRing(h.loop, {{0, 12.5}, {100, 12.5}, {100, 87.5}, {0, 87.5}}));
  EXPECT_EQ(h.loops, 1);
  // The loop type is a set of flags, so the one bit is tested and others may be set beside it.
  EXPECT_TRUE(h.loopType & AcDbHatch::kExternal);
  EXPECT_EQ(h.sources, 0);  // its own copy of the geometry, no link to the erased copy
  EXPECT_EQ(h.pattern, "ANSI31");
  EXPECT_EQ(h.patternType, AcDbHatch::kPreDefined);
  EXPECT_DOUBLE_EQ(h.angle, 0.78539815);  // 45 degrees, pi taken as 3.1415926
  EXPECT_DOUBLE_EQ(h.scale, 1.0);
  EXPECT_EQ(h.color, 1);
  EXPECT_FALSE(h.associative);
  EXPECT_TRUE(h.evaluated);
  expectNoCopyLeft();
}

// Each bad setting falls back alone while the others keep their values. Angle text that is no
// number gives 0, a scale of 0 or a refused scale gives 1, and an unknown pattern gives ANSI31. A
// refused angle gives 30 degrees: 30 * 3.1415926 / 180 = 0.52359877.
TEST_F(PositionHatch, RefusedOrUnreadableSettingsFallBack) {
  const struct {
    const char* what;
    const char* pattern;
    const char* angle;
    const char* scale;
    AcDbFaultPlan::Kind refuse;
    bool armed;
    const char* wantPattern;
    double wantAngle, wantScale;
  } cases[] = {
      {"angle text no number", "ANSI37", "abc", "2", AcDbFaultPlan::kOpen, false, "ANSI37", 0.0, 2.0},
      {"scale 0", "ANSI31", "90", "0", AcDbFaultPlan::kOpen, false, "ANSI31", 1.57079630, 1.0},
      {"pattern not in the file", "NOPE", "0", "3", AcDbFaultPlan::kOpen, false, "ANSI31", 0.0, 3.0},
      {"angle refused", "ANSI31", "45", "1", AcDbFaultPlan::kHatchAngle, true, "ANSI31", 0.5235987666666667, 1.0},
      {"scale refused", "ANSI31", "45", "7", AcDbFaultPlan::kHatchScale, true, "ANSI31", 0.78539815, 1.0},
  };
  for (const auto& c : cases) {
    templ.m_posHatchPattern = c.pattern;
    templ.m_posHatchAngle = c.angle;
    templ.m_posHatchScale = c.scale;
    // The hatch does not exist yet when the fault is armed, so no object id can be named and null
    // is passed.
    if (c.armed) db->faultPlan().arm(c.refuse, AcDbObjectId::kNull, Acad::eRefused, 1);
    CreatePosHatch(templ, record, viewport);
    db->faultPlan().clear();
    const std::vector<AcDbObjectId> found = hatches();
    ASSERT_EQ(found.size(), 1u) << c.what;  // the earlier one is erased each time
    const HatchLook h = lookOf(found[0]);
    EXPECT_EQ(h.pattern, c.wantPattern) << c.what;
    EXPECT_NEAR(h.angle, c.wantAngle, 1e-12) << c.what;
    EXPECT_DOUBLE_EQ(h.scale, c.wantScale) << c.what;
  }
  expectNoCopyLeft();
}

TEST_F(PositionHatch, DegenerateViewportDrawsNothing) {
  // With no paper width there is no scale to carry the border with. The call gives up before it
  // makes the hatch layer, as the null layer id below shows.
  viewport.m_paperMaxPoint.x = viewport.m_paperMinPoint.x;
  CreatePosHatch(templ, record, viewport);
  EXPECT_TRUE(hatches().empty());
  EXPECT_TRUE(layerIdOf(db, "Z-Sheet1-QNPRINTHATCH").isNull());
  expectNoCopyLeft();
}

TEST_F(PositionHatch, NoHatchWhenTheBorderCannotBeCarried) {
  CreatePosHatch(templ, record, viewport);  // a hatch of an earlier composition
  ASSERT_EQ(hatches().size(), 1u);
  Uncopyable* uncopyable = new Uncopyable;
  const AcDbObjectId uncopyableId = tzt::appendTo(tzt::modelSpace(db), uncopyable);
  modelBefore = liveEntities(tzt::modelSpace(db)).size();
  const struct {
    const char* what;
    AcDbObjectId border;
    bool refuseOpen;
  } cases[] = {
      {"does not open", borderId, true},
      {"cannot be copied", uncopyableId, false},
      {"is no entity", borderLayer, false},
      {"is an open outline",
       tzt::addPolyline(tzt::modelSpace(db), {AcGePoint2d(1000, 2000), AcGePoint2d(1400, 2000)}, false), false},
  };
  // Counted after the table is built, because its last row appends the open outline to model
  // space.
  modelBefore = liveEntities(tzt::modelSpace(db)).size();
  for (const auto& c : cases) {
    record.m_borderId = c.border;
    if (c.refuseOpen) db->faultPlan().arm(AcDbFaultPlan::kOpen, c.border, Acad::eRefused, 1);
    // The first round meets the earlier hatch and must remove it although no new one can be made;
    // the later rounds start without any.
    CreatePosHatch(templ, record, viewport);
    db->faultPlan().clear();
    EXPECT_TRUE(hatches().empty()) << c.what;  // neither the old hatch nor one without a loop
    EXPECT_EQ(liveEntities(tzt::modelSpace(db)).size(), modelBefore) << c.what;
  }
}

TEST_F(PositionHatch, RefusedAppendsLeaveNoHatchAndNoCopy) {
  db->faultPlan().arm(AcDbFaultPlan::kAppendToBlock, layoutBlock, Acad::eRefused, 1);
  CreatePosHatch(templ, record, viewport);
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kAppendToBlock), 1);
  db->faultPlan().clear();
  EXPECT_TRUE(hatches().empty());
  // This time the temporary copy is refused, not the hatch. Without the copy there is no loop to
  // fill, so no hatch may appear either. The count of 1 below relies on clear() having reset the
  // earlier refusal.
  db->faultPlan().arm(AcDbFaultPlan::kAppendToBlock, db->modelSpaceId(), Acad::eRefused, 1);
  CreatePosHatch(templ, record, viewport);
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kAppendToBlock), 1);
  db->faultPlan().clear();
  EXPECT_TRUE(hatches().empty());
  expectNoCopyLeft();
}

}  // namespace
