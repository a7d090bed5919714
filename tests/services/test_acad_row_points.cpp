/*
 * Checks the insertion points computed for a column of table rows, including counts and sizes that
 * give no rows.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "services/acad_fun_manager.h"

namespace {

TEST(RowInsertPoints, CornersRunDownwardsByHeightAndGap) {
  AcArray<AcGePoint3d> pts;
  pts.append(AcGePoint3d(99, 99, 99));  // replaced
  ASSERT_EQ(g_acadFunManager.GetRowInsertPointsArray(AcGePoint3d(10, 100, 2), 3, 8, 2, pts), 3);
  ASSERT_EQ(pts.length(), 3);
  EXPECT_TRUE(pts[0].isEqualTo(AcGePoint3d(10, 100, 2)));
  // Each step down is height plus gap, 8 + 2 = 10, so y runs 100, 90, 80.
  EXPECT_TRUE(pts[1].isEqualTo(AcGePoint3d(10, 90, 2)));
  EXPECT_TRUE(pts[2].isEqualTo(AcGePoint3d(10, 80, 2)));
  for (int count : {0, -1}) {
    EXPECT_EQ(g_acadFunManager.GetRowInsertPointsArray(AcGePoint3d(0, 0, 0), count, 1, 1, pts), 0);
    EXPECT_EQ(pts.length(), 0);
  }
  // The count is valid here; the NaN height alone empties the result.
  EXPECT_EQ(g_acadFunManager.GetRowInsertPointsArray(AcGePoint3d(0, 0, 0), 2, std::nan(""), 1, pts), 0);
  EXPECT_EQ(pts.length(), 0);
}

}  // namespace
