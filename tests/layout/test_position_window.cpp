/*
 * Checks which position window a sheet gets and what scale fits it into a template.
 * GetPositionWindow turns the layout record into two corners, taken from a range entity, from the
 * stored corners in modes 0 and 2, or from the drawing's extents, and widens them by 5 on each
 * side. GetPositionScale then compares two such corners with the template's own window and gives 0
 * when that window has no width or height.
 */
#include <gtest/gtest.h>

#include "layout/position_window.h"
#include "platform/db/database.h"
#include "records/layout_xrecord.h"
#include "template/template_param.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/layout/sheet_fixture.h"

namespace {

// A drawing whose extents are (0, 0)-(100, 100).
class PositionWindow : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    tzt::addRectangle(tzt::modelSpace(db), 0, 0, 100, 100);
  }
  CLayoutXrecord record;
};

TEST_F(PositionWindow, StoredCornersAreClampedToTheDrawingAndWidenedByFive) {
  const struct {
    int mode;
    AcGePoint3d min, max;
    AcGePoint3d lo, hi;
  } cases[] = {
      // lo.x < 0: lo becomes the extents' corner as a whole; hi stays.
      {0, {-10, -10, 0}, {50, 50, 0}, {-5, -5, 0}, {55, 55, 0}},
      {2, {-10, 20, 0}, {50, 50, 0}, {-5, -5, 0}, {55, 55, 0}},
      {0, {20, 30, 0}, {120, 60, 0}, {15, 25, 0}, {105, 105, 0}},
      {0, {20, 30, 0}, {60, 70, 0}, {15, 25, 0}, {65, 75, 0}},
      // Any other mode: the drawing extents.
      {1, {20, 30, 0}, {60, 70, 0}, {-5, -5, 0}, {105, 105, 0}},
      {3, {20, 30, 0}, {60, 70, 0}, {-5, -5, 0}, {105, 105, 0}},
  };
  // In the third case hi.x is 120, past the extents' 100, so hi becomes (100, 100) as a whole, y
  // included. Widening then gives (105, 105), not (105, 65).
  for (const auto& c : cases) {
    record.m_positionWindowMode = c.mode;
    record.m_positionWindowMin = c.min;
    record.m_positionWindowMax = c.max;
    AcGePoint3d lo, hi;
    GetPositionWindow(record, lo, hi);
    EXPECT_EQ(lo, c.lo) << "mode " << c.mode << " min " << c.min.x << "," << c.min.y;
    EXPECT_EQ(hi, c.hi) << "mode " << c.mode << " max " << c.max.x << "," << c.max.y;
  }
}

TEST_F(PositionWindow, RangeEntityBoundsTheWindowWhenItHasExtents) {
  record.m_positionWindowMode = 0;
  record.m_positionWindowMin = AcGePoint3d(10, 10, 0);
  record.m_positionWindowMax = AcGePoint3d(20, 20, 0);
  record.m_positionRangeId = tzt::addRectangle(tzt::modelSpace(db), 200, 300, 400, 350);
  AcGePoint3d lo, hi;
  GetPositionWindow(record, lo, hi);
  EXPECT_EQ(lo, AcGePoint3d(195, 295, 0));
  EXPECT_EQ(hi, AcGePoint3d(405, 355, 0));
  // One whose extents cannot be read counts as none: the stored window decides.
  record.m_positionRangeId = tzt::addPolyline(tzt::modelSpace(db), {});
  // The stored (10, 10)-(20, 20) lies inside the drawing, so nothing is clamped and only the 5 is
  // added.
  GetPositionWindow(record, lo, hi);
  EXPECT_EQ(lo, AcGePoint3d(5, 5, 0));
  EXPECT_EQ(hi, AcGePoint3d(25, 25, 0));
}

TEST(PositionScale, FitsTheWindowIntoTheTemplatesPositionWindow) {
  CTemplateParam t;
  t.m_posMinPoint = AcGePoint3d(10, 10, 0);
  t.m_posMaxPoint = AcGePoint3d(80, 60, 0);  // 70 x 50
  // 210 x 100 drawing units: rx = 3, ry = 2.
  EXPECT_DOUBLE_EQ(GetPositionScale(AcGePoint3d(-5, -5, 0), AcGePoint3d(205, 95, 0), t), 3000);
  // Here rx = 70 / 70 = 1 and ry = 200 / 50 = 4. The larger ratio decides, so that both sides fit,
  // and is multiplied by 1000.
  EXPECT_DOUBLE_EQ(GetPositionScale(AcGePoint3d(0, 0, 0), AcGePoint3d(70, 200, 0), t), 4000);
  t.m_posMaxPoint.x = 10;
  EXPECT_EQ(GetPositionScale(AcGePoint3d(0, 0, 0), AcGePoint3d(210, 100, 0), t), 0);
  t.m_posMaxPoint = AcGePoint3d(80, 10, 0);
  EXPECT_EQ(GetPositionScale(AcGePoint3d(0, 0, 0), AcGePoint3d(210, 100, 0), t), 0);
}

}  // namespace
