// Lines, polylines (with bulges and widths), circles, arcs, ellipses and points.
#include <cairo.h>
#include <algorithm>
#include <cmath>
#include "platform/db/arc.h"
#include "platform/db/circle.h"
#include "platform/db/ellipse.h"
#include "platform/db/hatch_loop.h"
#include "platform/db/line.h"
#include "platform/db/plane_frame.h"
#include "platform/db/point.h"
#include "platform/db/polyline.h"
#include "platform/db/polyline2d.h"
#include "plot/painter.h"

namespace {

// A polyline in its plane: vertices, and per segment (from vertex i) its bulge and widths.
struct PlanePolyline {
  std::vector<AcGePoint2d> verts;
  std::vector<double> bulges, startW, endW;
  bool closed = false;
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  double elevation = 0;
  bool wide() const {
    for (std::size_t i = 0; i < startW.size(); ++i)
      if (startW[i] > 0 || endW[i] > 0) return true;
    return false;
  }
  // Compares exactly, both ends of each segment against the first start width. It is also true
  // when all widths are 0, so drawCurve tests wide first.
  bool constantWidth(double& w) const {
    if (startW.empty()) return false;
    w = startW.front();
    for (std::size_t i = 0; i < startW.size(); ++i)
      if (startW[i] != w || endW[i] != w) return false;
    return true;
  }
};

}  // namespace

// Appends the points after a up to b and leaves a to the caller, so segments chain without doubled
// points. A zero bulge, or one tzLoopArc finds no arc for, gives just b. The arc is built in the
// XY plane at a's height, so callers pass plane coordinates and convert to world afterwards.
void TzPainter::bulgePoints(const AcGePoint3d& a, const AcGePoint3d& b, double bulge, const TzDrawState& s,
                            std::vector<AcGePoint3d>& out) const {
  TzLoopArc arc;
  if (bulge == 0 || !tzLoopArc(AcGePoint2d(a.x, a.y), AcGePoint2d(b.x, b.y), bulge, arc)) {
    out.push_back(b);
    return;
  }
  std::vector<AcGePoint3d> pts;
  arcPoints(AcGePoint3d(arc.center.x, arc.center.y, a.z), AcGeVector3d(arc.radius, 0, 0),
            AcGeVector3d(0, arc.radius, 0), arc.radius, arc.startAngle, arc.sweep, s, pts);
  // The arc's first point stands for a and is dropped.
  out.insert(out.end(), pts.begin() + 1, pts.end());
}

namespace {

// The flattened outline of a plane polyline in world coordinates, with the width at
// each point; segments are flattened through the painter's tolerance.
template <class Flatten>
void flattenPolyline(const PlanePolyline& pl, Flatten bulge, std::vector<AcGePoint3d>& world,
                     std::vector<double>& widths) {
  const TzPlaneAxes plane(pl.normal);
  const std::size_t n = pl.verts.size();
  // With no vertices n - 1 wraps to a huge unsigned number, so the empty return below has to come
  // before the loop.
  const std::size_t segments = pl.closed ? n : n - 1;
  std::vector<AcGePoint3d> local;
  auto push = [&](const AcGePoint3d& p, double w) {
    world.push_back(plane.toWorld(p.x, p.y, pl.elevation));
    widths.push_back(w);
  };
  if (n == 0) return;
  push(AcGePoint3d(pl.verts[0].x, pl.verts[0].y, 0), pl.startW.empty() ? 0 : pl.startW[0]);
  for (std::size_t i = 0; i < segments; ++i) {
    const AcGePoint2d& a = pl.verts[i];
    // The index wraps, so a closed polyline's last segment runs back to vertex 0 and its outline
    // ends on the starting point.
    const AcGePoint2d& b = pl.verts[(i + 1) % n];
    local.clear();
    bulge(AcGePoint3d(a.x, a.y, 0), AcGePoint3d(b.x, b.y, 0), pl.bulges.empty() ? 0 : pl.bulges[i], local);
    const double w0 = pl.startW.empty() ? 0 : pl.startW[i], w1 = pl.endW.empty() ? 0 : pl.endW[i];
    if (!widths.empty()) widths.back() = w0;  // the segment starts with its own width
    // The width changes evenly by piece count: from 0 to 4 over four pieces, the points get 1, 2,
    // 3 and 4.
    for (std::size_t k = 0; k < local.size(); ++k)
      push(local[k], w0 + (w1 - w0) * (k + 1) / static_cast<double>(local.size()));
  }
}

}  // namespace

void TzPainter::drawWidePolyline(const std::vector<AcGePoint3d>& pts, const std::vector<double>& widths,
                                 const TzInk& ink, const TzDrawState& s) {
  // One quadrilateral per flattened piece, as wide as the polyline there (drawing units),
  // filled, the pieces overlapping at the joins.
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    const AcGePoint2d a = toPage(pts[i], s), b = toPage(pts[i + 1], s);
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // A piece of no length on the page has no direction, and the next line divides by len.
    if (len <= 0) continue;
    const double nx = -dy / len, ny = dx / len;
    // Half the width on either side of the centre line, at least half the pen's. Width 2 at scale
    // 0.5 with a 0.25 mm pen gives 0.5 mm each side.
    const double ha = std::max(widths[i] * s.scale, ink.widthMm) / 2;
    const double hb = std::max(widths[i + 1] * s.scale, ink.widthMm) / 2;
    cairo_move_to(m_cr, a.x + nx * ha, a.y + ny * ha);
    cairo_line_to(m_cr, b.x + nx * hb, b.y + ny * hb);
    cairo_line_to(m_cr, b.x - nx * hb, b.y - ny * hb);
    cairo_line_to(m_cr, a.x - nx * ha, a.y - ny * ha);
    cairo_close_path(m_cr);
  }
  fill(ink, false);
}

// Reads either kind of polyline into one plane form, then flattens it to world points. False means
// ent is no polyline; one without vertices answers true with an empty result, so callers have to
// check pts before using it.
bool TzPainter::flatPolyline(const AcDbEntity* ent, const TzDrawState& s, TzFlatPolyline& out) const {
  PlanePolyline pl;
  if (const AcDbPolyline* p = AcDbPolyline::cast(ent)) {
    for (unsigned int i = 0; i < p->numVerts(); ++i) {
      AcGePoint2d v;
      double b = 0, w0 = 0, w1 = 0;
      p->getPointAt(i, v);
      p->getBulgeAt(i, b);
      p->getWidthsAt(i, w0, w1);
      pl.verts.push_back(v);
      pl.bulges.push_back(b);
      pl.startW.push_back(w0);
      pl.endW.push_back(w1);
    }
    pl.closed = p->isClosed();
    pl.normal = p->normal();
    pl.elevation = p->elevation();
  } else if (const AcDb2dPolyline* p = AcDb2dPolyline::cast(ent)) {
    for (int i = 0; i < p->numVerts(); ++i) {
      Tz2dVertex v;
      p->getVertexAt(i, v);
      if (v.flags & Tz2dVertex::kSplineFrameControl) continue;  // the frame is not drawn
      pl.verts.push_back(v.position);
      pl.bulges.push_back(v.bulge);
      pl.startW.push_back(std::max(0.0, v.startWidth));
      pl.endW.push_back(std::max(0.0, v.endWidth));
    }
    pl.closed = p->isClosed();
    pl.normal = p->normal();
    pl.elevation = p->elevation();
  } else {
    return false;
  }
  out = TzFlatPolyline();
  if (pl.verts.empty()) return true;
  out.closed = pl.closed && pl.verts.size() >= 2;
  // flattenPolyline reads this flag, so the corrected value goes back first; a lone vertex marked
  // closed would otherwise get a segment to itself.
  pl.closed = out.closed;
  flattenPolyline(
      pl,
      [&](const AcGePoint3d& a, const AcGePoint3d& b, double bulge, std::vector<AcGePoint3d>& pts) {
        bulgePoints(a, b, bulge, s, pts);
      },
      out.pts, out.widths);
  out.wide = pl.wide();
  out.constant = pl.constantWidth(out.width);
  return true;
}

// Tries the curve kinds in turn and answers true once one matches, even if it had nothing to draw;
// false leaves the entity to the caller.
bool TzPainter::drawCurve(AcDbEntity* ent, const TzInk& ink, const TzDrawState& s) {
  std::vector<AcGePoint3d> pts;
  if (const AcDbLine* line = AcDbLine::cast(ent)) {
    pathThrough({line->startPoint(), line->endPoint()}, false, s);
    stroke(ink);
    return true;
  }
  TzFlatPolyline pl;
  if (flatPolyline(ent, s, pl)) {
    if (pl.pts.empty()) return true;
    if (!pl.wide) {
      pathThrough(pl.pts, pl.closed, s);
      stroke(ink);
    } else if (pl.constant) {
      // One width throughout can be a single stroke along the centre line with a wider pen. Width
      // 50 at scale 0.01 makes a 0.5 mm pen; a result thinner than the ink's pen gives way to that
      // pen.
      TzInk wide = ink;
      wide.widthMm = std::max(ink.widthMm, pl.width * s.scale);
      pathThrough(pl.pts, pl.closed, s);
      stroke(wide);
    } else {
      drawWidePolyline(pl.pts, pl.widths, ink, s);
    }
    return true;
  }
  if (const AcDbCircle* c = AcDbCircle::cast(ent)) {
    const TzPlaneAxes plane(c->normal());
    arcPoints(c->center(), plane.x * c->radius(), plane.y * c->radius(), c->radius(), 0, 2 * M_PI, s, pts);
    pathThrough(pts, true, s);
    stroke(ink);
    return true;
  }
  if (const AcDbArc* a = AcDbArc::cast(ent)) {
    const TzPlaneAxes plane(a->normal());
    arcPoints(a->center(), plane.x * a->radius(), plane.y * a->radius(), a->radius(), a->startAngle(), a->sweep(),
              s, pts);
    pathThrough(pts, false, s);
    stroke(ink);
    return true;
  }
  if (const AcDbEllipse* e = AcDbEllipse::cast(ent)) {
    // The two axis vectors already carry size and direction in space, so no plane is needed. The
    // range is in ellipse parameters, not true angles.
    arcPoints(e->center(), e->majorAxis(), e->minorAxis(), e->majorAxis().length(), e->startParam(), e->sweep(), s,
              pts);
    pathThrough(pts, e->isClosed(), s);
    stroke(ink);
    return true;
  }
  if (const AcDbPoint* p = AcDbPoint::cast(ent)) {
    // A point prints as a dot as wide as its pen.
    const AcGePoint2d c = toPage(p->position(), s);
    // Without a new subpath cairo_arc would draw a line from any current point to the circle.
    cairo_new_sub_path(m_cr);
    // The dot is at least one device unit across: at 10 units per mm the radius is no less than
    // 0.05 mm.
    cairo_arc(m_cr, c.x, c.y, std::max(ink.widthMm, 1.0 / m_devicePerMm) / 2, 0, 2 * M_PI);
    fill(ink, false);
    return true;
  }
  return false;
}
