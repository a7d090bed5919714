/*
 * Turns a border into a list of points by converting it to a polyline and replacing each bulged
 * segment with points along its arc.
 */
#include "layout/border_polygon.h"

#include <cmath>

#include "platform/db/entity.h"
#include "platform/db/object_pointer.h"
#include "platform/db/polyline.h"
#include "services/entity_to_pl.h"

bool tzBorderPolygon(const AcDbObjectId& borderId, AcArray<AcGePoint2d>& pts) {
  pts.setLogicalLength(0);
  AcDbEntityPointer border(borderId, AcDb::kForRead);
  if (border.openStatus() != Acad::eOk) return false;
  CAcadEntityToPLManager outline(border.object(), 1, 1, 1, 100, 0, 0);
  const AcDbPolyline* pl = outline.GetNewPolyline();
  if (pl == nullptr) return false;
  const unsigned int n = pl->numVerts();
  for (unsigned int i = 0; i < n; ++i) {
    AcGePoint2d a, b;
    pl->getPointAt(i, a);
    // The modulo joins the last vertex to the first, so the closing segment's bulge is followed
    // too.
    pl->getPointAt((i + 1) % n, b);
    pts.append(a);
    double bulge = 0;
    pl->getBulgeAt(i, bulge);
    if (bulge == 0 || !std::isfinite(bulge)) continue;
    // The arc from a to b: sweep 4 atan(bulge), centre off the chord's middle.
    const double sweep = 4 * std::atan(bulge);
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double chord = std::hypot(dx, dy);
    if (chord == 0) continue;
    const double radius = chord / (2 * std::sin(std::fabs(sweep) / 2));
    // Beyond a half circle the cosine is negative and moves the centre across the chord. From
    // (0,0) to (2,0) with bulge 1, the sweep is pi, the radius 1 and the centre (1,0); k = 8 gives
    // (1,-1).
    const double toCentre = radius * std::cos(std::fabs(sweep) / 2) * (bulge > 0 ? 1 : -1);
    const AcGePoint2d centre(a.x + dx / 2 - dy / chord * toCentre, a.y + dy / 2 + dx / chord * toCentre);
    const double start = std::atan2(a.y - centre.y, a.x - centre.x);
    // Only the 15 inner points are added; b follows as the next vertex.
    for (int k = 1; k < 16; ++k) {
      const double t = start + sweep * k / 16;
      pts.append(AcGePoint2d(centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)));
    }
  }
  return pts.length() >= 3;
}
