// What the plot does when the database refuses: a layout that does not open gives no
// page; an entity that does not open is left out and counted; the rest is drawn.
#include <gtest/gtest.h>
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
