/*
 * Defines the shared helper instance and computes evenly spaced row corners going down the y axis.
 */
#include "services/acad_fun_manager.h"

#include <cmath>

CAcadFunManager g_acadFunManager;

int CAcadFunManager::GetRowInsertPointsArray(const AcGePoint3d& start, int count, double height, double gap,
                                             AcArray<AcGePoint3d>& pts) {
  pts.removeAll();
  if (count < 1 || !std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(start.z) ||
      !std::isfinite(height) || !std::isfinite(gap))
    return 0;
  const double step = height + gap;
  // With start y 100, height 8 and gap 2, three rows get y 100, 90 and 80; x and z stay the same.
  for (int i = 0; i < count; ++i) pts.append(AcGePoint3d(start.x, start.y - step * i, start.z));
  return count;
}
