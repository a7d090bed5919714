#include "services/entity_to_pl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/db/circle.h"
#include "platform/db/ellipse.h"
#include "platform/db/polyline.h"
#include "platform/db/polyline2d.h"

namespace {

const double kTwoPi = 6.283185307179586476925;

struct Vertex {
  AcGePoint2d pt;
  double bulge;
};

// A closed outline from plane vertices; the last one is dropped when it repeats the first
// (an outline closed by its points rather than by its flag). Null when it encloses
// nothing: fewer than three vertices, or two without an arc between them.
AcDbPolyline* outlineOf(std::vector<Vertex> vs, bool closedFlag, double elevation, const AcGeVector3d& normal) {
  const bool closedByPoints = vs.size() >= 3 && vs.front().pt.isEqualTo(vs.back().pt);
  if (!closedFlag && !closedByPoints) return nullptr;
  if (closedByPoints) vs.pop_back();
  const bool arcs = std::any_of(vs.begin(), vs.end(), [](const Vertex& v) { return v.bulge != 0; });
  if (vs.size() < 2 || (vs.size() == 2 && !arcs)) return nullptr;
  AcDbPolyline* pl = new AcDbPolyline(static_cast<unsigned int>(vs.size()));
  for (std::size_t i = 0; i < vs.size(); ++i) pl->addVertexAt(static_cast<unsigned int>(i), vs[i].pt, vs[i].bulge);
  pl->setClosed(true);
  pl->setElevation(elevation);
  pl->setNormal(normal);
  return pl;
}

AcDbPolyline* fromPolyline(const AcDbPolyline* src) {
  std::vector<Vertex> vs(src->numVerts());
  for (unsigned int i = 0; i < src->numVerts(); ++i) {
    src->getPointAt(i, vs[i].pt);
    src->getBulgeAt(i, vs[i].bulge);
  }
  return outlineOf(vs, src->isClosed(), src->elevation(), src->normal());
}

AcDbPolyline* from2dPolyline(const AcDb2dPolyline* src) {
  std::vector<Vertex> vs;
  for (int i = 0; i < src->numVerts(); ++i) {
    Tz2dVertex v;
    if (src->getVertexAt(i, v) != Acad::eOk || (v.flags & Tz2dVertex::kSplineFrameControl)) continue;
    vs.push_back(Vertex{v.position, v.bulge});
  }
  return outlineOf(vs, src->isClosed(), src->elevation(), src->normal());
}

bool parallelToXY(const AcGeVector3d& normal) { return normal.isParallelTo(AcGeVector3d::kZAxis); }

AcDbPolyline* fromCircle(const AcDbCircle* c) {
  if (!parallelToXY(c->normal()) || !(c->radius() > 0)) return nullptr;
  const AcGePoint3d o = c->center();
  const double r = c->radius();
  // Two half circles, counter-clockwise seen from above.
  return outlineOf({{AcGePoint2d(o.x - r, o.y), 1.0}, {AcGePoint2d(o.x + r, o.y), 1.0}}, true, o.z,
                   AcGeVector3d::kZAxis);
}

AcDbPolyline* fromEllipse(const AcDbEllipse* e, int segments) {
  if (!e->isClosed() || !parallelToXY(e->normal())) return nullptr;
  // Enough points to follow it, few enough that a wrong argument cannot exhaust memory.
  const int n = std::min(std::max(segments, 3), 100000);
  const AcGePoint3d o = e->center();
  const AcGeVector3d major = e->majorAxis();
  const AcGeVector3d minor = e->minorAxis();
  std::vector<Vertex> vs;
  vs.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double t = kTwoPi * i / n;
    vs.push_back(Vertex{AcGePoint2d(o.x + major.x * std::cos(t) + minor.x * std::sin(t),
                                    o.y + major.y * std::cos(t) + minor.y * std::sin(t)),
                        0.0});
  }
  // Seen from above the points run clockwise when the ellipse's normal points down;
  // either way they enclose the same area.
  return outlineOf(vs, true, o.z, AcGeVector3d::kZAxis);
}

}  // namespace

CAcadEntityToPLBase::~CAcadEntityToPLBase() {
  // Once appended to a block the drawing owns it.
  if (m_polyline != nullptr && !m_polyline->isDatabaseResident()) delete m_polyline;
}

AcDbPolyline* CAcadEntityToPLBase::GetNewPolyline() { return m_polyline; }

CAcadEntityToPLManager::CAcadEntityToPLManager(AcDbEntity* ent, int, int, int, int segments, int, int) {
  if (ent == nullptr) return;
  if (const AcDbPolyline* pl = AcDbPolyline::cast(ent)) m_polyline = fromPolyline(pl);
  else if (const AcDb2dPolyline* pl2 = AcDb2dPolyline::cast(ent)) m_polyline = from2dPolyline(pl2);
  else if (const AcDbCircle* c = AcDbCircle::cast(ent)) m_polyline = fromCircle(c);
  else if (const AcDbEllipse* e = AcDbEllipse::cast(ent)) m_polyline = fromEllipse(e, segments);
}
