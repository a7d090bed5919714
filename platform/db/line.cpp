/*
 * Keeps a segment as two points plus an extrusion direction and distance. Setters test the open
 * state first and the value second, so a refused call leaves the line as it was. Extents and
 * transforms then use the fields directly, relying on finite values and a unit normal.
 */
#include "platform/db/line.h"
#include "platform/db/entity_checks.h"
#include "platform/db/plane_frame.h"
#include "platform/ge/extents.h"

ACRX_DEFINE_MEMBERS(AcDbLine, AcDbEntity, "LINE")

AcDbLine::AcDbLine() = default;

AcDbLine::AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) {
  // The setters' statuses are dropped, so a non-finite point leaves that end at its default.
  setStartPoint(start);
  setEndPoint(end);
}

AcDbLine::~AcDbLine() = default;

AcGePoint3d AcDbLine::startPoint() const {
  assertReadEnabled();
  return m_start;
}

Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& p) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(p)) return Acad::eInvalidInput;
  m_start = p;
  return Acad::eOk;
}

AcGePoint3d AcDbLine::endPoint() const {
  assertReadEnabled();
  return m_end;
}

Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& p) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(p)) return Acad::eInvalidInput;
  m_end = p;
  return Acad::eOk;
}

AcGeVector3d AcDbLine::normal() const {
  assertReadEnabled();
  return m_normal;
}

Acad::ErrorStatus AcDbLine::setNormal(const AcGeVector3d& n) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzValidNormal(n)) return Acad::eInvalidInput;
  m_normal = n.normal();
  return Acad::eOk;
}

double AcDbLine::thickness() const {
  assertReadEnabled();
  return m_thickness;
}

Acad::ErrorStatus AcDbLine::setThickness(double t) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(t)) return Acad::eInvalidInput;
  m_thickness = t;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getGeomExtents(AcDbExtents& ext) const {
  assertReadEnabled();
  AcDbExtents box;
  box.addPoint(m_start);
  box.addPoint(m_end);
  tzAddThickness(box, m_normal, m_thickness);
  // Assigning a freshly built box replaces what the caller passed in; it does not enlarge it.
  ext = box;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::transformBy(const AcGeMatrix3d& xform) {
  const Acad::ErrorStatus allowed = checkTransform(xform);
  if (allowed != Acad::eOk) return allowed;
  const AcGePoint3d s = xform * m_start, e = xform * m_end;
  // Thickness travels as a vector so that scaling along the normal shows in its length: normal
  // (0,0,1), thickness 2 and a uniform scale of 3 give (0,0,6), and its dot product with the new
  // unit normal is 6.
  const AcGeVector3d extrusion = xform * (m_normal * m_thickness);
  AcGeVector3d n = xform * m_normal;
  // Both ends are tested before either is stored, so a refusal changes nothing.
  if (!tzFinite(s) || !tzFinite(e)) return Acad::eNotApplicable;
  m_start = s;
  m_end = e;
  // A transform that flattens the extrusion direction keeps the old normal.
  if (tzValidNormal(n)) {
    m_normal = n.normal();
    m_thickness = extrusion.dotProduct(m_normal);
  }
  return Acad::eOk;
}
