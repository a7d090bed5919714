/*
 * Holds a circle as centre, unit normal, radius and thickness, and derives its extents and its
 * transformed shape from them. The setters refuse values that are not finite, a radius that is not
 * positive and a normal that tzValidNormal rejects, and the geometry code relies on that.
 */
#include "platform/db/circle.h"
#include <algorithm>
#include <cmath>
#include "platform/db/entity_checks.h"
#include "platform/db/plane_frame.h"
#include "platform/ge/extents.h"

ACRX_DEFINE_MEMBERS(AcDbCircle, AcDbEntity, "CIRCLE")

AcDbCircle::AcDbCircle() = default;

// The setters do the checking, and a value they refuse leaves the member's default: a radius of -2
// gives a circle of radius 1.
AcDbCircle::AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius) {
  setCenter(center);
  setNormal(normal);
  setRadius(radius);
}

AcDbCircle::~AcDbCircle() = default;

AcGePoint3d AcDbCircle::center() const {
  assertReadEnabled();
  return m_center;
}

Acad::ErrorStatus AcDbCircle::setCenter(const AcGePoint3d& p) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(p)) return Acad::eInvalidInput;
  m_center = p;
  return Acad::eOk;
}

double AcDbCircle::radius() const {
  assertReadEnabled();
  return m_radius;
}

Acad::ErrorStatus AcDbCircle::setRadius(double r) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(r) || !(r > 0)) return Acad::eInvalidInput;
  m_radius = r;
  return Acad::eOk;
}

AcGeVector3d AcDbCircle::normal() const {
  assertReadEnabled();
  return m_normal;
}

Acad::ErrorStatus AcDbCircle::setNormal(const AcGeVector3d& n) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzValidNormal(n)) return Acad::eInvalidInput;
  // getGeomExtents and transformBy use the components as direction cosines, so the length must be
  // 1.
  m_normal = n.normal();
  return Acad::eOk;
}

double AcDbCircle::thickness() const {
  assertReadEnabled();
  return m_thickness;
}

Acad::ErrorStatus AcDbCircle::setThickness(double t) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(t)) return Acad::eInvalidInput;
  m_thickness = t;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getGeomExtents(AcDbExtents& ext) const {
  assertReadEnabled();
  // Along each world axis a circle reaches r * sqrt(1 - n_i^2) from its centre.
  const AcGeVector3d& n = m_normal;
  // Radius 5 with normal (0.6, 0, 0.8) reaches 4 in x, 5 in y and 3 in z. The max keeps rounding
  // from putting a tiny negative number under the root, which would give NaN.
  const AcGeVector3d reach(m_radius * std::sqrt(std::max(0.0, 1 - n.x * n.x)),
                           m_radius * std::sqrt(std::max(0.0, 1 - n.y * n.y)),
                           m_radius * std::sqrt(std::max(0.0, 1 - n.z * n.z)));
  AcDbExtents box(m_center - reach, m_center + reach);
  tzAddThickness(box, m_normal, m_thickness);
  ext = box;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::transformBy(const AcGeMatrix3d& xform) {
  const Acad::ErrorStatus allowed = checkTransform(xform);
  if (allowed != Acad::eOk) return allowed;
  TzPlaneMap map;
  if (!tzMapPlane(xform, m_normal, m_center.asVector().dotProduct(m_normal), map) || !map.similar)
    return Acad::eNotApplicable;
  // The extrusion must be taken with the old normal and thickness, before they are overwritten.
  // Projected on the new normal it gives the new thickness, negative when the extrusion runs
  // against that normal.
  const AcGeVector3d extrusion = xform * (m_normal * m_thickness);
  m_center = xform * m_center;
  m_radius *= map.scale;
  m_normal = map.normal;
  m_thickness = extrusion.dotProduct(m_normal);
  return Acad::eOk;
}
