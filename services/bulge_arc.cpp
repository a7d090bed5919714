/*
 * Flattens a bulge arc into chord points by deriving its angle, radius and centre, then stepping
 * evenly from a towards b.
 */
#include "services/bulge_arc.h"

#include <cmath>

#include "services/wkb_shape.h"

void AppendBulgeArcPoints(const AcGePoint2d& a, const AcGePoint2d& b, double bulge,
                          std::vector<AcGePoint2d>& out) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double chord = std::hypot(dx, dy);
  if (chord == 0.0) return;
  // The bulge must not be zero, as radius and k divide by it. For a (0,0), b (2,0), bulge 0.5:
  // radius 1.25, k 0.375, centre (1, 0.75).
  const double theta = 4.0 * std::atan(bulge);  // signed included angle
  const double radius = chord * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
  // The centre lies off the chord's midpoint along its left normal (right for a negative bulge).
  const double k = (1.0 - bulge * bulge) / (4.0 * bulge);
  const double cx = (a.x + b.x) * 0.5 - dy * k, cy = (a.y + b.y) * 0.5 + dx * k;
  int n = kWkbMaxArcSegments;
  if (kWkbArcChordTolerance < radius) {
    const double step = 2.0 * std::acos(1.0 - kWkbArcChordTolerance / radius);  // angle per chord
    const double want = std::ceil(std::fabs(theta) / step);
    // Compared as doubles before the cast, so a huge or infinite count for a very large radius
    // stays at the maximum.
    if (want < n) n = static_cast<int>(want);
  } else {
    n = 1;
  }
  if (n < 1) n = 1;
  const double a0 = std::atan2(a.y - cy, a.x - cx);
  for (int i = 1; i < n; ++i) {
    const double t = a0 + theta * i / n;
    out.emplace_back(cx + radius * std::cos(t), cy + radius * std::sin(t));
  }
}
