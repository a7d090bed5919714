#include <gtest/gtest.h>

#include <cmath>

#include "layout/layout_viewport.h"
#include "platform/db/database.h"
#include "platform/db/ellipse.h"
#include "platform/db/fault_plan.h"
#include "platform/db/hatch.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/layout/sheet_fixture.h"

namespace {

const char* const kBack = "背景视口";
const char* const kFront = "前端视口";
const char* const kPosition = "位置视口";
const char* const kHatchLayer = "Z-Sheet1-QNPRINTHATCH";

class ComposeSheet : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    modelBefore = liveEntities(tzt::modelSpace(db)).size();
  }
  // No temporary entity is left: the buffer outline and the carried border are erased.
  void expectNoTemporaryLeft() {
    EXPECT_EQ(liveEntities(tzt::modelSpace(db)).size(), modelBefore);
    EXPECT_TRUE(onLayer(layoutBlock, "QN-NOTPRINT-Sheet1").empty());
  }
  std::size_t modelBefore = 0;
};

TEST_F(ComposeSheet, MakesBackgroundFrontAndPositionViewports) {
  compose();
  const std::vector<VpView> vps = sheetViewports(layoutBlock);
  ASSERT_EQ(vps.size(), 3u);
  const VpView &back = vps[0], &front = vps[1], &position = vps[2];
  EXPECT_EQ(back.layer, kBack);
  EXPECT_EQ(front.layer, kFront);
  EXPECT_EQ(position.layer, kPosition);
  // Background and front: the template's map window placed on the paper (origin at
  // (5, 5)), showing the border's model window at 1:1000.
  for (const VpView* v : {&back, &front}) {
    EXPECT_DOUBLE_EQ(v->centre.x, 210);
    EXPECT_DOUBLE_EQ(v->centre.y, 160);
    EXPECT_DOUBLE_EQ(v->width, 400);
    EXPECT_DOUBLE_EQ(v->height, 300);
    EXPECT_DOUBLE_EQ(v->viewCentre.x, 1200);
    EXPECT_DOUBLE_EQ(v->viewCentre.y, 2150);
    EXPECT_DOUBLE_EQ(v->customScale, 1.0);
  }
  EXPECT_TRUE(back.clip.isNull());
  ASSERT_FALSE(front.clip.isNull());
  // Position: the whole drawing (0, 0)-(4000, 3000) widened by 5 into 70 x 50:
  // 4010 / 70 < 3010 / 50, so 1:60200.
  EXPECT_DOUBLE_EQ(position.centre.x, 455);
  EXPECT_DOUBLE_EQ(position.centre.y, 35);
  EXPECT_DOUBLE_EQ(position.width, 70);
  EXPECT_DOUBLE_EQ(position.viewCentre.x, 2000);
  EXPECT_DOUBLE_EQ(position.viewCentre.y, 1500);
  EXPECT_DOUBLE_EQ(position.customScale, 1000.0 / 60200.0);
  EXPECT_TRUE(position.clip.isNull());

  EXPECT_EQ(record.m_backViewportLayer, kBack);
  EXPECT_EQ(record.m_frontViewportLayer, kFront);
  EXPECT_EQ(record.m_positionViewportLayer, kPosition);
  EXPECT_EQ(positionFlag, 1);
  EXPECT_EQ(db->currentLayoutId(), layoutId);
  EXPECT_EQ(onLayer(layoutBlock, kHatchLayer).size(), 1u);
  // Overall viewport, three viewports, the front's clip outline and the hatch.
  EXPECT_EQ(liveEntities(layoutBlock).size(), 6u);
  expectNoTemporaryLeft();
}

TEST_F(ComposeSheet, FrontClipAndHatchLieWhereTheViewportsShowTheBorder) {
  compose();
  const std::vector<VpView> vps = sheetViewports(layoutBlock);
  ASSERT_EQ(vps.size(), 3u);
  const VpView &front = vps[1], &position = vps[2];
  // The clip outline runs on the outer edge of the border line (1 outside its centre line)
  // exactly where the front viewport shows that edge.
  std::vector<AcGePoint2d> outerEdge, shownEdge, shownBorder;
  for (const AcGePoint2d& x : pointsOf(borderId)) {
    const AcGePoint2d outer(x.x < 1200 ? x.x - 1 : x.x + 1, x.y < 2150 ? x.y - 1 : x.y + 1);
    shownEdge.push_back(shownAt(front, outer));
    shownBorder.push_back(shownAt(position, x));
  }
  EXPECT_TRUE(sameRing(pointsOf(front.clip), shownEdge));
  // The hatch fills the border where the position viewport shows it.
  const std::vector<AcDbObjectId> hatch = onLayer(layoutBlock, kHatchLayer);
  ASSERT_EQ(hatch.size(), 1u);
  AcDbHatch* h = nullptr;
  ASSERT_EQ(acdbOpenObject(h, hatch[0], AcDb::kForRead), Acad::eOk);
  Adesk::Int32 type = 0;
  AcGePoint2dArray v;
  AcGeDoubleArray b;
  h->getLoopAt(0, type, v, b);
  h->close();
  std::vector<AcGePoint2d> loop;
  for (int i = 0; i < v.length(); ++i) loop.push_back(v[i]);
  EXPECT_TRUE(sameRing(loop, shownBorder, 1e-9));
}

TEST_F(ComposeSheet, EachViewportFreezesItsOwnLayers) {
  const AcDbObjectId roads = tzt::addLayer(db, "Roads");
  const AcDbObjectId rivers = tzt::addLayer(db, "Rivers");
  const AcDbObjectId kept = tzt::addLayer(db, "Kept");
  for (const char* n : {" Roads ", "Kept", "Missing", "Rivers", "Rivers"}) frontLayers.Add(n);
  for (const char* n : {" Roads ", "Kept", "Rivers"}) backLayers.Add(n);
  for (const char* n : {"Kept", " Roads ", "Rivers"}) positionLayers.Add(n);
  keptLayer = "KEPT";
  // The range entity bounds the position window; its id is no layer to freeze.
  record.m_positionRangeId = tzt::addRectangle(tzt::modelSpace(db), 500, 500, 2500, 2500);
  modelBefore = liveEntities(tzt::modelSpace(db)).size();

  compose();  // the first time the hatch layer does not exist yet
  std::vector<VpView> vps = sheetViewports(layoutBlock);
  ASSERT_EQ(vps.size(), 3u);
  EXPECT_EQ(vps[0].frozen, std::vector<AcDbObjectId>{rivers});           // not trimmed, kept left out
  EXPECT_EQ(vps[1].frozen, (std::vector<AcDbObjectId>{roads, rivers}));  // trimmed, each once
  EXPECT_EQ(vps[2].frozen, (std::vector<AcDbObjectId>{kept, rivers}));   // kept frozen here
  EXPECT_DOUBLE_EQ(vps[2].viewCentre.x, 1500);                           // the range entity's window
  EXPECT_DOUBLE_EQ(vps[2].customScale, 1000.0 / (2010.0 / 50 * 1000));

  compose();  // now the hatch layer exists and is frozen in the front and background
  const AcDbObjectId hatchLayer = layerIdOf(db, kHatchLayer);
  ASSERT_FALSE(hatchLayer.isNull());
  vps = sheetViewports(layoutBlock);
  ASSERT_EQ(vps.size(), 6u);
  EXPECT_EQ(vps[3].frozen, (std::vector<AcDbObjectId>{rivers, hatchLayer}));
  EXPECT_EQ(vps[4].frozen, (std::vector<AcDbObjectId>{roads, rivers, hatchLayer}));
  EXPECT_EQ(vps[5].frozen, (std::vector<AcDbObjectId>{kept, rivers}));
  // Composing again leaves exactly one position hatch.
  EXPECT_EQ(onLayer(layoutBlock, kHatchLayer).size(), 1u);
  expectNoTemporaryLeft();
}

TEST_F(ComposeSheet, ScaleTextIsReadUpToItsFirstNonDigit) {
  const struct {
    const char* text;
    bool scaled;
    double customScale;
  } cases[] = {
      {"1000abc", true, 1.0}, {" 500", true, 2.0}, {"", false, 0}, {"abc", false, 0}, {"inf", false, 0},
  };
  for (const auto& c : cases) {
    record.m_scaleDenominator = c.text;
    const std::size_t before = sheetViewports(layoutBlock).size();
    compose();
    const std::vector<VpView> vps = sheetViewports(layoutBlock);
    ASSERT_EQ(vps.size(), before + 3) << c.text;
    const VpView& front = vps[before + 1];
    if (c.scaled) {
      EXPECT_DOUBLE_EQ(front.customScale, c.customScale) << c.text;
      EXPECT_FALSE(front.clip.isNull()) << c.text;
    } else {
      EXPECT_DOUBLE_EQ(front.viewHeight, 300) << c.text;  // the platform's default view
      EXPECT_TRUE(front.clip.isNull()) << c.text;
    }
  }
  expectNoTemporaryLeft();
}

TEST_F(ComposeSheet, NoPositionViewportWithoutACompletePositionWindowAndHatch) {
  const struct {
    const char* what;
    int window, hatch;
    double pmaxX;
  } cases[] = {
      {"no window", 0, 1, 495},
      {"no hatch", 1, 0, 495},
      {"window of no width", 1, 1, 425},
      {"window inverted", 1, 1, 400},
  };
  for (const auto& c : cases) {
    templ.m_hasPosWindow = c.window;
    templ.m_hasPosHatch = c.hatch;
    templ.m_posMaxPoint.x = c.pmaxX;
    record.m_positionViewportLayer = "as it was";
    positionFlag = 7;
    const std::size_t before = sheetViewports(layoutBlock).size();
    compose();
    const std::vector<VpView> vps = sheetViewports(layoutBlock);
    ASSERT_EQ(vps.size(), before + 2) << c.what;
    EXPECT_EQ(vps.back().layer, kFront) << c.what;
    EXPECT_EQ(record.m_positionViewportLayer, "as it was") << c.what;
    EXPECT_EQ(positionFlag, 7) << c.what;
    EXPECT_TRUE(onLayer(layoutBlock, kHatchLayer).empty()) << c.what;
  }
  expectNoTemporaryLeft();
}

TEST_F(ComposeSheet, BorderWithoutWidthClipsAlongItsCentreLine) {
  borderId = tzt::addRectangle(tzt::modelSpace(db), 1000, 2000, 1400, 2300, 0, "Border");
  record.m_borderId = borderId;
  modelBefore = liveEntities(tzt::modelSpace(db)).size();
  compose();
  const VpView front = sheetViewports(layoutBlock).at(1);
  EXPECT_TRUE(sameRing(pointsOf(front.clip), {{10, 10}, {410, 10}, {410, 310}, {10, 310}}));
  EXPECT_TRUE(layerIdOf(db, "QN-NOTPRINT-Sheet1").isNull());
  expectNoTemporaryLeft();
}

TEST_F(ComposeSheet, BordersOfEveryKindComposeWhatTheyCan) {
  // A circle, a full ellipse and a closed polyline of the older kind give no lightweight
  // polyline to clip with, so the front viewport is clipped along each one's outline, which
  // lies where the background shows the border. An erased border or one without vertices
  // gives a rectangular front viewport and no hatch; the sheet is still composed.
  const AcDbObjectId ms = tzt::modelSpace(db);
  const AcDbObjectId circle = tzt::addCircle(ms, AcGePoint3d(1200, 2150, 0), 100);
  const AcDbObjectId ellipse = tzt::appendTo(
      ms, new AcDbEllipse(AcGePoint3d(1200, 2150, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(200, 0, 0), 0.5));
  const std::vector<AcGePoint2d> triangle = {{1000, 2000}, {1400, 2000}, {1000, 2300}};
  const AcDbObjectId old = tzt::add2dPolyline(ms, triangle);
  const AcDbObjectId erased = tzt::addRectangle(ms, 0, 0, 10, 10, 2);
  tzt::eraseObject(erased);
  const AcDbObjectId empty = tzt::addPolyline(ms, {}, true, 2);
  modelBefore = liveEntities(ms).size();
  const struct {
    const char* what;
    AcDbObjectId border;
    std::vector<AcGePoint2d> onOutline;  // model points the clip outline must pass through
    unsigned vertices;                   // of the clip outline; 0: no clip, and no hatch
  } cases[] = {
      {"a circle", circle, {{1100, 2150}, {1300, 2150}}, 2},
      {"an ellipse", ellipse, {{1000, 2150}, {1400, 2150}}, 100},
      {"an old-style polyline", old, triangle, 3},
      {"erased", erased, {}, 0},
      {"no vertices", empty, {}, 0},
  };
  for (const auto& c : cases) {
    borderId = c.border;
    record.m_borderId = c.border;
    const std::size_t before = sheetViewports(layoutBlock).size();
    compose();
    const std::vector<VpView> vps = sheetViewports(layoutBlock);
    ASSERT_EQ(vps.size(), before + 3) << c.what;
    EXPECT_EQ(positionFlag, 1) << c.what;
    EXPECT_EQ(onLayer(layoutBlock, kHatchLayer).size(), c.vertices > 0 ? 1u : 0u) << c.what;
    const VpView &back = vps[before], &front = vps[before + 1];
    if (c.vertices == 0) {
      EXPECT_TRUE(front.clip.isNull()) << c.what;
      continue;
    }
    ASSERT_FALSE(front.clip.isNull()) << c.what;
    EXPECT_TRUE(front.clipOn) << c.what;
    const std::vector<AcGePoint2d> clip = pointsOf(front.clip);
    EXPECT_EQ(clip.size(), c.vertices) << c.what;
    for (const AcGePoint2d& x : c.onOutline) {
      const AcGePoint2d shown = shownAt(back, x);
      double nearest = 1e9;
      for (const AcGePoint2d& p : clip) nearest = std::min(nearest, std::hypot(p.x - shown.x, p.y - shown.y));
      EXPECT_LT(nearest, 1e-6) << c.what << " " << x.x << "," << x.y;
    }
  }
  // The outline refused by the layout's block (the background viewport went in first): a
  // rectangular front viewport, and nothing of the outline left.
  borderId = circle;
  record.m_borderId = circle;
  const std::size_t before = sheetViewports(layoutBlock).size(), entities = liveEntities(layoutBlock).size();
  db->faultPlan().arm(AcDbFaultPlan::kAppendToBlock, layoutBlock, Acad::eRefused, 1, 1);
  compose();
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kAppendToBlock), 1);
  db->faultPlan().clear();
  const std::vector<VpView> vps = sheetViewports(layoutBlock);
  ASSERT_EQ(vps.size(), before + 3);
  EXPECT_TRUE(vps[before + 1].clip.isNull());
  EXPECT_EQ(liveEntities(layoutBlock).size(), entities + 3 + 1);  // three viewports and the hatch
  expectNoTemporaryLeft();
}

TEST_F(ComposeSheet, RecordWhoseIdsDoNotResolveChangesNothing) {
  record.m_layoutId = AcDbObjectId::kNull;
  record.m_layoutBlockId = borderLayer;  // no block
  record.m_borderId = AcDbObjectId::kNull;
  const std::size_t before = liveEntities(layoutBlock).size();
  compose();
  EXPECT_EQ(liveEntities(layoutBlock).size(), before);
  EXPECT_TRUE(onLayer(tzt::modelSpace(db), kHatchLayer).empty());
  expectNoTemporaryLeft();
}

TEST_F(ComposeSheet, TemplateWithoutAMapWindowLeavesNoTemporaryEntity) {
  templ.m_minPoint = AcGePoint3d();
  templ.m_maxPoint = AcGePoint3d();
  compose();
  EXPECT_EQ(sheetViewports(layoutBlock).size(), 3u);
  EXPECT_EQ(positionFlag, 1);
  expectNoTemporaryLeft();
}

}  // namespace

namespace {

TEST_F(ComposeSheet, IrregularBorderClipStillLiesOnItsOuterEdge) {
  // A right triangle of width 2: its sharp corner reaches further out than its blunt one,
  // so the outer edge (999, 1999), (1403, 1999), (999, 2302) is centred 1 right of and
  // 0.5 above the border's own centre.
  borderId = tzt::addPolyline(tzt::modelSpace(db),
                              {AcGePoint2d(1000, 2000), AcGePoint2d(1400, 2000), AcGePoint2d(1000, 2300)}, true, 2,
                              "Border");
  record.m_borderId = borderId;
  compose();
  const std::vector<VpView> vps = sheetViewports(layoutBlock);
  ASSERT_EQ(vps.size(), 3u);
  const VpView &back = vps[0], &front = vps[1];
  // The front viewport maps the model exactly as the background does ...
  for (const AcGePoint2d& x : {AcGePoint2d(1000, 2000), AcGePoint2d(1234, 2111), AcGePoint2d(1400, 2300)}) {
    EXPECT_NEAR(shownAt(front, x).x, shownAt(back, x).x, 1e-9);
    EXPECT_NEAR(shownAt(front, x).y, shownAt(back, x).y, 1e-9);
  }
  // ... and its clip outline runs on the outer edge as the viewports show it.
  const std::vector<AcGePoint2d> edge = {shownAt(back, AcGePoint2d(999, 1999)),
                                         shownAt(back, AcGePoint2d(1403, 1999)),
                                         shownAt(back, AcGePoint2d(999, 2302))};
  EXPECT_TRUE(sameRing(pointsOf(front.clip), edge, 1e-6));
}

}  // namespace
