#include "platform/db/hatch_loop.h"

#include <algorithm>
#include <cmath>

namespace {

const double kTwoPi = 6.283185307179586476925;

double norm2pi(double a) {
  a = std::fmod(a, kTwoPi);
  if (a < 0.0) a += kTwoPi;
  return a;
}

// Fraction (0..1) of the arc's sweep at which the direction alpha lies, or -1 when the
// arc does not reach it.
double arcFraction(const TzLoopArc& arc, double alpha) {
  double delta = arc.sweep > 0.0 ? norm2pi(alpha - arc.startAngle) : norm2pi(arc.startAngle - alpha);
  double span = std::fabs(arc.sweep);
  if (delta > span) return -1.0;
  return delta / span;
}

AcGePoint2d arcPoint(const TzLoopArc& arc, double u) {
  double a = arc.startAngle + arc.sweep * u;
  return AcGePoint2d(arc.center.x + arc.radius * std::cos(a), arc.center.y + arc.radius * std::sin(a));
}

double side(const AcGePoint2d& q, const AcGeVector2d& d, const AcGePoint2d& p) {
  return d.x * (p.y - q.y) - d.y * (p.x - q.x);
}

}  // namespace

bool tzLoopArc(const AcGePoint2d& p0, const AcGePoint2d& p1, double bulge, TzLoopArc& arc) {
  if (bulge == 0.0 || !std::isfinite(bulge)) return false;
  AcGeVector2d c = p1 - p0;
  double len = c.length();
  if (!(len > 0.0)) return false;
  AcGeVector2d left(-c.y / len, c.x / len);
  double half = len / 2.0;
  AcGePoint2d mid(p0.x + c.x / 2.0, p0.y + c.y / 2.0);
  double off = half * (1.0 - bulge * bulge) / (2.0 * bulge);
  arc.center = AcGePoint2d(mid.x + left.x * off, mid.y + left.y * off);
  arc.radius = half * (1.0 + bulge * bulge) / (2.0 * std::fabs(bulge));
  arc.startAngle = norm2pi(std::atan2(p0.y - arc.center.y, p0.x - arc.center.x));
  arc.sweep = 4.0 * std::atan(bulge);
  return true;
}

double tzBulgeThrough(const AcGePoint2d& p0, const AcGePoint2d& mid, const AcGePoint2d& p1) {
  AcGeVector2d a = p0 - mid, b = p1 - mid;
  double la = a.length(), lb = b.length();
  if (!(la > 0.0) || !(lb > 0.0)) return 0.0;
  AcGeVector2d chord = p1 - p0;
  double cross = chord.x * (mid.y - p0.y) - chord.y * (mid.x - p0.x);
  double scale = chord.length() * std::max(la, lb);
  if (!(std::fabs(cross) > 1e-14 * scale)) return 0.0;
  // The angle at mid subtending the chord is pi minus half the arc's included angle.
  double cosAngle = std::max(-1.0, std::min(1.0, a.dotProduct(b) / (la * lb)));
  double included = 2.0 * (3.14159265358979323846 - std::acos(cosAngle));
  double magnitude = std::tan(included / 4.0);
  // Counter-clockwise arcs (positive bulge) pass to the right of their chord.
  return cross < 0.0 ? magnitude : -magnitude;
}

bool tzLoopBox(const TzHatchLoop& loop, AcGePoint2d& lo, AcGePoint2d& hi) {
  const std::size_t n = loop.vertices.size();
  if (n == 0) return false;
  lo = hi = loop.vertices[0];
  auto add = [&](const AcGePoint2d& p) {
    lo.x = std::min(lo.x, p.x);
    lo.y = std::min(lo.y, p.y);
    hi.x = std::max(hi.x, p.x);
    hi.y = std::max(hi.y, p.y);
  };
  for (std::size_t i = 0; i < n; ++i) {
    const AcGePoint2d& p0 = loop.vertices[i];
    add(p0);
    TzLoopArc arc;
    if (tzLoopArc(p0, loop.vertices[(i + 1) % n], loop.bulges[i], arc)) {
      for (int k = 0; k < 4; ++k) {
        double alpha = k * (kTwoPi / 4.0);
        if (arcFraction(arc, alpha) >= 0.0)
          add(AcGePoint2d(arc.center.x + arc.radius * std::cos(alpha),
                          arc.center.y + arc.radius * std::sin(alpha)));
      }
    }
  }
  return true;
}

void tzLoopLineCrossings(const TzHatchLoop& loop, const AcGePoint2d& q, const AcGeVector2d& d,
                         std::vector<double>& ts) {
  const std::size_t n = loop.vertices.size();
  if (n < 2) return;
  // Along each edge, the state "strictly left of the line" is followed from the start
  // vertex through the pieces between the edge's own crossings to the end vertex; each
  // change of state is one crossing. The vertex states are shared by neighbouring edges,
  // so a vertex on the line counts once when the boundary passes through it.
  const double kEnds = 1e-12;
  double splitsU[2];
  AcGePoint2d splits[2];
  for (std::size_t i = 0; i < n; ++i) {
    const AcGePoint2d& p0 = loop.vertices[i];
    const AcGePoint2d& p1 = loop.vertices[(i + 1) % n];
    const double s0 = side(q, d, p0), s1 = side(q, d, p1);
    int nSplits = 0;
    bool pieceState[3];
    TzLoopArc arc;
    const bool curved = tzLoopArc(p0, p1, loop.bulges[i], arc);
    if (!curved) {
      if ((s0 > 0.0 && s1 < 0.0) || (s0 < 0.0 && s1 > 0.0)) {
        double u = s0 / (s0 - s1);
        splits[0] = AcGePoint2d(p0.x + (p1.x - p0.x) * u, p0.y + (p1.y - p0.y) * u);
        nSplits = 1;
        pieceState[0] = s0 > 0.0;
        pieceState[1] = s1 > 0.0;
      } else {
        pieceState[0] = (s0 + s1) > 0.0;
      }
    } else {
      // side(point at angle a) = sc + r * sin(a - dirAngle): zero where the sine is -sc / r.
      const double sc = side(q, d, arc.center);
      const double ratio = -sc / arc.radius;
      if (ratio > -1.0 && ratio < 1.0) {
        const double dirAngle = std::atan2(d.y, d.x);
        const double base = std::asin(ratio);
        const double roots[2] = {dirAngle + base, dirAngle + 3.14159265358979323846 - base};
        for (double root : roots) {
          double u = arcFraction(arc, root);
          if (u > kEnds && u < 1.0 - kEnds) splitsU[nSplits++] = u;
        }
        if (nSplits == 2 && splitsU[0] > splitsU[1]) std::swap(splitsU[0], splitsU[1]);
        for (int k = 0; k < nSplits; ++k) splits[k] = arcPoint(arc, splitsU[k]);
      }
      double prev = 0.0;
      for (int k = 0; k <= nSplits; ++k) {
        double next = k < nSplits ? splitsU[k] : 1.0;
        pieceState[k] = side(q, d, arcPoint(arc, (prev + next) / 2.0)) > 0.0;
        prev = next;
      }
    }
    auto at = [&](const AcGePoint2d& p) { ts.push_back((p.x - q.x) * d.x + (p.y - q.y) * d.y); };
    if ((s0 > 0.0) != pieceState[0]) at(p0);
    for (int k = 0; k < nSplits; ++k)
      if (pieceState[k] != pieceState[k + 1]) at(splits[k]);
    if (pieceState[nSplits] != (s1 > 0.0)) at(p1);
  }
}

AcGePoint2d tzLoopBoundaryPoint(const TzHatchLoop& loop) {
  if (loop.vertices.empty()) return AcGePoint2d();
  const AcGePoint2d& p0 = loop.vertices[0];
  const AcGePoint2d& p1 = loop.vertices[loop.vertices.size() > 1 ? 1 : 0];
  TzLoopArc arc;
  if (tzLoopArc(p0, p1, loop.bulges[0], arc)) return arcPoint(arc, 0.5);
  return AcGePoint2d((p0.x + p1.x) / 2.0, (p0.y + p1.y) / 2.0);
}

bool tzLoopContains(const TzHatchLoop& loop, const AcGePoint2d& p) {
  std::vector<double> ts;
  tzLoopLineCrossings(loop, p, AcGeVector2d(1.0, 0.0), ts);
  int right = 0;
  for (double t : ts)
    if (t > 0.0) ++right;
  return (right % 2) == 1;
}
