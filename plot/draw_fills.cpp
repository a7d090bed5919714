// Hatches (solid fills and pattern lines clipped to the loops, even-odd), wipeouts
// (the paper's white) and the kinds kept as groups: solids, splines and dimensions.
#include <cairo.h>
#include "platform/db/hatch.h"
#include "platform/db/hatch_fill.h"
#include "platform/db/plane_frame.h"
#include "platform/db/unknown_object.h"
#include "platform/db/wipeout.h"
#include "plot/entity_boxes.h"
#include "plot/painter.h"
#include "plot/plot_report.h"
#include "plot/raw_entity_geometry.h"

// Works in the hatch's own plane and moves points to world coordinates late. The loops are copied,
// tzFillLoops picks those to fill by the hatch style, and these are filled as one path or covered
// with stroked pattern segments.
void TzPainter::drawHatch(const AcDbHatch* hatch, const TzInk& ink, const TzDrawState& s) {
  const TzPlaneAxes plane(hatch->normal());
  const double elevation = hatch->elevation();
  std::vector<TzHatchLoop> loops(static_cast<std::size_t>(hatch->numLoops()));
  for (int i = 0; i < hatch->numLoops(); ++i) {
    AcGePoint2dArray verts;
    AcGeDoubleArray bulges;
    hatch->getLoopAt(i, loops[i].type, verts, bulges);
    for (int k = 0; k < verts.length(); ++k) loops[i].vertices.push_back(verts[k]);
    for (int k = 0; k < bulges.length(); ++k) loops[i].bulges.push_back(bulges[k]);
  }
  const std::vector<const TzHatchLoop*> fillLoops = tzFillLoops(loops, hatch->hatchStyle());
  auto world = [&](const AcGePoint2d& p) { return plane.toWorld(p.x, p.y, elevation); };
  if (hatch->isSolidFill()) {
    std::vector<AcGePoint3d> pts;
    for (const TzHatchLoop* loop : fillLoops) {
      pts.clear();
      const std::size_t n = loop->vertices.size();
      if (n < 2) continue;
      // bulgePoints adds only what follows its start, so the first vertex is put in by hand.
      pts.push_back(AcGePoint3d(loop->vertices[0].x, loop->vertices[0].y, 0));
      for (std::size_t i = 0; i < n; ++i) {
        const AcGePoint2d& a = loop->vertices[i];
        const AcGePoint2d& b = loop->vertices[(i + 1) % n];
        // A loop may hold fewer bulges than vertices; the missing ones mean straight edges.
        const double bulge = i < loop->bulges.size() ? loop->bulges[i] : 0;
        bulgePoints(AcGePoint3d(a.x, a.y, 0), AcGePoint3d(b.x, b.y, 0), bulge, s, pts);
      }
      // Only now to world coordinates, because bulgePoints flattens arcs in the XY plane and the
      // hatch's plane may be tilted.
      for (AcGePoint3d& p : pts) p = world(AcGePoint2d(p.x, p.y));
      pathThrough(pts, true, s);
    }
    // One fill after all the loops: even-odd sees them together, so an inner loop leaves a hole.
    // Filled one by one, the inner loop would be painted over.
    fill(ink, true);
    return;
  }
  // Pattern lines: as the hatch holds them when evaluated, else computed from its lines.
  std::vector<TzHatchSegment> segments;
  if (hatch->isEvaluated()) {
    for (int i = 0; i < hatch->numHatchLines(); ++i) {
      TzHatchSegment seg;
      hatch->getHatchLineDataAt(i, seg.start, seg.end);
      segments.push_back(seg);
    }
  } else {
    std::vector<TzHatchPatternLine> defs(static_cast<std::size_t>(hatch->numPatternDefinitions()));
    for (int i = 0; i < hatch->numPatternDefinitions(); ++i) {
      AcGeDoubleArray dashes;
      TzHatchPatternLine& d = defs[i];
      hatch->getPatternDefinitionAt(i, d.angle, d.baseX, d.baseY, d.offsetX, d.offsetY, dashes);
      for (int k = 0; k < dashes.length(); ++k) d.dashes.push_back(dashes[k]);
    }
    // On failure the hatch is reported and none of its lines are drawn.
    if (tzComputeHatchFill(fillLoops, defs, segments) != Acad::eOk) {
      m_shared.report->fail("its hatch pattern is too dense to draw");
      return;
    }
  }
  // With the linetype's dashes still in the pen, each pattern segment would be broken up a second
  // time.
  TzInk lines = ink;
  lines.dashMm.clear();  // the pattern's own dashes are in the segments
  for (const TzHatchSegment& seg : segments) {
    const AcGePoint2d a = toPage(world(seg.start), s), b = toPage(world(seg.end), s);
    cairo_move_to(m_cr, a.x, a.y);
    cairo_line_to(m_cr, b.x, b.y);  // a dot: a zero-length line with round caps
  }
  stroke(lines);
}

// True means the entity was a hatch or a wipeout and is dealt with, even when the hatch only
// reported a failure.
bool TzPainter::drawFill(AcDbEntity* ent, const TzInk& ink, const TzDrawState& s) {
  if (const AcDbHatch* hatch = AcDbHatch::cast(ent)) {
    drawHatch(hatch, ink, s);
    return true;
  }
  if (const AcDbWipeout* w = AcDbWipeout::cast(ent)) {
    // A wipeout masks what was drawn before it with the paper's colour.
    const AcArray<AcGePoint2d> boundary = w->boundary();
    std::vector<AcGePoint3d> pts;
    for (int i = 0; i < boundary.length(); ++i) pts.emplace_back(boundary[i].x, boundary[i].y, w->elevation());
    pathThrough(pts, true, s);
    // The ink's channels run from 0 to 1, so three ones make white.
    TzInk paper = ink;
    paper.r = paper.g = paper.b = 1;
    fill(paper, true);
    return true;
  }
  return false;
}

// False tells the caller that the geometry could not be read, the kind is not handled here, or the
// dimension's block was not found.
bool TzPainter::drawRaw(const AcDbUnknownEntity* ent, AcDbObjectId layer, const TzInk& ink, const TzDrawState& s) {
  TzRawGeometry g;
  if (!tzRawGeometry(*ent, g)) return false;
  switch (g.kind) {
    case TzRawKind::kSolid:
      pathThrough(g.points, true, s);
      fill(ink, false);
      return true;
    case TzRawKind::kSpline:
      pathThrough(g.points, g.closed, s);
      stroke(ink);
      return true;
    case TzRawKind::kDimension: {
      // The dimension's block holds its lines, arrows and text in world coordinates.
      const AcDbObjectId block = tzBlockNamed(ent->database(), g.blockName);
      if (block.isNull()) return false;
      // The identity leaves the block's world coordinates alone. The dimension goes in as holder,
      // so ByBlock colours, weights and linetypes in the block come from it, and drawBlock's check
      // for a block inside itself applies too.
      drawBlock(block, AcGeMatrix3d::kIdentity, ent, layer, s);
      return true;
    }
    default: return false;
  }
}
