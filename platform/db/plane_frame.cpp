/*
 * Derives in-plane axes from a normal, and reduces a 3D transform to its effect on one plane: a
 * 2x2 matrix with an offset, a new normal and elevation, and a scale. Entities can then map stored
 * plane coordinates directly instead of going through world points.
 */
#include "platform/db/plane_frame.h"
#include <algorithm>
#include <cmath>
#include "platform/ge/extents.h"

namespace {
constexpr double kTwoPi = 6.283185307179586476925;
}

TzPlaneAxes::TzPlaneAxes(const AcGeVector3d& normal) {
  z = normal.normal();
  // A zero normal would make the cross products below zero too, so world Z stands in.
  if (z.isZeroLength()) z = AcGeVector3d::kZAxis;
  // The arbitrary-axis rule: near the world Z axis take Y x N, else Z x N.
  constexpr double kLimit = 1.0 / 64.0;
  if (std::fabs(z.x) < kLimit && std::fabs(z.y) < kLimit) x = AcGeVector3d::kYAxis.crossProduct(z).normal();
  else x = AcGeVector3d::kZAxis.crossProduct(z).normal();
  y = z.crossProduct(x).normal();
}

AcGeVector3d TzPlaneAxes::dir(double angle) const { return x * std::cos(angle) + y * std::sin(angle); }

double TzPlaneAxes::angleOf(const AcGeVector3d& v) const {
  double a = std::atan2(v.dotProduct(y), v.dotProduct(x));
  if (a < 0) a += kTwoPi;
  // A tiny negative angle plus 2 pi can round to 2 pi itself, which lies outside the half-open
  // range.
  if (a >= kTwoPi) a -= kTwoPi;
  return a;
}

double TzPlaneMap::mapAngle(double angle) const {
  const double cx = std::cos(angle), sy = std::sin(angle);
  double r = std::atan2(c * cx + d * sy, a * cx + b * sy);
  if (r < 0) r += kTwoPi;
  if (r >= kTwoPi) r -= kTwoPi;
  return r;
}

bool tzMapPlane(const AcGeMatrix3d& m, const AcGeVector3d& normal, double elevation, TzPlaneMap& out) {
  const TzPlaneAxes from(normal);
  const AcGePoint3d origin = m * from.toWorld(0, 0, elevation);
  const AcGeVector3d u = m * from.x;
  const AcGeVector3d v = m * from.y;
  AcGeVector3d cross = u.crossProduct(v);
  const double area = cross.length();
  const double size = std::max(u.lengthSqrd(), v.lengthSqrd());
  // The limit is relative to the squared edge lengths, so the drawing's scale does not matter. The
  // negated comparisons also refuse NaN.
  if (!(area > 1e-12 * size) || !(area > 0) || !std::isfinite(area)) return false;
  const AcGeVector3d moved = m * from.z;
  const bool reversed = cross.dotProduct(moved) < 0;
  // Mirroring X in the +Z plane gives u = (-1,0,0), v = (0,1,0) and cross = (0,0,-1), while the
  // moved normal is still +Z. So reversed is set and n becomes +Z.
  const AcGeVector3d n = (reversed ? -cross : cross) / area;
  const TzPlaneAxes to(n);
  TzPlaneMap r;
  r.normal = to.z;
  r.elevation = origin.asVector().dotProduct(to.z);
  r.reversed = reversed;
  r.a = u.dotProduct(to.x);
  r.b = v.dotProduct(to.x);
  r.c = u.dotProduct(to.y);
  r.d = v.dotProduct(to.y);
  r.tx = origin.asVector().dotProduct(to.x);
  r.ty = origin.asVector().dotProduct(to.y);
  r.scale = std::sqrt(area);
  const double tol = 1e-9 * size;
  r.similar = std::fabs(u.lengthSqrd() - v.lengthSqrd()) <= tol && std::fabs(u.dotProduct(v)) <= tol;
  out = r;
  return true;
}

void tzAddThickness(AcDbExtents& ext, const AcGeVector3d& normal, double thickness) {
  if (thickness == 0 || ext.isEmpty()) return;
  const AcGeVector3d shift = normal.normal() * thickness;
  AcDbExtents moved(ext.minPoint() + shift, ext.maxPoint() + shift);
  ext.addExt(moved);
}
