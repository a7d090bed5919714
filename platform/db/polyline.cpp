/*
 * Keeps a planar polyline as 2D points plus a parallel array of bulges and widths, which can be
 * empty while all segments are straight and have the constant width. Readers then fall back to
 * bulge 0 and m_constantWidth, and writers call expandSegments before storing a differing value.
 * Setters check write access, then any index, then the values, and change nothing when they
 * refuse. Points turn into world coordinates on request through axes derived from m_normal, while
 * transformBy maps the stored 2D values themselves.
 */
#include "platform/db/polyline.h"
#include <algorithm>
#include <cmath>
#include "platform/db/arc_extents.h"
#include "platform/db/entity_checks.h"
#include "platform/db/plane_frame.h"
#include "platform/ge/extents.h"

ACRX_DEFINE_MEMBERS(AcDbPolyline, AcDbEntity, "LWPOLYLINE")

namespace {
bool validWidth(double w) { return tzFinite(w) && w >= 0; }
}  // namespace

AcDbPolyline::AcDbPolyline() = default;
AcDbPolyline::AcDbPolyline(unsigned int reserve) { m_points.reserve(reserve); }
AcDbPolyline::~AcDbPolyline() = default;

void AcDbPolyline::expandSegments() {
  // The filled-in entries repeat what an empty array stands for, so expanding changes no value
  // that a getter reports.
  if (m_segments.empty()) m_segments.assign(m_points.size(), Segment{0, m_constantWidth, m_constantWidth});
}

void AcDbPolyline::compactSegments() {
  // One differing entry keeps the whole array, because it must be either empty or as long as
  // m_points.
  for (const Segment& s : m_segments)
    if (s.bulge != 0 || s.startWidth != m_constantWidth || s.endWidth != m_constantWidth) return;
  m_segments.clear();
  m_segments.shrink_to_fit();
}

unsigned int AcDbPolyline::segmentCount() const {
  const unsigned int n = static_cast<unsigned int>(m_points.size());
  if (n < 2) return 0;
  // A closed outline has one more segment, from the last vertex back to the first: 4 vertices give
  // 4 segments closed and 3 open.
  return m_closed ? n : n - 1;
}

unsigned int AcDbPolyline::numVerts() const {
  assertReadEnabled();
  return static_cast<unsigned int>(m_points.size());
}

Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge,
                                            double startWidth, double endWidth) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (index > m_points.size()) return Acad::eInvalidIndex;
  // The -1 marker is replaced before the checks, since validWidth would refuse it as negative.
  if (startWidth == -1) startWidth = m_constantWidth;
  if (endWidth == -1) endWidth = m_constantWidth;
  if (!tzFinite(pt) || !tzFinite(bulge) || !validWidth(startWidth) || !validWidth(endWidth))
    return Acad::eInvalidInput;
  const bool plain = bulge == 0 && startWidth == m_constantWidth && endWidth == m_constantWidth;
  const bool withSegment = !plain || !m_segments.empty();
  // Expanding has to come before the point is inserted, while m_points has its old size. With 3
  // plain points and a bulged fourth, the array is filled to 3 and then both grow to 4; expanding
  // afterwards would leave 5 entries for 4 points.
  if (withSegment) expandSegments();
  m_points.insert(m_points.begin() + index, pt);
  if (withSegment) m_segments.insert(m_segments.begin() + index, Segment{bulge, startWidth, endWidth});
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::removeVertexAt(unsigned int index) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (index >= m_points.size()) return Acad::eInvalidIndex;
  m_points.erase(m_points.begin() + index);
  // The entry goes with its vertex. The preceding segment keeps its own bulge and widths and now
  // runs to the next remaining vertex.
  if (!m_segments.empty()) m_segments.erase(m_segments.begin() + index);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint2d& pt) const {
  assertReadEnabled();
  if (index >= m_points.size()) return Acad::eInvalidIndex;
  pt = m_points[index];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint3d& pt) const {
  assertReadEnabled();
  if (index >= m_points.size()) return Acad::eInvalidIndex;
  // The axes are worked out anew on each call, so there is no cached frame to refresh when the
  // normal changes.
  pt = TzPlaneAxes(m_normal).toWorld(m_points[index].x, m_points[index].y, m_elevation);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setPointAt(unsigned int index, const AcGePoint2d& pt) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (index >= m_points.size()) return Acad::eInvalidIndex;
  if (!tzFinite(pt)) return Acad::eInvalidInput;
  m_points[index] = pt;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getBulgeAt(unsigned int index, double& b) const {
  assertReadEnabled();
  if (index >= m_points.size()) return Acad::eInvalidIndex;
  b = bulge(index);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned int index, double b) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (index >= m_points.size()) return Acad::eInvalidIndex;
  if (!tzFinite(b)) return Acad::eInvalidInput;
  // An unchanged value returns early, so writing 0 to a straight polyline does not allocate the
  // segment array.
  if (b == bulge(index)) return Acad::eOk;
  expandSegments();
  m_segments[index].bulge = b;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const {
  assertReadEnabled();
  if (index >= m_points.size()) return Acad::eInvalidIndex;
  startWidth = m_segments.empty() ? m_constantWidth : m_segments[index].startWidth;
  endWidth = m_segments.empty() ? m_constantWidth : m_segments[index].endWidth;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (index >= m_points.size()) return Acad::eInvalidIndex;
  if (!validWidth(startWidth) || !validWidth(endWidth)) return Acad::eInvalidInput;
  // In the compact form these widths are already what getWidthsAt reports, so nothing needs
  // storing.
  if (m_segments.empty() && startWidth == m_constantWidth && endWidth == m_constantWidth) return Acad::eOk;
  expandSegments();
  m_segments[index].startWidth = startWidth;
  m_segments[index].endWidth = endWidth;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getConstantWidth(double& width) const {
  assertReadEnabled();
  const unsigned int segments = segmentCount();
  if (segments == 0 || m_segments.empty()) {
    width = m_constantWidth;
    return Acad::eOk;
  }
  width = m_segments[0].startWidth;
  // Stops at segmentCount, because the last vertex of an open polyline begins no segment and its
  // widths must not affect the answer.
  for (unsigned int i = 0; i < segments; ++i)
    if (m_segments[i].startWidth != width || m_segments[i].endWidth != width) return Acad::eNotApplicable;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setConstantWidth(double width) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!validWidth(width)) return Acad::eInvalidInput;
  // Set before compactSegments runs, which compares the entries with this value. Afterwards the
  // array survives only if some bulge is not 0.
  m_constantWidth = width;
  for (Segment& s : m_segments) s.startWidth = s.endWidth = width;
  compactSegments();
  return Acad::eOk;
}

double AcDbPolyline::minimumWidth() const {
  assertReadEnabled();
  const unsigned int segments = segmentCount();
  if (segments == 0 || m_segments.empty()) return m_constantWidth;
  // Starting from a real width is enough, as the loop looks at both ends of each segment: widths 2
  // to 5 and 3 to 1 give 1.
  double least = m_segments[0].startWidth;
  for (unsigned int i = 0; i < segments; ++i)
    least = std::min(least, std::min(m_segments[i].startWidth, m_segments[i].endWidth));
  return least;
}

bool AcDbPolyline::isClosed() const {
  assertReadEnabled();
  return m_closed;
}

Acad::ErrorStatus AcDbPolyline::setClosed(bool closed) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // Only the flag changes. Closing brings the bulge and widths stored at the last vertex into use,
  // and opening keeps them for a later close.
  m_closed = closed;
  return Acad::eOk;
}

bool AcDbPolyline::isOnlyLines() const {
  assertReadEnabled();
  for (const Segment& s : m_segments)
    if (s.bulge != 0) return false;
  return true;
}

bool AcDbPolyline::hasPlinegen() const {
  assertReadEnabled();
  return m_plinegen;
}

Acad::ErrorStatus AcDbPolyline::setPlinegen(bool on) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_plinegen = on;
  return Acad::eOk;
}

double AcDbPolyline::elevation() const {
  assertReadEnabled();
  return m_elevation;
}

Acad::ErrorStatus AcDbPolyline::setElevation(double z) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(z)) return Acad::eInvalidInput;
  m_elevation = z;
  return Acad::eOk;
}

AcGeVector3d AcDbPolyline::normal() const {
  assertReadEnabled();
  return m_normal;
}

Acad::ErrorStatus AcDbPolyline::setNormal(const AcGeVector3d& n) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzValidNormal(n)) return Acad::eInvalidInput;
  m_normal = n.normal();
  return Acad::eOk;
}

double AcDbPolyline::thickness() const {
  assertReadEnabled();
  return m_thickness;
}

Acad::ErrorStatus AcDbPolyline::setThickness(double t) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(t)) return Acad::eInvalidInput;
  m_thickness = t;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::reset(bool reuse, unsigned int numVerts) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (reuse) {
    // Reuse can shorten the polyline but not lengthen it: with 5 vertices, asking for 3 keeps the
    // first 3, and asking for 8 keeps all 5.
    if (numVerts < m_points.size()) {
      m_points.resize(numVerts);
      if (!m_segments.empty()) m_segments.resize(numVerts);
    }
  } else {
    m_points.clear();
    m_segments.clear();
    // This reserves room only, so the polyline is empty afterwards. Normal, elevation, thickness,
    // constant width and flags are kept in both branches.
    m_points.reserve(numVerts);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getGeomExtents(AcDbExtents& ext) const {
  assertReadEnabled();
  const unsigned int n = static_cast<unsigned int>(m_points.size());
  // With no vertices there is no box to give, and ext is left untouched.
  if (n == 0) return Acad::eInvalidExtents;
  const TzPlaneAxes plane(m_normal);
  AcDbExtents box;
  if (m_segments.empty()) {
    // Only straight segments: the vertices are the extremes.
    for (const AcGePoint2d& p : m_points) box.addPoint(plane.toWorld(p.x, p.y, m_elevation));
  } else {
    // A single vertex has no segments, so it is added here to keep the box from staying empty.
    box.addPoint(plane.toWorld(m_points[0].x, m_points[0].y, m_elevation));
    const unsigned int segments = segmentCount();
    for (unsigned int i = 0; i < segments; ++i)
      tzAddBulgeSegmentExtents(box, plane, m_elevation, m_points[i], m_points[(i + 1) % n], m_segments[i].bulge);
  }
  tzAddThickness(box, m_normal, m_thickness);
  ext = box;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::transformBy(const AcGeMatrix3d& xform) {
  const Acad::ErrorStatus allowed = checkTransform(xform);
  if (allowed != Acad::eOk) return allowed;
  TzPlaneMap map;
  // The tests that can refuse come before the first change, so a failed transform leaves the
  // polyline whole.
  if (!tzMapPlane(xform, m_normal, m_elevation, map)) return Acad::eNotApplicable;
  if (!map.similar && !isOnlyLines()) return Acad::eNotApplicable;
  // Computed now because it needs the old normal and thickness, both of which are overwritten
  // below.
  const AcGeVector3d extrusion = xform * (m_normal * m_thickness);
  for (AcGePoint2d& p : m_points) p = map.apply(p);
  for (Segment& s : m_segments) {
    // The sign of a bulge tells which way the arc turns about the normal. A mirror reverses the
    // turn while the normal is kept, so the sign must flip.
    if (map.reversed) s.bulge = -s.bulge;
    s.startWidth *= map.scale;
    s.endWidth *= map.scale;
  }
  // Scaled by the same factor as the segment widths, so that an empty array still means the right
  // width. Stretching X by 4 alone gives an area factor of 4 and a scale of 2, so width 0.5
  // becomes 1.
  m_constantWidth *= map.scale;
  m_elevation = map.elevation;
  m_normal = map.normal;
  // Measured along the new normal, so whatever part of the extrusion is sheared sideways is
  // dropped.
  m_thickness = extrusion.dotProduct(m_normal);
  return Acad::eOk;
}
