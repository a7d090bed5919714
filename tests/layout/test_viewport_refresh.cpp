#include <gtest/gtest.h>

#include <cmath>

#include "platform/db/database.h"
#include "platform/db/fault_plan.h"
#include "layout/acad_block_table_mgr.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/layout/sheet_fixture.h"

namespace {

// Two viewports on the layer Front in a layout block (the second clipped by a 40 x 20
// outline centred on it), one on Back, and layers to freeze.
class ViewportRefresh : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    tzt::addLayer(db, "Front");
    tzt::addLayer(db, "Back");
    roads = tzt::addLayer(db, "Roads");
    rivers = tzt::addLayer(db, "Rivers");
    tzt::addLayout(db, "Sheet", &block);
    first = tzt::addViewport(block, AcGePoint3d(100, 100, 0), 80, 60, "Front");
    outline = tzt::addRectangle(block, 280, 90, 320, 110, 0, "Front");
    second = tzt::addViewport(block, AcGePoint3d(300, 100, 0), 50, 30, "Front", outline);
    back = tzt::addViewport(block, AcGePoint3d(100, 300, 0), 80, 60, "Back");
    ids.append(roads);
    ids.append(rivers);
  }
  AcDbObjectId block, roads, rivers, first, second, back, outline;
  AcDbObjectIdArray ids;
  CAcadBlockTableMgr mgr;
};

TEST_F(ViewportRefresh, FreezeAndThawChangeOnlyTheFirstViewportOfTheLayer) {
  EXPECT_EQ(mgr.FreezeLayersInViewport(block, "FRONT", ids), 1);  // Latin case ignored
  EXPECT_EQ(viewOf(first).frozen, (std::vector<AcDbObjectId>{roads, rivers}));
  EXPECT_TRUE(viewOf(second).frozen.empty());
  EXPECT_TRUE(viewOf(back).frozen.empty());
  AcDbObjectIdArray one;
  one.append(roads);
  EXPECT_EQ(mgr.ThawViewportLayers(block, "Front", one), 1);
  EXPECT_EQ(viewOf(first).frozen, std::vector<AcDbObjectId>{rivers});
  AcDbObjectIdArray read;
  EXPECT_EQ(mgr.getFrozenLayerList(block, "front", read), 1);
  ASSERT_EQ(read.length(), 1);
  EXPECT_EQ(read[0], rivers);
  EXPECT_EQ(mgr.ThawViewportAllLayers(block, "Front"), 1);
  EXPECT_TRUE(viewOf(first).frozen.empty());
  // A viewport without frozen layers gives an empty list, which replaces what was held.
  read.append(roads);
  EXPECT_EQ(mgr.getFrozenLayerList(block, "Back", read), 1);
  EXPECT_EQ(read.length(), 0);
}

TEST_F(ViewportRefresh, NoCandidateOrNoBlockGivesZero) {
  AcDbObjectIdArray read;
  EXPECT_EQ(mgr.FreezeLayersInViewport(block, "Outline", ids), 0);
  EXPECT_EQ(mgr.ThawViewportLayers(block, "Nowhere", ids), 0);
  EXPECT_EQ(mgr.getFrozenLayerList(block, "Nowhere", read), 0);
  EXPECT_EQ(mgr.ThawViewportAllLayers(block, "Nowhere"), 0);
  double s = 500;
  EXPECT_EQ(mgr.RefreshViewportScale(block, "Nowhere", s, s), 0);
  db->faultPlan().arm(AcDbFaultPlan::kOpen, block);
  EXPECT_EQ(mgr.FreezeLayersInViewport(block, "Front", ids), 0);
  EXPECT_EQ(mgr.getFrozenLayerList(block, "Front", read), 0);
  db->faultPlan().clear();
  EXPECT_TRUE(viewOf(first).frozen.empty());
}

TEST_F(ViewportRefresh, HatchLayersOfEveryLayoutAreFrozenOnRequest) {
  const AcDbObjectId hatchA = tzt::addLayer(db, "Z-Sheet-QNPRINTHATCH");
  const AcDbObjectId hatchB = tzt::addLayer(db, "Z-Other-QNPRINTHATCH");
  tzt::addLayer(db, "Z-Lower-qnprinthatch");  // the search is case-sensitive
  AcDbObjectIdArray one;
  one.append(roads);
  EXPECT_EQ(mgr.freezeLayersInViewport(block, "Back", one, 0), 1);
  EXPECT_EQ(viewOf(back).frozen, std::vector<AcDbObjectId>{roads});
  EXPECT_EQ(mgr.freezeLayersInViewport(block, "Back", one, 1), 1);
  EXPECT_EQ(viewOf(back).frozen, (std::vector<AcDbObjectId>{roads, hatchA, hatchB}));
  EXPECT_EQ(mgr.freezeLayersInViewport(block, "Nowhere", one, 1), 0);
  db->faultPlan().arm(AcDbFaultPlan::kOpen, db->layerTableId(), Acad::eRefused, 1);
  EXPECT_EQ(mgr.freezeLayersInViewport(block, "Front", one, 1), 0);  // froze, yet the table failed
  EXPECT_EQ(viewOf(first).frozen, std::vector<AcDbObjectId>{roads});
}

TEST_F(ViewportRefresh, NewScaleResizesClippedViewportsWithTheirOutline) {
  const double oldScale = 1000, newScale = 500;
  ASSERT_EQ(mgr.RefreshViewportScale(block, "Front", oldScale, newScale), 1);
  const VpView a = viewOf(first), b = viewOf(second);
  EXPECT_DOUBLE_EQ(a.customScale, 2);
  EXPECT_DOUBLE_EQ(b.customScale, 2);
  EXPECT_DOUBLE_EQ(a.width, 80);  // unclipped: keeps its size on the paper
  EXPECT_DOUBLE_EQ(a.height, 60);
  // Clipped: frame and outline doubled about the centre (300, 100), never by 500.
  EXPECT_DOUBLE_EQ(b.width, 100);
  EXPECT_DOUBLE_EQ(b.height, 60);
  EXPECT_DOUBLE_EQ(b.centre.x, 300);
  const std::vector<AcGePoint2d> pts = pointsOf(outline);
  ASSERT_EQ(pts.size(), 4u);
  EXPECT_NEAR(pts[0].x, 260, 1e-9);
  EXPECT_NEAR(pts[0].y, 80, 1e-9);
  EXPECT_NEAR(pts[2].x, 340, 1e-9);
  EXPECT_NEAR(pts[2].y, 120, 1e-9);
  EXPECT_DOUBLE_EQ(viewOf(back).customScale, 1);  // other layers untouched
}

TEST_F(ViewportRefresh, WithoutAnOldScaleNothingIsResized) {
  const double none = 0, newScale = 250;
  ASSERT_EQ(mgr.RefreshViewportScale(block, "Front", none, newScale), 1);
  const VpView b = viewOf(second);
  EXPECT_DOUBLE_EQ(b.customScale, 4);
  EXPECT_DOUBLE_EQ(b.width, 50);
  EXPECT_NEAR(pointsOf(outline)[0].x, 280, 1e-9);
  // No new scale: nothing at all.
  const double zero = 0, negative = -5;
  EXPECT_EQ(mgr.RefreshViewportScale(block, "Front", newScale, zero), 0);
  EXPECT_EQ(mgr.RefreshViewportScale(block, "Front", newScale, negative), 0);
  EXPECT_DOUBLE_EQ(viewOf(second).customScale, 4);
}

TEST_F(ViewportRefresh, RefusedCustomScaleIsNotCountedAsDone) {
  db->faultPlan().arm(AcDbFaultPlan::kCustomScale, AcDbObjectId::kNull);
  const double o = 1000, n = 500;
  EXPECT_EQ(mgr.RefreshViewportScale(block, "Front", o, n), 0);
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kCustomScale), 2);
}

TEST_F(ViewportRefresh, TwistGoesToEveryUnclippedViewportOfTheLayer) {
  const AcDbObjectId third = tzt::addViewport(block, AcGePoint3d(500, 100, 0), 40, 40, "front");
  double angle = 0.5;
  EXPECT_EQ(mgr.RefreshViewportAngle(block, "Front", angle), 0);
  EXPECT_DOUBLE_EQ(angle, 0.5);
  EXPECT_DOUBLE_EQ(viewOf(first).twist, 0.5);
  EXPECT_DOUBLE_EQ(viewOf(third).twist, 0.5);
  EXPECT_DOUBLE_EQ(viewOf(second).twist, 0);  // clipped: left as it is
  for (double ignored : {0.0, -0.3}) {
    EXPECT_EQ(mgr.RefreshViewportAngle(block, "Front", ignored), 0);
    EXPECT_DOUBLE_EQ(viewOf(first).twist, 0.5);
  }
}

// Where a twisted view shows a model point on its paper: model space turned by -twist
// about the target (the origin here), the view centre in those turned coordinates.
AcGePoint2d shownTwisted(const VpView& vp, const AcGePoint2d& m) {
  const double c = std::cos(vp.twist), s = std::sin(vp.twist);
  return AcGePoint2d(vp.centre.x + (m.x * c + m.y * s - vp.viewCentre.x) * vp.customScale,
                     vp.centre.y + (-m.x * s + m.y * c - vp.viewCentre.y) * vp.customScale);
}

TEST_F(ViewportRefresh, TwistTurnsEveryViewportOfTheLayerAboutTheModelPointAtItsCentre) {
  const VpView before1 = viewOf(first), before2 = viewOf(second);
  const std::vector<AcGePoint2d> outlineBefore = pointsOf(outline);
  // A model point the clip outline's corner shows: it must stay on the (turned) corner.
  const AcGePoint2d cornerModel(before2.viewCentre.x + (outlineBefore[0].x - 300) / before2.customScale,
                                before2.viewCentre.y + (outlineBefore[0].y - 100) / before2.customScale);
  const double turn = 0.5;
  EXPECT_EQ(mgr.TwistViewports(block, "FRONT", turn), 1);
  const VpView a = viewOf(first), b = viewOf(second);
  EXPECT_DOUBLE_EQ(a.twist, turn);
  EXPECT_DOUBLE_EQ(b.twist, turn);  // clipped viewports too
  for (const auto& [view, was] : {std::pair<VpView, VpView>{a, before1}, {b, before2}}) {
    const AcGePoint2d centreModel = was.viewCentre;  // untwisted before: display = model
    const AcGePoint2d at = shownTwisted(view, centreModel);
    EXPECT_NEAR(at.x, was.centre.x, 1e-9);
    EXPECT_NEAR(at.y, was.centre.y, 1e-9);
    EXPECT_DOUBLE_EQ(view.width, was.width);
  }
  const AcGePoint2d corner = shownTwisted(b, cornerModel);
  EXPECT_NEAR(corner.x, pointsOf(outline)[0].x, 1e-9);
  EXPECT_NEAR(corner.y, pointsOf(outline)[0].y, 1e-9);
  EXPECT_DOUBLE_EQ(viewOf(back).twist, 0);  // other layers untouched

  // Twist 0 takes it away and gives back view centre and outline; a twist that is not
  // finite, or a layer without viewports, changes nothing.
  EXPECT_EQ(mgr.TwistViewports(block, "Front", 0.0), 1);
  EXPECT_DOUBLE_EQ(viewOf(first).twist, 0);
  EXPECT_NEAR(viewOf(first).viewCentre.x, before1.viewCentre.x, 1e-9);
  EXPECT_NEAR(viewOf(first).viewCentre.y, before1.viewCentre.y, 1e-9);
  EXPECT_TRUE(sameRing(pointsOf(outline), outlineBefore));
  EXPECT_EQ(mgr.TwistViewports(block, "Front", std::nan("")), 0);
  EXPECT_EQ(mgr.TwistViewports(block, "Front", INFINITY), 0);
  EXPECT_EQ(mgr.TwistViewports(block, "Nowhere", 0.5), 0);
  EXPECT_DOUBLE_EQ(viewOf(first).twist, 0);
  // The platform refusing to open the block: nothing turns.
  db->faultPlan().arm(AcDbFaultPlan::kOpen, block);
  EXPECT_EQ(mgr.TwistViewports(block, "Front", 0.5), 0);
  db->faultPlan().clear();
  EXPECT_DOUBLE_EQ(viewOf(first).twist, 0);
}

}  // namespace
