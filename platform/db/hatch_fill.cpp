/*
 * Turns a hatch's boundary loops and pattern definitions into the separate segments to draw.
 * tzFillLoops chooses the loops that bound the fill by how deeply they nest; its result points
 * into the caller's vector, which must outlive it and stay unchanged. tzComputeHatchFill steps
 * each family of parallel lines across the box around the loops, pairs the sorted crossings into
 * inside stretches and cuts those by the dashes. Pieces gather in a local vector and are handed to
 * out at the very end.
 */
#include "platform/db/hatch_fill.h"

#include <algorithm>
#include <cmath>

std::vector<const TzHatchLoop*> tzFillLoops(const std::vector<TzHatchLoop>& loops, int style) {
  std::vector<const TzHatchLoop*> out;
  const std::size_t n = loops.size();
  std::vector<int> depth(n, 0);
  if (style != 0) {
    // The depth of a loop is the number of other loops around it.
    for (std::size_t i = 0; i < n; ++i) {
      // A loop without vertices keeps depth 0 and so is returned for every style; the fill gets
      // neither a box nor crossings from it.
      if (loops[i].vertices.empty()) continue;
      AcGePoint2d p = tzLoopBoundaryPoint(loops[i]);
      for (std::size_t j = 0; j < n; ++j)
        if (j != i && tzLoopContains(loops[j], p)) ++depth[i];
    }
  }
  // Depth 0 is an outermost loop and -1 means no limit: of three loops nested in one another,
  // style 0 keeps three, style 1 the outer two and other values the outermost.
  const int maxDepth = style == 0 ? -1 : (style == 1 ? 1 : 0);
  for (std::size_t i = 0; i < n; ++i)
    if (maxDepth < 0 || depth[i] <= maxDepth) out.push_back(&loops[i]);
  return out;
}

Acad::ErrorStatus tzComputeHatchFill(const std::vector<const TzHatchLoop*>& loops,
                                     const std::vector<TzHatchPatternLine>& defs, std::vector<TzHatchSegment>& out,
                                     std::size_t maxSegments) {
  out.clear();
  AcGePoint2d lo, hi;
  bool any = false;
  for (const TzHatchLoop* loop : loops) {
    AcGePoint2d l, h;
    if (!tzLoopBox(*loop, l, h)) continue;
    if (!any) {
      lo = l;
      hi = h;
      any = true;
    } else {
      lo.set(std::min(lo.x, l.x), std::min(lo.y, l.y));
      hi.set(std::max(hi.x, h.x), std::max(hi.y, h.y));
    }
  }
  if (!any) return Acad::eOk;

  // Stretches shorter than this are rounding at a vertex the line only touches.
  const double minStretch = 1e-9 * std::max(hi.x - lo.x, hi.y - lo.y);
  std::vector<TzHatchSegment> segments;
  std::vector<double> ts;
  for (const TzHatchPatternLine& def : defs) {
    const AcGeVector2d d(std::cos(def.angle), std::sin(def.angle));
    const AcGeVector2d nrm(-d.y, d.x);
    const AcGeVector2d off(def.offsetX, def.offsetY);
    const AcGePoint2d base(def.baseX, def.baseY);
    // Signed distance between neighbouring lines. The part of off along the line just shifts the
    // dashes: angle 0 with offset (0.5, 2) gives spacing 2, each line's dashes starting 0.5
    // further on.
    const double spacing = off.dotProduct(nrm);
    if (!(std::fabs(spacing) > 0.0) || !std::isfinite(spacing)) continue;  // lines on one another
    double period = 0.0;
    for (double dash : def.dashes) period += std::fabs(dash);
    if (!def.dashes.empty() && !(period > 0.0)) continue;
    bool draws = def.dashes.empty();
    for (double dash : def.dashes) draws = draws || dash >= 0.0;
    if (!draws) continue;  // gaps only

    // The lines that can meet the box: base + k * off for k between these.
    const double b = base.asVector().dotProduct(nrm);
    double smin = HUGE_VAL, smax = -HUGE_VAL;
    const AcGePoint2d corners[4] = {lo, AcGePoint2d(hi.x, lo.y), hi, AcGePoint2d(lo.x, hi.y)};
    for (const AcGePoint2d& c : corners) {
      double s = c.asVector().dotProduct(nrm);
      smin = std::min(smin, s);
      smax = std::max(smax, s);
    }
    // With b = 0, spacing 2 and the box reaching from 1 to 7, these are 0.5 and 3.5, so k runs
    // from 1 to 3. A negative spacing gives them in reverse order, hence the swap.
    double k0 = (smin - b) / spacing, k1 = (smax - b) / spacing;
    if (k0 > k1) std::swap(k0, k1);
    const double kFirst = std::ceil(k0), kLast = std::floor(k1);
    if (kLast - kFirst + 1.0 > static_cast<double>(maxSegments)) {
      out.clear();
      return Acad::eOutOfRange;
    }
    for (double k = kFirst; k <= kLast; k += 1.0) {
      const AcGePoint2d q(base.x + off.x * k, base.y + off.y * k);
      ts.clear();
      for (const TzHatchLoop* loop : loops) tzLoopLineCrossings(*loop, q, d, ts);
      std::sort(ts.begin(), ts.end());
      // The crossings of all loops share one sorted list, so an island cuts a hole: 0, 3, 5, 10
      // fills 0 to 3 and 5 to 10.
      for (std::size_t i = 0; i + 1 < ts.size(); i += 2) {
        const double ta = ts[i], tb = ts[i + 1];
        if (!(tb - ta > minStretch)) continue;
        auto emit = [&](double a, double e) {
          segments.push_back(
              {AcGePoint2d(q.x + d.x * a, q.y + d.y * a), AcGePoint2d(q.x + d.x * e, q.y + d.y * e)});
        };
        if (def.dashes.empty()) {
          emit(ta, tb);
        } else {
          // The dash pattern starts at q and repeats every period along the line.
          double pos = std::floor(ta / period) * period;
          // pos is the last whole period at or before ta, which keeps the dashes in step across
          // separate stretches of a line. With period 3 and a stretch from 7 to 20, pos is 6 and
          // repeats about 5.7.
          const double repeats = (tb - pos) / period + 1.0;
          // The negated test also refuses NaN, and the second one a period too small to change
          // pos, with which the loop below would not end.
          if (!(repeats <= static_cast<double>(maxSegments)) || pos + period == pos) {
            out.clear();
            return Acad::eOutOfRange;
          }
          while (pos <= tb) {
            for (double dash : def.dashes) {
              const double len = std::fabs(dash);
              if (dash > 0.0) {
                // A dash across an end of the stretch is cut there: one from 6 to 8 in a stretch
                // starting at 7 is drawn from 7 to 8. Gaps just advance pos.
                const double a = std::max(pos, ta), e = std::min(pos + len, tb);
                if (e > a) emit(a, e);
              } else if (dash == 0.0 && pos >= ta && pos <= tb) {
                emit(pos, pos);
              }
              pos += len;
              if (segments.size() > maxSegments) break;
            }
            if (segments.size() > maxSegments) break;
          }
        }
        if (segments.size() > maxSegments) {
          out.clear();
          return Acad::eOutOfRange;
        }
      }
    }
  }
  out.swap(segments);
  return Acad::eOk;
}
