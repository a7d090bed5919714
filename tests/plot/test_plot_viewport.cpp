// What a viewport shows: model space at the paper position its view gives, clipped to
// its outline, without the layers it must not show.
#include <gtest/gtest.h>
#include "platform/db/layer_table_record.h"
#include "platform/db/line.h"
#include "platform/db/viewport.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/plot/plot_fixture.h"

namespace {

AcDbObjectId addLine(AcDbObjectId block, AcGePoint3d a, AcGePoint3d b, AcDbObjectId layer = AcDbObjectId::kNull) {
  AcDbLine* line = new AcDbLine(a, b);
  if (!layer.isNull()) line->setLayer(layer);
  return tzt::appendTo(block, line);
}

}  // namespace

TEST_F(PlotTest, ModelLineLandsWhereTheViewPutsIt) {
  // Scale 1:500 shows 2 paper units per model unit; the view centre lands on the viewport's centre.
  struct Case {
    double n;
    AcGePoint2d viewCentre;
  };
  for (const Case& c : {Case{500, AcGePoint2d(1000, 2000)}, Case{2000, AcGePoint2d(-30, 40)}}) {
    SCOPED_TRACE(c.n);
    AcDbObjectId layout;
    const AcDbObjectId sheet =
        addSheet(("Sheet" + std::to_string(static_cast<int>(c.n))).c_str(), 100, 80, &layout);
    addView(sheet, AcGePoint3d(50, 40, 0), 80, 60, c.viewCentre, c.n);
    const double k = 1000.0 / c.n;
    // A horizontal model line from the view centre 10 paper millimetres long.
    const AcGePoint3d a(c.viewCentre.x, c.viewCentre.y + 5 / k, 0);
    addLine(tzt::modelSpace(db), a, a + AcGeVector3d(10 / k, 0, 0));
    PlotImage img;
    ASSERT_TRUE(plotLayout(layout, img));  // 10 pixels per millimetre
    EXPECT_TRUE(img.inkAt(51, 45.05));
    EXPECT_TRUE(img.inkAt(59, 45.05));
    EXPECT_FALSE(img.inkAt(61, 45.05));
    EXPECT_FALSE(img.inkAt(49, 45.05));
    EXPECT_FALSE(img.inkAt(55, 45.5));
    EXPECT_FALSE(img.inkAt(55, 44.6));
    // The viewport's frame (layer 0 prints) is its rectangle.
    EXPECT_TRUE(img.inkAt(10.02, 40));
    EXPECT_TRUE(img.inkAt(50, 69.98));
  }
}

TEST_F(PlotTest, TwistedViewShowsModelSpaceTurnedBack) {
  // A view twisted a quarter turn: model space's x axis runs down the paper, and the window
  // asked of the index is the turned one (a line found only through it is drawn).
  AcDbObjectId layout;
  const AcDbObjectId sheet = addSheet("Twist", 100, 80, &layout);
  const AcDbObjectId vpId = addView(sheet, AcGePoint3d(50, 40, 0), 80, 60, AcGePoint2d(0, 0), 1000);
  AcDbViewport* vp = nullptr;
  ASSERT_EQ(acdbOpenObject(vp, vpId, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(vp->setTwistAngle(3.14159265358979323846 / 2), Acad::eOk);
  vp->close();
  // Model x goes to paper -y and model y to paper x (1 mm per unit about the centre (50, 40)).
  addLine(tzt::modelSpace(db), AcGePoint3d(0, 0, 0), AcGePoint3d(25, 0, 0));
  // Model y = 35 lies beyond the untwisted window's +-30 but inside the turned one's +-40.
  addLine(tzt::modelSpace(db), AcGePoint3d(-1, 35, 0), AcGePoint3d(1, 35, 0));
  PlotImage img;
  ASSERT_TRUE(plotLayout(layout, img));
  EXPECT_EQ(report.indexHits, 2);
  EXPECT_GT(img.inkIn(49.5, 19.5, 50.5, 20.5), 0) << "x = 20 lies 20 mm below the centre";
  EXPECT_EQ(img.inkIn(69.5, 39.5, 70.5, 40.5), 0) << "not where an untwisted view puts it";
  EXPECT_GT(img.inkIn(84.5, 39.5, 85.5, 40.5), 0) << "y = 35 lies 35 mm right of the centre";
}

TEST_F(PlotTest, ClipOutlineAndLayersHideWhatTheViewportMustNotShow) {
  AcDbObjectId layout;
  const AcDbObjectId sheet = addSheet("Clip", 100, 100, &layout);
  // A triangle in the viewport's lower-left half clips it: model (0,0)-(100,100) at 1:1000
  // maps to paper (0,0)-(100,100).
  const AcDbObjectId clip = tzt::addPolyline(sheet, {AcGePoint2d(0, 0), AcGePoint2d(100, 0), AcGePoint2d(0, 100)});
  const AcDbObjectId vpId = addView(sheet, AcGePoint3d(50, 50, 0), 100, 100, AcGePoint2d(50, 50), 1000, clip);
  const AcDbObjectId frozenHere = tzt::addLayer(db, "FrozenHere");
  const AcDbObjectId frozen = tzt::addLayer(db, "Frozen");
  const AcDbObjectId off = tzt::addLayer(db, "Off");
  const AcDbObjectId noPlot = tzt::addLayer(db, "NoPlot");
  const AcDbObjectId shown = tzt::addLayer(db, "Shown");
  AcDbLayerTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, frozen, AcDb::kForWrite), Acad::eOk);
  rec->setIsFrozen(true);
  rec->close();
  ASSERT_EQ(acdbOpenObject(rec, off, AcDb::kForWrite), Acad::eOk);
  rec->setIsOff(true);
  rec->close();
  ASSERT_EQ(acdbOpenObject(rec, noPlot, AcDb::kForWrite), Acad::eOk);
  rec->setIsPlottable(false);
  rec->close();
  AcDbViewport* vp = nullptr;
  ASSERT_EQ(acdbOpenObject(vp, vpId, AcDb::kForWrite), Acad::eOk);
  AcDbObjectIdArray ids;
  ids.append(frozenHere);
  ASSERT_EQ(vp->freezeLayersInViewport(ids), Acad::eOk);
  vp->close();
  // One short vertical line per case inside the triangle, and one outside it on a shown layer.
  struct Case {
    const char* what;
    AcDbObjectId layer;
    double x;
    bool inked;
  };
  const Case cases[] = {{"shown", shown, 10, true},
                        {"frozen in the viewport", frozenHere, 20, false},
                        {"frozen", frozen, 30, false},
                        {"off", off, 40, false},
                        {"not plotted", noPlot, 50, false}};
  for (const Case& c : cases)
    addLine(tzt::modelSpace(db), AcGePoint3d(c.x, 5, 0), AcGePoint3d(c.x, 25, 0), c.layer);
  addLine(tzt::modelSpace(db), AcGePoint3d(80, 60, 0), AcGePoint3d(80, 90, 0), shown);  // above the hypotenuse
  PlotImage img;
  ASSERT_TRUE(plotLayout(layout, img));
  for (const Case& c : cases) EXPECT_EQ(img.inkIn(c.x - 0.5, 10, c.x + 0.5, 20) > 0, c.inked) << c.what;
  EXPECT_EQ(img.inkIn(79.5, 65, 80.5, 85), 0) << "outside the clip outline";
  EXPECT_TRUE(img.inkAt(50, 50)) << "the clip polyline itself prints";
  EXPECT_EQ(report.indexQueries, 1);
}

TEST_F(PlotTest, OnlyWhatTheWindowCanShowIsOpened) {
  AcDbObjectId layout;
  const AcDbObjectId sheet = addSheet("Window", 50, 50, &layout);
  addView(sheet, AcGePoint3d(25, 25, 0), 20, 20, AcGePoint2d(505, 505), 1000);
  // Short lines 10 model units apart over a 1000 x 1000 area; the 20 x 20 window meets four.
  const AcDbObjectId ms = tzt::modelSpace(db);
  for (int i = 0; i < 100; ++i)
    for (int j = 0; j < 100; ++j)
      addLine(ms, AcGePoint3d(i * 10 + 1, j * 10 + 1, 0), AcGePoint3d(i * 10 + 2, j * 10 + 2, 0));
  PlotImage img;
  ASSERT_TRUE(plotLayout(layout, img));
  EXPECT_EQ(report.indexHits, 4);
  EXPECT_GT(img.inkIn(16, 16, 34, 34), 0);
}
