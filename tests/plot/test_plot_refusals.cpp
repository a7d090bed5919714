// What the plot does when the database refuses: a layout that does not open gives no
// page; an entity that does not open is left out and counted; the rest is drawn.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "platform/db/block_reference.h"
#include "platform/db/database.h"
#include "platform/db/fault_plan.h"
#include "platform/db/line.h"
#include "plot/plot_page.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/plot/plot_fixture.h"

TEST_F(PlotTest, RefusedOpensGiveNoPageOrLeaveTheEntityOut) {
  AcDbObjectId layout;
  const AcDbObjectId sheet = addSheet("Refused", 60, 60, &layout);
  addView(sheet, AcGePoint3d(30, 30, 0), 60, 60, AcGePoint2d(30, 30), 1000);
  const AcDbObjectId kept =
      tzt::appendTo(tzt::modelSpace(db), new AcDbLine(AcGePoint3d(10, 10, 0), AcGePoint3d(50, 10, 0)));
  const AcDbObjectId refused =
      tzt::appendTo(tzt::modelSpace(db), new AcDbLine(AcGePoint3d(10, 40, 0), AcGePoint3d(50, 40, 0)));
  ASSERT_FALSE(kept.isNull());

  db->faultPlan().arm(AcDbFaultPlan::kOpen, layout, Acad::eRefused, 1);
  TzPlotPage page;
  EXPECT_EQ(tzLayoutPage(layout, page), Acad::eRefused);
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kOpen), 1);

  // Refused when the index is built and when it is drawn: left out, and counted.
  db->faultPlan().clear();
  db->faultPlan().arm(AcDbFaultPlan::kOpen, refused, Acad::eRefused);
  PlotImage img;
  ASSERT_TRUE(plotLayout(layout, img));
  EXPECT_GE(db->faultPlan().fired(AcDbFaultPlan::kOpen), 2);
  db->faultPlan().clear();
  EXPECT_TRUE(img.inkAt(30, 10));
  EXPECT_FALSE(img.inkAt(30, 40));
  ASSERT_EQ(report.warnings().size(), 1u);
  EXPECT_EQ(report.warnings()[0], "1 entity not drawn: it cannot be opened");
}

// One refusal per object the plot opens on its way down a sheet: what is behind it is left
// out, the rest prints, and every open made before the refusal is ended.
TEST_F(PlotTest, EachRefusedOpenLeavesOutOnlyWhatIsBehindIt) {
  AcDbObjectId layout;
  const AcDbObjectId sheet = addSheet("Refusals", 100, 100, &layout);
  const AcDbObjectId layer = tzt::addLayer(db, "Sheet", 1);
  AcDbLine* top = new AcDbLine(AcGePoint3d(5, 95, 0), AcGePoint3d(95, 95, 0));
  top->setLayer(layer);
  tzt::appendTo(sheet, top);
  const AcDbObjectId mark = tzt::addBlock(db, "Mark");
  tzt::appendTo(mark, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
  tzt::appendTo(sheet, new AcDbBlockReference(AcGePoint3d(60, 80, 0), mark));
  // The viewport shows model space 1:1 on the paper, clipped to the lower-left triangle.
  const AcDbObjectId clip = tzt::addPolyline(sheet, {AcGePoint2d(0, 0), AcGePoint2d(100, 0), AcGePoint2d(0, 100)});
  const AcDbObjectId vp = addView(sheet, AcGePoint3d(50, 50, 0), 100, 100, AcGePoint2d(50, 50), 1000, clip);
  const AcDbObjectId ms = tzt::modelSpace(db);
  tzt::appendTo(ms, new AcDbLine(AcGePoint3d(10, 5, 0), AcGePoint3d(10, 25, 0)));   // inside the triangle
  tzt::appendTo(ms, new AcDbLine(AcGePoint3d(80, 60, 0), AcGePoint3d(80, 75, 0)));  // outside it
  struct Case {
    const char* what;
    AcDbObjectId refused;
    int skip;  // opens let through first
    bool sheetLine, blockLine, inside, outside, clipEdge;
    std::size_t warnings;
  };
  const Case cases[] = {
      {"nothing refused", AcDbObjectId::kNull, 0, true, true, true, false, true, 0},
      {"the sheet's block", sheet, 0, false, false, false, false, false, 0},
      {"the referenced block", mark, 0, true, false, true, false, true, 0},
      {"the sheet line's layer (drawn with the defaults)", layer, 0, true, true, true, false, true, 0},
      {"the clip outline (the viewport's rectangle clips)", clip, 0, true, true, true, true, false, 1},
      {"the viewport, when its view is drawn", vp, 1, true, true, false, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.refused.isNull()) db->faultPlan().arm(AcDbFaultPlan::kOpen, c.refused, Acad::eRefused, -1, c.skip);
    PlotImage img;
    const bool plotted = plotLayout(layout, img);
    if (!c.refused.isNull()) {
      EXPECT_GE(db->faultPlan().fired(AcDbFaultPlan::kOpen), 1);
    }
    db->faultPlan().clear();
    expectClean(db);
    if (!plotted) continue;
    EXPECT_EQ(img.inkIn(5, 94.5, 95, 95.5) > 0, c.sheetLine) << "the sheet's line";
    EXPECT_EQ(img.inkIn(61, 79.5, 69, 80.5) > 0, c.blockLine) << "the block's line";
    EXPECT_EQ(img.inkIn(9.5, 10, 10.5, 20) > 0, c.inside) << "model space inside the outline";
    EXPECT_EQ(img.inkIn(79.5, 62, 80.5, 73) > 0, c.outside) << "model space outside the outline";
    EXPECT_EQ(img.inkAt(50, 50), c.clipEdge) << "the clip outline itself";
    EXPECT_EQ(report.warnings().size(), c.warnings);
  }
}

// The paper layouts in tab order: a layout that does not open is left out, and without the
// layout dictionary there are none.
TEST_F(PlotTest, PaperLayoutsLeaveOutWhatDoesNotOpen) {
  AcDbObjectId first, second;
  addSheet("First", 50, 50, &first);
  addSheet("Second", 50, 50, &second);
  const std::vector<AcDbObjectId> all = tzPaperLayouts(db);
  ASSERT_GE(all.size(), 2u);
  EXPECT_NE(std::find(all.begin(), all.end(), first), all.end());
  EXPECT_EQ(std::find(all.begin(), all.end(), db->modelSpaceId()), all.end());
  expectClean(db);

  std::vector<AcDbObjectId> withoutSecond = all;
  withoutSecond.erase(std::find(withoutSecond.begin(), withoutSecond.end(), second));
  db->faultPlan().arm(AcDbFaultPlan::kOpen, second);
  EXPECT_EQ(tzPaperLayouts(db), withoutSecond);
  db->faultPlan().clear();
  expectClean(db);

  db->faultPlan().arm(AcDbFaultPlan::kOpen, db->layoutDictionaryId());
  EXPECT_TRUE(tzPaperLayouts(db).empty());
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kOpen), 1);
  db->faultPlan().clear();
}
