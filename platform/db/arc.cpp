/*
 * Stores a circular arc as centre, unit normal, radius and two angles, and derives its end points,
 * sweep, box and transformed shape from them. The angles are measured in the axes that TzPlaneAxes
 * builds from the normal, so a new normal moves the end points although the angles stay. Setters
 * check write access first and the value second, and a refusal leaves the field as it was.
 */
#include "platform/db/arc.h"
#include <cmath>
#include "platform/db/arc_extents.h"
#include "platform/db/entity_checks.h"
#include "platform/db/plane_frame.h"
#include "platform/ge/extents.h"

ACRX_DEFINE_MEMBERS(AcDbArc, AcDbEntity, "ARC")

namespace {
constexpr double kTwoPi = 6.283185307179586476925;
}

AcDbArc::AcDbArc() = default;

// The setters' statuses are dropped here, so a refused argument leaves that field at its default:
// a radius of -2 keeps 1.
AcDbArc::AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle) {
  setCenter(center);
  setRadius(radius);
  setStartAngle(startAngle);
  setEndAngle(endAngle);
}

AcDbArc::~AcDbArc() = default;

AcGePoint3d AcDbArc::center() const {
  assertReadEnabled();
  return m_center;
}

Acad::ErrorStatus AcDbArc::setCenter(const AcGePoint3d& p) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(p)) return Acad::eInvalidInput;
  m_center = p;
  return Acad::eOk;
}

double AcDbArc::radius() const {
  assertReadEnabled();
  return m_radius;
}

Acad::ErrorStatus AcDbArc::setRadius(double r) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(r) || !(r > 0)) return Acad::eInvalidInput;
  m_radius = r;
  return Acad::eOk;
}

double AcDbArc::startAngle() const {
  assertReadEnabled();
  return m_start;
}

Acad::ErrorStatus AcDbArc::setStartAngle(double a) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(a)) return Acad::eInvalidInput;
  m_start = tzNormalizeAngle(a);
  return Acad::eOk;
}

double AcDbArc::endAngle() const {
  assertReadEnabled();
  return m_end;
}

Acad::ErrorStatus AcDbArc::setEndAngle(double a) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(a)) return Acad::eInvalidInput;
  m_end = tzNormalizeAngle(a);
  return Acad::eOk;
}

AcGeVector3d AcDbArc::normal() const {
  assertReadEnabled();
  return m_normal;
}

Acad::ErrorStatus AcDbArc::setNormal(const AcGeVector3d& n) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzValidNormal(n)) return Acad::eInvalidInput;
  m_normal = n.normal();
  return Acad::eOk;
}

double AcDbArc::thickness() const {
  assertReadEnabled();
  return m_thickness;
}

Acad::ErrorStatus AcDbArc::setThickness(double t) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(t)) return Acad::eInvalidInput;
  m_thickness = t;
  return Acad::eOk;
}

double AcDbArc::sweep() const {
  assertReadEnabled();
  // Both angles lie in [0, 2pi), so one added turn is enough. From 3pi/2 to pi/2 the difference is
  // -pi, which gives pi.
  const double s = m_end - m_start;
  return s > 0 ? s : s + kTwoPi;
}

AcGePoint3d AcDbArc::startPoint() const {
  assertReadEnabled();
  return m_center + TzPlaneAxes(m_normal).dir(m_start) * m_radius;
}

AcGePoint3d AcDbArc::endPoint() const {
  assertReadEnabled();
  return m_center + TzPlaneAxes(m_normal).dir(m_end) * m_radius;
}

Acad::ErrorStatus AcDbArc::getGeomExtents(AcDbExtents& ext) const {
  assertReadEnabled();
  const TzPlaneAxes plane(m_normal);
  AcDbExtents box;
  // The helper needs a sweep in (0, 2pi], which sweep() gives even when the arc passes angle 0 and
  // m_end is below m_start.
  tzAddArcExtents(box, m_center, plane.x * m_radius, plane.y * m_radius, m_start, sweep());
  tzAddThickness(box, m_normal, m_thickness);
  ext = box;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::transformBy(const AcGeMatrix3d& xform) {
  const Acad::ErrorStatus allowed = checkTransform(xform);
  if (allowed != Acad::eOk) return allowed;
  TzPlaneMap map;
  if (!tzMapPlane(xform, m_normal, m_center.asVector().dotProduct(m_normal), map) || !map.similar)
    return Acad::eNotApplicable;
  // Taken while the old normal and thickness still stand; its projection on the new normal below
  // gives the signed thickness.
  const AcGeVector3d extrusion = xform * (m_normal * m_thickness);
  const double start = map.mapAngle(m_start), end = map.mapAngle(m_end);
  m_center = xform * m_center;
  m_radius *= map.scale;
  // The stored arc must stay counter-clockwise, so a reversing map swaps the ends. Mirroring x
  // turns a quarter from 0 to pi/2 into angles pi and pi/2; swapped, it runs from pi/2 to pi,
  // while unswapped it would cover the other three quarters.
  m_start = map.reversed ? end : start;
  m_end = map.reversed ? start : end;
  m_normal = map.normal;
  m_thickness = extrusion.dotProduct(m_normal);
  return Acad::eOk;
}
