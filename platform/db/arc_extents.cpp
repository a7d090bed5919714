#include "platform/db/arc_extents.h"
#include <cmath>
#include <initializer_list>
#include "platform/db/plane_frame.h"
#include "platform/ge/extents.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
}  // namespace

double tzNormalizeAngle(double a) {
  if (!std::isfinite(a)) return 0;
  a = std::fmod(a, kTwoPi);
  if (a < 0) a += kTwoPi;
  if (a >= kTwoPi) a = 0;
  return a;
}

void tzAddArcExtents(AcDbExtents& ext, const AcGePoint3d& c, const AcGeVector3d& u, const AcGeVector3d& v,
                     double t0, double sweep) {
  auto at = [&](double t) { return c + u * std::cos(t) + v * std::sin(t); };
  ext.addPoint(at(t0));
  ext.addPoint(at(t0 + sweep));
  for (int axis = 0; axis < 3; ++axis) {
    if (u[axis] == 0 && v[axis] == 0) continue;  // the arc is flat along this axis
    // u_i cos t + v_i sin t is largest at atan2(v_i, u_i) and smallest half a turn on.
    const double top = std::atan2(v[axis], u[axis]);
    for (double t : {top, top + kPi}) {
      const double along = tzNormalizeAngle(t - t0);
      if (along <= sweep) ext.addPoint(at(t0 + along));
    }
  }
}

bool tzBulgeArc(const AcGePoint2d& a, const AcGePoint2d& b, double bulge, TzBulgeArc& arc) {
  if (bulge == 0) return false;
  const AcGeVector2d chord = b - a;
  const double len = chord.length();
  if (!(len > 0) || !std::isfinite(bulge)) return false;
  const AcGePoint2d mid((a.x + b.x) / 2, (a.y + b.y) / 2);
  const AcGeVector2d left = chord.perpVector() / len;
  // The centre sits on the chord's bisector, (1 - b^2) / (2b) half-chords to its left.
  const AcGePoint2d center = mid + left * (len / 2 * (1 - bulge * bulge) / (2 * bulge));
  arc.center = center;
  arc.radius = center.distanceTo(a);
  const double included = 4 * std::atan(std::fabs(bulge));
  const AcGePoint2d& from = bulge > 0 ? a : b;  // a clockwise arc is the same arc run back
  arc.startAngle = tzNormalizeAngle(std::atan2(from.y - center.y, from.x - center.x));
  arc.sweep = included;
  return true;
}

void tzAddBulgeSegmentExtents(AcDbExtents& ext, const TzPlaneAxes& plane, double elevation, const AcGePoint2d& a,
                              const AcGePoint2d& b, double bulge) {
  ext.addPoint(plane.toWorld(a.x, a.y, elevation));
  ext.addPoint(plane.toWorld(b.x, b.y, elevation));
  if (bulge == 0) return;
  TzBulgeArc arc;
  if (!tzBulgeArc(a, b, bulge, arc)) return;
  tzAddArcExtents(ext, plane.toWorld(arc.center.x, arc.center.y, elevation), plane.x * arc.radius,
                  plane.y * arc.radius, arc.startAngle, arc.sweep);
}
