// A viewport: model space through the viewport's view, clipped to its rectangle or to its
// clip entity's outline, without the layers frozen in it; only the entities the model
// index finds under its window are opened.
#include <cairo.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include "platform/db/circle.h"
#include "platform/db/database.h"
#include "platform/db/ellipse.h"
#include "platform/db/object_pointer.h"
#include "platform/db/plane_frame.h"
#include "platform/db/viewport.h"
#include "plot/model_index.h"
#include "plot/painter.h"
#include "plot/plot_report.h"

namespace {

// Model coordinates to the viewport's paper: the view's display coordinates are model
// space less the target, turned back by the twist (a view twisted by t shows model space
// turned by -t); the view centre lands on the viewport's centre, scaled by height / view height.
AcGeMatrix3d modelToPaper(const AcDbViewport* vp) {
  const double k = vp->height() / vp->viewHeight();
  const AcGePoint3d target = vp->viewTarget();
  const AcGePoint2d vc = vp->viewCenter();
  const AcGePoint3d pc = vp->centerPoint();
  const AcGeMatrix3d toTarget = AcGeMatrix3d::translation(AcGeVector3d(-target.x, -target.y, 0));
  const AcGeMatrix3d twist = AcGeMatrix3d::rotation(-vp->twistAngle(), AcGeVector3d::kZAxis);
  const AcGeMatrix3d toCentre = AcGeMatrix3d::translation(AcGeVector3d(-vc.x, -vc.y, 0));
  const AcGeMatrix3d scale = AcGeMatrix3d::scaling(k);
  const AcGeMatrix3d place = AcGeMatrix3d::translation(AcGeVector3d(pc.x, pc.y, 0));
  // Plan view: heights (z) do not move anything on paper.
  AcGeMatrix3d flat;
  flat.entry[2][2] = 0;
  return place * scale * toCentre * twist * toTarget * flat;
}

}  // namespace

bool TzPainter::clipPath(const AcDbViewport* vp, const TzDrawState& paper, std::vector<AcGePoint3d>& outline) {
  outline.clear();
  if (vp->isNonRectClipOn() && !vp->nonRectClipEntityId().isNull()) {
    AcDbEntityPointer ent(vp->nonRectClipEntityId(), AcDb::kForRead);
    if (ent) {
      TzFlatPolyline pl;
      if (flatPolyline(ent.object(), paper, pl)) {
        outline = pl.pts;
      } else if (const AcDbCircle* c = AcDbCircle::cast(ent.object())) {
        const TzPlaneAxes plane(c->normal());
        arcPoints(c->center(), plane.x * c->radius(), plane.y * c->radius(), c->radius(), 0, 2 * M_PI, paper,
                  outline);
      } else if (const AcDbEllipse* e = AcDbEllipse::cast(ent.object())) {
        arcPoints(e->center(), e->majorAxis(), e->minorAxis(), e->majorAxis().length(), 0, 2 * M_PI, paper,
                  outline);
      }
    }
    if (outline.size() >= 3) return true;
    outline.clear();
  }
  const AcGePoint3d c = vp->centerPoint();
  const double hw = vp->width() / 2, hh = vp->height() / 2;
  outline = {AcGePoint3d(c.x - hw, c.y - hh, 0), AcGePoint3d(c.x + hw, c.y - hh, 0),
             AcGePoint3d(c.x + hw, c.y + hh, 0), AcGePoint3d(c.x - hw, c.y + hh, 0)};
  return false;
}

void TzPainter::drawViewport(const AcDbViewport* vp, const TzDrawState& paper) {
  if (vp->number() == 1 || !vp->isOn()) return;  // the overall viewport is the sheet itself
  if (!(vp->viewHeight() > 0) || !(vp->height() > 0)) return;
  std::vector<AcGePoint3d> outline;
  const bool byEntity = clipPath(vp, paper, outline);
  const AcGeMatrix3d toPaper = modelToPaper(vp);
  AcGeMatrix3d toModel;
  AcGeMatrix3d planar = toPaper;
  planar.entry[2][2] = 1;  // invertible: the model window is the outline carried back
  if (!planar.inverse(toModel, 1e-12)) return;
  TzBox window{1e300, 1e300, -1e300, -1e300};
  for (const AcGePoint3d& p : outline) {
    const AcGePoint3d m = toModel * p;
    window.x0 = std::min(window.x0, m.x);
    window.y0 = std::min(window.y0, m.y);
    window.x1 = std::max(window.x1, m.x);
    window.y1 = std::max(window.y1, m.y);
  }
  using Clock = std::chrono::steady_clock;
  TzModelIndex& index = *m_shared.index;
  if (!index.built()) {
    const auto t0 = Clock::now();
    index.build(vp->database(), *m_shared.boxes);
    m_shared.indexBuildSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  const auto t1 = Clock::now();
  const std::vector<AcDbObjectId> ids = index.query(window);
  m_shared.indexQuerySeconds += std::chrono::duration<double>(Clock::now() - t1).count();
  ++m_shared.report->indexQueries;
  m_shared.report->indexHits += static_cast<long>(ids.size());

  AcDbObjectIdArray frozenList;
  vp->getFrozenLayerList(frozenList);
  std::set<AcDbObjectId> frozen;
  for (int i = 0; i < frozenList.length(); ++i) frozen.insert(frozenList[i]);
  TzDrawState model = paper;
  model.toPage = paper.toPage * toPaper;
  model.scale = tzPlaneScale(model.toPage);
  model.frozenHere = &frozen;

  flushStrokes();  // drawn under the sheet's clip, not this one
  cairo_save(m_cr);
  cairo_new_path(m_cr);
  pathThrough(outline, true, paper);
  cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(m_cr);
  for (AcDbObjectId id : ids) drawById(id, model);
  flushStrokes();
  cairo_restore(m_cr);

  // The frame: the rectangle, when no entity outlines the viewport (that entity is drawn
  // with the sheet's other entities), and only when the viewport's layer prints.
  AcDbObjectId layer;
  if (!byEntity && vp->visibility() == AcDb::kVisible && layerPrints(vp, paper, layer)) {
    pathThrough(outline, true, paper);
    stroke(inkOf(vp, layer, paper));
  }
}
