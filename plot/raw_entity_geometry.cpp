/*
 * Rebuilds drawable geometry from the group codes of entities the database does not model.
 * tzRawGeometry() picks a builder by the entity's DXF name; the builders pull numbers out of the
 * tags with the small readers above them and append world points to the result. Solids become a
 * four-point outline, splines a polyline dense enough to look smooth, and dimensions only yield
 * the name of their block. The result counts only when true is returned: a refused spline has
 * already set its kind.
 */
#include "plot/raw_entity_geometry.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "platform/db/plane_frame.h"
#include "platform/db/unknown_object.h"

namespace {

// Text that does not parse gives 0, and so do infinities and NaN, which keeps them out of the
// points.
double real(const std::string& text) {
  const double v = std::strtod(text.c_str(), nullptr);
  return std::isfinite(v) ? v : 0.0;
}

// Points given by groups base, base+10, base+20 (x, y, z), in the order they come.
std::vector<AcGePoint3d> pointsOf(const RawTags& tags, int base) {
  // An x group starts a new point, so y or z groups ahead of the first x are dropped and a missing
  // y or z stays 0.
  std::vector<AcGePoint3d> out;
  for (const RawTag& t : tags) {
    if (t.code == base) out.emplace_back(real(t.value), 0, 0);
    else if (!out.empty() && t.code == base + 10) out.back().y = real(t.value);
    else if (!out.empty() && t.code == base + 20) out.back().z = real(t.value);
  }
  return out;
}

std::vector<double> realsOf(const RawTags& tags, int code) {
  std::vector<double> out;
  for (const RawTag& t : tags)
    if (t.code == code) out.push_back(real(t.value));
  return out;
}

// The first group with the code wins; the fallback serves only when the code is absent, not when
// its text is no number, which gives 0.
int intOf(const RawTags& tags, int code, int fallback) {
  for (const RawTag& t : tags)
    if (t.code == code) return std::atoi(t.value.c_str());
  return fallback;
}

// A missing or near-zero normal falls back to the Z axis, since a vector without length cannot be
// normalised.
AcGeVector3d normalOf(const RawTags& tags) {
  const std::vector<AcGePoint3d> n = pointsOf(tags, 210);
  if (n.empty()) return AcGeVector3d::kZAxis;
  const AcGeVector3d v = n.front().asVector();
  return v.length() > 1e-12 ? v.normal() : AcGeVector3d::kZAxis;
}

bool solid(const RawTags& tags, TzRawGeometry& out) {
  // Corners 1, 2, 3, 4 (groups 10 to 13) outline the area as 1, 2, 4, 3; a triangle repeats 3.
  std::vector<AcGePoint3d> c;
  for (int code = 10; code <= 13; ++code) {
    const std::vector<AcGePoint3d> p = pointsOf(tags, code);
    if (p.empty()) {
      if (code == 13 && c.size() == 3) c.push_back(c[2]);
      else return false;
    } else {
      c.push_back(p.front());
    }
  }
  const TzPlaneAxes plane(normalOf(tags));
  // Corners (0,0), (1,0), (0,1), (1,1) come out as (0,0), (1,0), (1,1), (0,1), a square; in file
  // order the outline would cross itself.
  for (int i : {0, 1, 3, 2}) out.points.push_back(plane.toWorld(c[i].x, c[i].y, c[i].z));
  out.closed = true;
  out.kind = TzRawKind::kSolid;
  return true;
}

// A point of the NURBS curve at parameter u (de Boor, rational).
AcGePoint3d deBoor(int degree, const std::vector<double>& knots, const std::vector<AcGePoint3d>& ctrl,
                   const std::vector<double>& weights, double u) {
  const int n = static_cast<int>(ctrl.size());
  // Finds the knot interval holding u. The stop at n - 1 keeps the curve's end parameter in the
  // last interval instead of running past the control points. Degree 1, three points, knots 0 0 1
  // 2 2 and u = 1.5 give span 2.
  int span = degree;
  while (span < n - 1 && u >= knots[span + 1]) ++span;
  std::vector<double> x(degree + 1), y(degree + 1), z(degree + 1), w(degree + 1);
  for (int j = 0; j <= degree; ++j) {
    const int i = span - degree + j;
    // Weights count only when there is one per control point; one that is not positive is taken as
    // 1. Coordinates are multiplied by the weight here and divided by the blended weight at the
    // end.
    const double wi = weights.size() == ctrl.size() && weights[i] > 0 ? weights[i] : 1.0;
    x[j] = ctrl[i].x * wi;
    y[j] = ctrl[i].y * wi;
    z[j] = ctrl[i].z * wi;
    w[j] = wi;
  }
  // Each round blends neighbours, with j running down so that entry j - 1 still holds the previous
  // round's value. In the example above i is 2 and a is (1.5 - 1) / (2 - 1) = 0.5, halfway between
  // the second and third points.
  for (int r = 1; r <= degree; ++r)
    for (int j = degree; j >= r; --j) {
      const int i = span - degree + j;
      const double den = knots[i + degree - r + 1] - knots[i];
      // Repeated knots make the interval empty; a = 0 then avoids dividing by zero.
      const double a = den > 0 ? (u - knots[i]) / den : 0.0;
      x[j] = (1 - a) * x[j - 1] + a * x[j];
      y[j] = (1 - a) * y[j - 1] + a * y[j];
      z[j] = (1 - a) * z[j - 1] + a * z[j];
      w[j] = (1 - a) * w[j - 1] + a * w[j];
    }
  const double wd = w[degree] != 0 ? w[degree] : 1.0;
  return AcGePoint3d(x[degree] / wd, y[degree] / wd, z[degree] / wd);
}

bool spline(const RawTags& tags, TzRawGeometry& out) {
  const int flags = intOf(tags, 70, 0);
  const int degree = intOf(tags, 71, 3);
  const std::vector<double> knots = realsOf(tags, 40), weights = realsOf(tags, 41);
  const std::vector<AcGePoint3d> ctrl = pointsOf(tags, 10), fit = pointsOf(tags, 11);
  out.kind = TzRawKind::kSpline;
  out.closed = (flags & 1) != 0;
  const int n = static_cast<int>(ctrl.size());
  // deBoor() indexes knots and points without checks of its own, so the counts must agree here;
  // otherwise the fit points are tried.
  if (degree >= 1 && degree <= 11 && n > degree && static_cast<int>(knots.size()) == n + degree + 1) {
    const double u0 = knots[degree], u1 = knots[n];
    if (!(u1 > u0)) return false;
    // Four control points give 64 steps and 65 points; from 256 control points on the cap of 4096
    // steps holds.
    const int steps = std::min(4096, 16 * n);  // enough to follow every control point
    for (int s = 0; s <= steps; ++s)
      out.points.push_back(deBoor(degree, knots, ctrl, weights, u0 + (u1 - u0) * s / steps));
    return true;
  }
  // Only fit points: a smooth curve through them (uniform Catmull-Rom), an approximation
  // of the spline the fit points define.
  if (fit.size() >= 2) {
    const std::size_t m = fit.size();
    // Clamping repeats the first and last fit point as the missing outer neighbours of the end
    // segments.
    auto at = [&](long i) {
      return fit[static_cast<std::size_t>(std::clamp<long>(i, 0, static_cast<long>(m) - 1))];
    };
    out.points.push_back(fit.front());
    for (std::size_t i = 0; i + 1 < m; ++i) {
      const AcGePoint3d p0 = at(static_cast<long>(i) - 1), p1 = fit[i], p2 = fit[i + 1],
                        p3 = at(static_cast<long>(i) + 2);
      // Starts at 1 because t = 0 would repeat the point already added; t = 1 gives p2 exactly.
      // Three fit points therefore make 1 + 2 * 16 = 33 points.
      for (int k = 1; k <= 16; ++k) {
        const double t = k / 16.0, t2 = t * t, t3 = t2 * t;
        auto mix = [&](double a, double b, double c, double d) {
          return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
        };
        out.points.emplace_back(mix(p0.x, p1.x, p2.x, p3.x), mix(p0.y, p1.y, p2.y, p3.y),
                                mix(p0.z, p1.z, p2.z, p3.z));
      }
    }
    return true;
  }
  return false;
}

}  // namespace

bool tzRawGeometry(const AcDbUnknownEntity& ent, TzRawGeometry& out) {
  out = TzRawGeometry();
  const std::string& name = ent.dxfName();
  const RawTags& tags = ent.unmodelledTags();
  if (name == "SOLID" || name == "TRACE") return solid(tags, out);
  if (name == "SPLINE") return spline(tags, out);
  if (name == "DIMENSION") {
    // The first non-empty group 2 is taken as the block's name; the points stay empty.
    for (const RawTag& t : tags)
      if (t.code == 2 && !t.value.empty()) {
        out.blockName = t.value;
        out.kind = TzRawKind::kDimension;
        return true;
      }
  }
  return false;
}
