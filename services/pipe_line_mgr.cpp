#include "services/pipe_line_mgr.h"

#include <cmath>

double CPipeLineMgr::GetAngle(const AcGePoint3d& from, const AcGePoint3d& to) const {
  const double dx = to.x - from.x, dy = to.y - from.y;
  if (dx == 0 && dy == 0) return 0;
  double a = std::atan2(dy, dx);
  if (a < 0) a += 2 * M_PI;
  if (a >= 2 * M_PI) a = 0;  // a tiny negative angle rounds up to 2π
  return a;
}
