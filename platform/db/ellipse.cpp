/*
 * Holds an ellipse or elliptic arc as a centre, a unit normal, a major axis vector, a ratio and
 * two end parameters, and derives everything else from these on demand. Setters ask for write
 * permission, check the values and assign last, so a refusal changes nothing. Both ends pass
 * through the normalising helpers, and sweep and isClosed rely on the range that gives. The angle
 * methods convert to and from parameters with the current ratio. transformBy maps both axes and
 * finds a perpendicular pair again.
 */
#include "platform/db/ellipse.h"
#include <algorithm>
#include <cmath>
#include "platform/db/arc_extents.h"
#include "platform/db/entity_checks.h"
#include "platform/db/plane_frame.h"
#include "platform/ge/extents.h"

ACRX_DEFINE_MEMBERS(AcDbEllipse, AcDbEntity, "ELLIPSE")

namespace {
constexpr double kTwoPi = 6.283185307179586476925;

// An end parameter in (0, 2pi], so the whole ellipse keeps its usual 0 .. 2pi.
double normalizeEnd(double t) {
  const double n = tzNormalizeAngle(t);
  return n == 0 ? kTwoPi : n;
}

bool perpendicular(const AcGeVector3d& a, const AcGeVector3d& b) {
  // Both vectors are scaled to length 1, so the limit bounds the angle whatever the size of the
  // axis. Callers rule out zero vectors first.
  return std::fabs(a.normal().dotProduct(b.normal())) <= 1e-9;
}

double angleToParam(double angle, double ratio) {
  // The point at parameter t lies at (cos t, ratio * sin t) times the major radius, so the inverse
  // puts the ratio on the cosine. With ratio 0.5, an angle of 45 degrees gives a parameter of
  // about 63.4 degrees, which paramToAngle turns back into 45.
  return tzNormalizeAngle(std::atan2(std::sin(angle), ratio * std::cos(angle)));
}

double paramToAngle(double t, double ratio) {
  return tzNormalizeAngle(std::atan2(ratio * std::sin(t), std::cos(t)));
}
}  // namespace

AcDbEllipse::AcDbEllipse() = default;

AcDbEllipse::AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& unitNormal, const AcGeVector3d& majorAxis,
                         double radiusRatio, double startParam, double endParam) {
  set(center, unitNormal, majorAxis, radiusRatio, startParam, endParam);
}

AcDbEllipse::~AcDbEllipse() = default;

Acad::ErrorStatus AcDbEllipse::set(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
                                   const AcGeVector3d& majorAxis, double radiusRatio, double startParam,
                                   double endParam) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(center) || !tzValidNormal(unitNormal) || !tzValidNormal(majorAxis) ||
      !perpendicular(unitNormal, majorAxis) || !tzFinite(radiusRatio) || !(radiusRatio > 0) || radiusRatio > 1 ||
      !tzFinite(startParam) || !tzFinite(endParam))
    return Acad::eInvalidInput;
  m_center = center;
  m_normal = unitNormal.normal();
  m_major = majorAxis;
  m_ratio = radiusRatio;
  m_start = tzNormalizeAngle(startParam);
  m_end = normalizeEnd(endParam);
  return Acad::eOk;
}

AcGePoint3d AcDbEllipse::center() const {
  assertReadEnabled();
  return m_center;
}

Acad::ErrorStatus AcDbEllipse::setCenter(const AcGePoint3d& p) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(p)) return Acad::eInvalidInput;
  m_center = p;
  return Acad::eOk;
}

AcGeVector3d AcDbEllipse::majorAxis() const {
  assertReadEnabled();
  return m_major;
}

Acad::ErrorStatus AcDbEllipse::setMajorAxis(const AcGeVector3d& v) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzValidNormal(v) || !perpendicular(v, m_normal)) return Acad::eInvalidInput;
  m_major = v;
  return Acad::eOk;
}

AcGeVector3d AcDbEllipse::minorAxis() const {
  assertReadEnabled();
  // The normal has length 1, so the product is as long as the major axis: normal Z, major (4, 0,
  // 0) and ratio 0.5 give (0, 2, 0).
  return m_normal.crossProduct(m_major) * m_ratio;
}

AcGeVector3d AcDbEllipse::normal() const {
  assertReadEnabled();
  return m_normal;
}

double AcDbEllipse::radiusRatio() const {
  assertReadEnabled();
  return m_ratio;
}

Acad::ErrorStatus AcDbEllipse::setRadiusRatio(double r) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(r) || !(r > 0) || r > 1) return Acad::eInvalidInput;
  // The parameters stay put, so the end angles of an arc shift with the ratio; set the ratio
  // before setting ends by angle.
  m_ratio = r;
  return Acad::eOk;
}

double AcDbEllipse::startParam() const {
  assertReadEnabled();
  return m_start;
}

Acad::ErrorStatus AcDbEllipse::setStartParam(double t) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(t)) return Acad::eInvalidInput;
  m_start = tzNormalizeAngle(t);
  return Acad::eOk;
}

double AcDbEllipse::endParam() const {
  assertReadEnabled();
  return m_end;
}

Acad::ErrorStatus AcDbEllipse::setEndParam(double t) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(t)) return Acad::eInvalidInput;
  m_end = normalizeEnd(t);
  return Acad::eOk;
}

double AcDbEllipse::startAngle() const {
  assertReadEnabled();
  return paramToAngle(m_start, m_ratio);
}

Acad::ErrorStatus AcDbEllipse::setStartAngle(double a) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(a)) return Acad::eInvalidInput;
  m_start = angleToParam(a, m_ratio);
  return Acad::eOk;
}

double AcDbEllipse::endAngle() const {
  assertReadEnabled();
  return m_end == kTwoPi ? kTwoPi : paramToAngle(m_end, m_ratio);
}

Acad::ErrorStatus AcDbEllipse::setEndAngle(double a) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(a)) return Acad::eInvalidInput;
  m_end = normalizeEnd(angleToParam(a, m_ratio));
  return Acad::eOk;
}

double AcDbEllipse::sweep() const {
  assertReadEnabled();
  const double s = m_end - m_start;
  // From 270 to 90 degrees the difference is -180, so the sweep is 180; equal ends give a full
  // turn.
  return s > 0 ? s : s + kTwoPi;
}

bool AcDbEllipse::isClosed() const { return sweep() >= kTwoPi - 1e-12; }

Acad::ErrorStatus AcDbEllipse::getGeomExtents(AcDbExtents& ext) const {
  assertReadEnabled();
  AcDbExtents box;
  tzAddArcExtents(box, m_center, m_major, m_normal.crossProduct(m_major) * m_ratio, m_start, sweep());
  ext = box;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::transformBy(const AcGeMatrix3d& xform) {
  const Acad::ErrorStatus allowed = checkTransform(xform);
  if (allowed != Acad::eOk) return allowed;
  TzPlaneMap map;
  if (!tzMapPlane(xform, m_normal, m_center.asVector().dotProduct(m_normal), map)) return Acad::eNotApplicable;
  // Both values come from the old parameters, so they are taken before any member changes.
  const bool whole = isClosed();
  const double span = sweep();
  // The image is P(s) = c + cos s u + sin s w; a mirror turns the parameter round.
  const AcGeVector3d u = xform * m_major;
  AcGeVector3d w = xform * (m_normal.crossProduct(m_major) * m_ratio);
  double first = m_start;
  // With s = -t the arc still runs counter-clockwise about the new normal, and its old end becomes
  // its start: 0 to 90 degrees turns into -90 to 0.
  if (map.reversed) {
    w = -w;
    first = -(m_start + span);
  }
  // The parameter s0 where |P(s) - c| is largest gives the new major axis.
  const double uu = u.lengthSqrd(), ww = w.lengthSqrd(), uw = u.dotProduct(w);
  // For u = (2, 0, 0) and w = (0, 4, 0) this is half of atan2(0, -12), or 90 degrees: w becomes
  // the major axis and the ratio is 0.5.
  double s0 = 0.5 * std::atan2(2 * uw, uu - ww);
  // Every direction is equally long here, and rounding noise would pick an arbitrary axis.
  if (std::fabs(2 * uw) <= 1e-12 * (uu + ww) && std::fabs(uu - ww) <= 1e-12 * (uu + ww)) s0 = 0;  // a circle
  const AcGeVector3d major = u * std::cos(s0) + w * std::sin(s0);
  const AcGeVector3d minor = w * std::cos(s0) - u * std::sin(s0);
  const double majorLen = major.length(), minorLen = minor.length();
  // This is the last refusal; members are assigned only below it.
  if (!(majorLen > 0) || !(minorLen > 0) || !std::isfinite(majorLen)) return Acad::eNotApplicable;
  m_center = xform * m_center;
  m_normal = map.normal;
  // The major axis lies in the plane; remove the rounding that would break that.
  m_major = major - m_normal * major.dotProduct(m_normal);
  m_ratio = std::min(1.0, minorLen / majorLen);
  // Recomputing the ends of a whole ellipse could round them into a tiny arc.
  if (whole) {
    m_start = 0;
    m_end = kTwoPi;
  } else {
    // Parameters now count from the new major axis, which lies at s0 on the old scale.
    m_start = tzNormalizeAngle(first - s0);
    m_end = normalizeEnd(m_start + span);
  }
  return Acad::eOk;
}
