// A composed sheet given a twist, as it prints: the clipped front viewport and the
// background around it turn together and keep showing one map.
#include <gtest/gtest.h>
#include "layout/acad_block_table_mgr.h"
#include "platform/db/line.h"
#include "platform/db/viewport.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/plot/plot_fixture.h"

namespace {

void putOnLayerAndFreeze(AcDbObjectId viewportId, const char* layer, AcDbObjectId frozen) {
  AcDbViewport* vp = nullptr;
  ASSERT_EQ(acdbOpenObject(vp, viewportId, AcDb::kForWrite), Acad::eOk);
  vp->setLayer(layer);
  AcDbObjectIdArray ids;
  ids.append(frozen);
  vp->freezeLayersInViewport(ids);
  vp->close();
}

void addModelLine(AcDbDatabase* db, AcGePoint3d a, AcGePoint3d b, AcDbObjectId layer) {
  AcDbLine* line = new AcDbLine(a, b);
  line->setLayer(layer);
  tzt::appendTo(tzt::modelSpace(db), line);
}

}  // namespace

TEST_F(PlotTest, ATwistedSheetTurnsFrontAndBackgroundTogether) {
  tzt::addLayer(db, "Front");
  tzt::addLayer(db, "Back");
  const AcDbObjectId frontOnly = tzt::addLayer(db, "FrontOnly");
  const AcDbObjectId backOnly = tzt::addLayer(db, "BackOnly");
  AcDbObjectId layout;
  const AcDbObjectId sheet = addSheet("Twisted", 100, 100, &layout);
  // Both viewports show model (50, 50) at the paper's centre at 1:1000; the front one is
  // clipped to a tall outline x 45..55, y 40..70 that is not centred on it.
  const AcDbObjectId back = addView(sheet, AcGePoint3d(50, 50, 0), 100, 100, AcGePoint2d(50, 50), 1000);
  const AcDbObjectId clip = tzt::addRectangle(sheet, 45, 40, 55, 70);
  const AcDbObjectId front = addView(sheet, AcGePoint3d(50, 50, 0), 40, 40, AcGePoint2d(50, 50), 1000, clip);
  putOnLayerAndFreeze(back, "Back", frontOnly);
  putOnLayerAndFreeze(front, "Front", backOnly);
  // One model line north from the centre: its first 15 units drawn by the front viewport
  // only, the next 15 by the background only.
  addModelLine(db, AcGePoint3d(50, 50, 0), AcGePoint3d(50, 65, 0), frontOnly);
  addModelLine(db, AcGePoint3d(50, 65, 0), AcGePoint3d(50, 80, 0), backOnly);

  // Twisted by 90 degrees the view shows model space turned by -90: north points east.
  CAcadBlockTableMgr mgr;
  ASSERT_EQ(mgr.TwistViewports(sheet, "Back", 1.5707963267948966), 1);
  ASSERT_EQ(mgr.TwistViewports(sheet, "Front", 1.5707963267948966), 1);
  PlotImage img;
  ASSERT_TRUE(plotLayout(layout, img));  // 10 pixels per millimetre
  EXPECT_GT(img.inkIn(57, 49.5, 63, 50.5), 0) << "the front viewport's part, inside its turned outline";
  EXPECT_GT(img.inkIn(72, 49.5, 78, 50.5), 0) << "the background's part, continuing it";
  EXPECT_EQ(img.inkIn(49.5, 57, 50.5, 63), 0) << "nothing left where the untwisted front showed it";
  EXPECT_EQ(img.inkIn(49.5, 72, 50.5, 78), 0) << "nothing left where the untwisted background showed it";
  EXPECT_GT(img.inkIn(58, 54.5, 62, 55.5), 0) << "the clip outline turned: its long side now runs along y 55";
  EXPECT_EQ(img.inkIn(54.5, 62, 55.5, 68), 0) << "and no longer along x 55";
}
