/*
 * Checks what CAcadViewportMgr::DrawViewport appends to a layout block for a given CViewportParam:
 * a viewport with its view and frozen layers and, where the boundary can be used, a scaled copy of
 * it as the clip outline. The fixture makes a layer and a layout, and param() builds one fixed
 * pair of paper and model windows with a chosen scale, boundary and layer. The tests read the
 * result back from the database and count live entities before and after, so that a stray outline
 * left in the block is noticed too.
 */
#include <gtest/gtest.h>

#include "layout/acad_viewport_mgr.h"
#include "layout/viewport_param.h"
#include "platform/db/database.h"
#include "platform/db/fault_plan.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/layout/sheet_fixture.h"

namespace {

class DrawViewport : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    tzt::addLayer(db, "Front", 2);
    // The id of the new layout's block comes back through block, which has to be filled before a
    // test draws into it or counts its entities.
    tzt::addLayout(db, "Sheet", &block);
  }
  // A viewport of 200 x 100 paper units centred at (150, 100), showing the model window
  // (1000, 2000)-(1400, 2200) at 1:scale.
  CViewportParam param(double scale, AcDbObjectId clip = AcDbObjectId::kNull, const char* layer = "Front") {
    CViewportParam p;
    // Init takes the paper maximum before the paper minimum, but the model minimum before the
    // model maximum. With the paper points swapped the width would come out as 50 - 250 = -200
    // instead of 200.
    p.Init(layer, scale, AcGePoint3d(250, 150, 0), AcGePoint3d(50, 50, 0), AcGePoint2d(1000, 2000),
           AcGePoint2d(1400, 2200), clip, AcDbObjectIdArray());
    return p;
  }
  AcDbObjectId block;
};

TEST_F(DrawViewport, PlacesTheViewportAndItsViewAtTheScale) {
  const AcDbObjectId hidden = tzt::addLayer(db, "Hidden");
  CViewportParam p = param(2000);
  p.m_frozenLayerIds.append(hidden);
  EXPECT_EQ(CAcadViewportMgr().DrawViewport(block, p), 1);
  const std::vector<VpView> vps = sheetViewports(block);
  ASSERT_EQ(vps.size(), 1u);
  const VpView& v = vps[0];
  EXPECT_EQ(v.layer, "Front");
  EXPECT_DOUBLE_EQ(v.width, 200);
  EXPECT_DOUBLE_EQ(v.height, 100);
  EXPECT_DOUBLE_EQ(v.centre.x, 150);
  EXPECT_DOUBLE_EQ(v.centre.y, 100);
  // The view centre is the middle of the model window: (1000 + 1400) / 2 = 1200 and (2000 + 2200)
  // / 2 = 2100. At 0.5 paper units per model unit the 200 x 100 viewport shows 400 x 200, which is
  // exactly that window.
  EXPECT_DOUBLE_EQ(v.viewCentre.x, 1200);
  EXPECT_DOUBLE_EQ(v.viewCentre.y, 2100);
  EXPECT_DOUBLE_EQ(v.customScale, 0.5);  // 1000 / 2000
  EXPECT_TRUE(v.locked);
  EXPECT_TRUE(v.on);
  EXPECT_TRUE(v.clip.isNull());
  EXPECT_EQ(v.frozen, std::vector<AcDbObjectId>{hidden});
}

// With a scale of 0 there is no factor 1000 / scale to size an outline with, so the boundary is
// passed over although the same rectangle clips at a scale of 4000 in a later test.
TEST_F(DrawViewport, NoScaleKeepsTheDefaultViewAndDrawsNoClipOutline) {
  const AcDbObjectId boundary = tzt::addRectangle(tzt::modelSpace(db), 1000, 2000, 1400, 2200);
  const std::size_t before = liveEntities(block).size();
  CAcadViewportMgr().DrawViewport(block, param(0, boundary));
  ASSERT_EQ(liveEntities(block).size(), before + 1);  // the viewport only
  const VpView v = sheetViewports(block).at(0);
  EXPECT_DOUBLE_EQ(v.viewHeight, 100);  // follows the paper height: scale 1
  EXPECT_TRUE(v.clip.isNull());
  EXPECT_TRUE(v.frozen.empty());
}

TEST_F(DrawViewport, OnlyALightweightPolylineWithVerticesClips) {
  const AcDbObjectId ms = tzt::modelSpace(db);
  const AcDbObjectId kinds[] = {
      tzt::addCircle(ms, AcGePoint3d(1200, 2100, 0), 50),
      tzt::add2dPolyline(ms, {AcGePoint2d(1000, 2000), AcGePoint2d(1400, 2000), AcGePoint2d(1400, 2200)}),
      tzt::addLayer(db, "NotAnEntity"),
      tzt::addPolyline(ms, {}),  // a polyline without vertices would clip everything away
  };
  for (const AcDbObjectId& boundary : kinds) {
    // Counted anew in each round because the viewports of earlier rounds stay in the block. An
    // increase of exactly one also rules out a leftover copy of the boundary.
    const std::size_t before = liveEntities(block).size();
    CAcadViewportMgr().DrawViewport(block, param(2000, boundary));
    const std::vector<AcDbObjectId> now = liveEntities(block);
    ASSERT_EQ(now.size(), before + 1);
    EXPECT_TRUE(viewOf(now.back()).clip.isNull());
  }
}

TEST_F(DrawViewport, ClipOutlineIsCentredOnTheViewportEvenOffTheModelWindow) {
  // The boundary's extents are centred on (1200, 2100), the model window on (1225, 2100).
  const AcDbObjectId boundary = tzt::addPolyline(
      tzt::modelSpace(db),
      {AcGePoint2d(1100, 2050), AcGePoint2d(1300, 2050), AcGePoint2d(1300, 2150), AcGePoint2d(1100, 2150)}, false);
  CViewportParam p = param(1000, boundary);
  // Moving the left edge from 1000 to 1050 puts the window's centre at x = (1050 + 1400) / 2 =
  // 1225. An outline placed through the view would start at 150 + (1100 - 1225) = 25; centred on
  // the viewport it starts at 150 - 200 / 2 = 50.
  p.m_modelMinPoint = AcGePoint2d(1050, 2000);
  CAcadViewportMgr().DrawViewport(block, p);
  const VpView v = sheetViewports(block).at(0);
  ASSERT_FALSE(v.clip.isNull());
  EXPECT_TRUE(v.clipOn);
  // 200 x 100 at scale 1, centred on the viewport's centre (150, 100).
  const std::vector<AcGePoint2d> pts = pointsOf(v.clip);
  const std::vector<AcGePoint2d> expected = {{50, 50}, {250, 50}, {250, 150}, {50, 150}};
  ASSERT_EQ(pts.size(), expected.size());
  for (std::size_t i = 0; i < pts.size(); ++i) {
    EXPECT_NEAR(pts[i].x, expected[i].x, 1e-9);
    EXPECT_NEAR(pts[i].y, expected[i].y, 1e-9);
  }
  // The copy shares the viewport's layer; the source is unchanged.
  EXPECT_EQ(onLayer(block, "Front").size(), 2u);
  EXPECT_EQ(pointsOf(boundary).front().x, 1100);
}

TEST_F(DrawViewport, ClipOutlineIsScaledByTheViewportScale) {
  const AcDbObjectId boundary = tzt::addRectangle(tzt::modelSpace(db), 1000, 2000, 1400, 2200);
  CAcadViewportMgr().DrawViewport(block, param(4000, boundary));
  const std::vector<AcGePoint2d> pts = pointsOf(sheetViewports(block).at(0).clip);
  ASSERT_EQ(pts.size(), 4u);
  // Centred on (150, 100), the outline runs from (150 - 50, 100 - 25) to (150 + 50, 100 + 25).
  // Vertices 0 and 2 are opposite corners, so these two fix its size and place.
  EXPECT_NEAR(pts[0].x, 100, 1e-9);  // 400 x 200 model units at 1000 / 4000: 100 x 50
  EXPECT_NEAR(pts[0].y, 75, 1e-9);
  EXPECT_NEAR(pts[2].x, 200, 1e-9);
  EXPECT_NEAR(pts[2].y, 125, 1e-9);
}

TEST_F(DrawViewport, EmptyLayerNameLeavesViewportAndOutlineOnTheCurrentLayer) {
  const AcDbObjectId current = tzt::addLayer(db, "Current");
  ASSERT_EQ(db->setClayer(current), Acad::eOk);
  const AcDbObjectId boundary = tzt::addRectangle(tzt::modelSpace(db), 1100, 2050, 1300, 2150);
  CAcadViewportMgr().DrawViewport(block, param(1000, boundary, ""));
  EXPECT_EQ(sheetViewports(block).at(0).layer, "Current");
  EXPECT_EQ(onLayer(block, "Current").size(), 2u);
}

TEST_F(DrawViewport, RefusalsLeaveNothingOrARectangularViewport) {
  const AcDbObjectId boundary = tzt::addRectangle(tzt::modelSpace(db), 1100, 2050, 1300, 2150);
  const std::size_t before = liveEntities(block).size();
  // The block does not open: nothing at all.
  db->faultPlan().arm(AcDbFaultPlan::kOpen, block, Acad::eRefused, 1);
  // The result is 1 here just as after a successful draw, so the entity count is what shows the
  // refusal.
  EXPECT_EQ(CAcadViewportMgr().DrawViewport(block, param(1000, boundary)), 1);
  EXPECT_EQ(liveEntities(block).size(), before);
  // The viewport cannot be appended: nothing either.
  db->faultPlan().arm(AcDbFaultPlan::kAppendToBlock, block, Acad::eRefused, 1);
  EXPECT_EQ(CAcadViewportMgr().DrawViewport(block, param(1000, boundary)), 1);
  EXPECT_EQ(liveEntities(block).size(), before);
  // The boundary does not open: a rectangular viewport.
  db->faultPlan().arm(AcDbFaultPlan::kOpen, boundary, Acad::eRefused, 1);
  CAcadViewportMgr().DrawViewport(block, param(1000, boundary));
  // The plan is not cleared between the steps, so this count adds up two refused opens, the
  // block's and the boundary's.
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kOpen), 2);
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kAppendToBlock), 1);
  const std::vector<VpView> vps = sheetViewports(block);
  ASSERT_EQ(vps.size(), 1u);
  EXPECT_TRUE(vps[0].clip.isNull());
  EXPECT_EQ(liveEntities(block).size(), before + 1);
}

}  // namespace
