/*
 * Implements a point that can be extruded along its normal. Setters check write access and then
 * the value before storing, so a refused call leaves the point as it was. The normal is kept at
 * unit length, which lets the thickness serve directly as a distance along it.
 */
#include "platform/db/point.h"
#include "platform/db/entity_checks.h"
#include "platform/db/plane_frame.h"
#include "platform/ge/extents.h"

ACRX_DEFINE_MEMBERS(AcDbPoint, AcDbEntity, "POINT")

AcDbPoint::AcDbPoint() = default;
AcDbPoint::AcDbPoint(const AcGePoint3d& position) { setPosition(position); }
AcDbPoint::~AcDbPoint() = default;

AcGePoint3d AcDbPoint::position() const {
  assertReadEnabled();
  return m_position;
}

Acad::ErrorStatus AcDbPoint::setPosition(const AcGePoint3d& p) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(p)) return Acad::eInvalidInput;
  m_position = p;
  return Acad::eOk;
}

AcGeVector3d AcDbPoint::normal() const {
  assertReadEnabled();
  return m_normal;
}

Acad::ErrorStatus AcDbPoint::setNormal(const AcGeVector3d& n) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzValidNormal(n)) return Acad::eInvalidInput;
  m_normal = n.normal();
  return Acad::eOk;
}

double AcDbPoint::thickness() const {
  assertReadEnabled();
  return m_thickness;
}

Acad::ErrorStatus AcDbPoint::setThickness(double t) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(t)) return Acad::eInvalidInput;
  m_thickness = t;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::getGeomExtents(AcDbExtents& ext) const {
  assertReadEnabled();
  AcDbExtents box;
  box.addPoint(m_position);
  tzAddThickness(box, m_normal, m_thickness);
  // The result is built in a local box first, so whatever ext held before is replaced, not
  // extended.
  ext = box;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::transformBy(const AcGeMatrix3d& xform) {
  const Acad::ErrorStatus allowed = checkTransform(xform);
  if (allowed != Acad::eOk) return allowed;
  const AcGePoint3d p = xform * m_position;
  // Tested before the first member is written, so a refusal leaves the point unchanged.
  if (!tzFinite(p)) return Acad::eNotApplicable;
  const AcGeVector3d extrusion = xform * (m_normal * m_thickness);
  const AcGeVector3d n = xform * m_normal;
  m_position = p;
  // If the transform leaves no usable normal, the old normal and thickness stay and just the
  // position moves.
  if (tzValidNormal(n)) {
    m_normal = n.normal();
    // The dot product with the new unit normal gives the new length: scaling by 2 turns thickness
    // 3 along +Z into (0,0,6), and so into 6.
    m_thickness = extrusion.dotProduct(m_normal);
  }
  return Acad::eOk;
}
