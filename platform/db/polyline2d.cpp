/*
 * Keeps a planar outline whose vertices each carry a position, bulge, widths, tangent and flags,
 * with a parallel list holding one handle per vertex. Insertions and removals touch both lists at
 * the same index, and a new vertex starts with a null handle. When the object closes in a
 * database, subClose reserves handles for the null ones and reports the others as in use. Widths
 * are settled as a vertex comes in, so extents and transforms work from stored values. The poly
 * type decides which vertices and bulges count towards the extents.
 */
#include "platform/db/polyline2d.h"
#include <cmath>
#include "platform/db/arc_extents.h"
#include "platform/db/database.h"
#include "platform/db/entity_checks.h"
#include "platform/db/plane_frame.h"
#include "platform/db/reserved_handles.h"
#include "platform/ge/extents.h"

ACRX_DEFINE_MEMBERS(AcDb2dPolyline, AcDbEntity, "POLYLINE")

namespace {
bool validWidth(double w) { return tzFinite(w) && w >= 0; }
}  // namespace

AcDb2dPolyline::AcDb2dPolyline() = default;
AcDb2dPolyline::~AcDb2dPolyline() = default;

// The copy gets as many handles as it has vertices, but fresh ones rather than the original's,
// because two objects must not share a handle. The seqend handle is likewise not taken over.
// subClose supplies handles once the copy is in a database.
AcDb2dPolyline::AcDb2dPolyline(const AcDb2dPolyline& other)
    : AcDbEntity(other),
      m_vertices(other.m_vertices),
      m_vertexHandles(other.m_vertices.size()),
      m_normal(other.m_normal),
      m_elevation(other.m_elevation),
      m_startWidth(other.m_startWidth),
      m_endWidth(other.m_endWidth),
      m_thickness(other.m_thickness),
      m_type(other.m_type),
      m_closed(other.m_closed),
      m_plinegen(other.m_plinegen) {}

AcDbObject* AcDb2dPolyline::clone() const {
  assertReadEnabled();
  return new AcDb2dPolyline(*this);
}

// Runs on the vertex as the caller gave it, so -1 must pass here as the marker for a default
// width; other negative widths are refused.
bool AcDb2dPolyline::validVertex(const Tz2dVertex& v) const {
  return tzFinite(v.position) && tzFinite(v.bulge) && tzFinite(v.tangent) &&
         (v.startWidth == -1 || validWidth(v.startWidth)) && (v.endWidth == -1 || validWidth(v.endWidth));
}

Tz2dVertex AcDb2dPolyline::withDefaults(const Tz2dVertex& v) const {
  Tz2dVertex r = v;
  // The default is copied into the vertex, so changing the default later does not alter vertices
  // already present.
  if (r.startWidth == -1) r.startWidth = m_startWidth;
  if (r.endWidth == -1) r.endWidth = m_endWidth;
  return r;
}

// Simple and curve-fit outlines use all their vertices. In the other types, vertices flagged as
// spline frame control points are left out.
bool AcDb2dPolyline::drawn(const Tz2dVertex& v) const {
  return m_type == AcDb::k2dSimplePoly || m_type == AcDb::k2dFitCurvePoly ||
         (v.flags & Tz2dVertex::kSplineFrameControl) == 0;
}

int AcDb2dPolyline::numVerts() const {
  assertReadEnabled();
  return static_cast<int>(m_vertices.size());
}

Acad::ErrorStatus AcDb2dPolyline::appendVertex(const Tz2dVertex& v) {
  // Write access and the vertex are checked by insertVertexAt, for which an index equal to the
  // size means the end.
  return insertVertexAt(static_cast<int>(m_vertices.size()), v);
}

Acad::ErrorStatus AcDb2dPolyline::insertVertexAt(int index, const Tz2dVertex& v) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (index < 0 || index > static_cast<int>(m_vertices.size())) return Acad::eInvalidIndex;
  if (!validVertex(v)) return Acad::eInvalidInput;
  m_vertices.insert(m_vertices.begin() + index, withDefaults(v));
  // Inserted at the same index so that later vertices keep their own handles. The null handle is
  // filled by subClose.
  m_vertexHandles.insert(m_vertexHandles.begin() + index, AcDbHandle());
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::removeVertexAt(int index) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (index < 0 || index >= static_cast<int>(m_vertices.size())) return Acad::eInvalidIndex;
  m_vertices.erase(m_vertices.begin() + index);
  // Without this, each vertex after the removed one would answer to its predecessor's handle.
  m_vertexHandles.erase(m_vertexHandles.begin() + index);
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::getVertexAt(int index, Tz2dVertex& v) const {
  assertReadEnabled();
  if (index < 0 || index >= static_cast<int>(m_vertices.size())) return Acad::eInvalidIndex;
  v = m_vertices[index];
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::setVertexAt(int index, const Tz2dVertex& v) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (index < 0 || index >= static_cast<int>(m_vertices.size())) return Acad::eInvalidIndex;
  if (!validVertex(v)) return Acad::eInvalidInput;
  // The handle is not touched, so the vertex keeps its identity when its data is replaced.
  m_vertices[index] = withDefaults(v);
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::getPointAt(int index, AcGePoint3d& pt) const {
  assertReadEnabled();
  if (index < 0 || index >= static_cast<int>(m_vertices.size())) return Acad::eInvalidIndex;
  const AcGePoint2d& p = m_vertices[index].position;
  pt = TzPlaneAxes(m_normal).toWorld(p.x, p.y, m_elevation);
  return Acad::eOk;
}

AcDb::Poly2dType AcDb2dPolyline::polyType() const {
  assertReadEnabled();
  // m_type is stored as an unsigned char, and setPolyType admits only values within the
  // enumeration's range, so the cast gives back what was set.
  return static_cast<AcDb::Poly2dType>(m_type);
}

Acad::ErrorStatus AcDb2dPolyline::setPolyType(AcDb::Poly2dType type) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (type < AcDb::k2dSimplePoly || type > AcDb::k2dCubicSplinePoly) return Acad::eInvalidInput;
  // Changes the type alone. The vertices and their flags stay as they are, although drawn may now
  // select different ones.
  m_type = static_cast<unsigned char>(type);
  return Acad::eOk;
}

bool AcDb2dPolyline::isClosed() const {
  assertReadEnabled();
  return m_closed;
}

Acad::ErrorStatus AcDb2dPolyline::makeClosed() {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_closed = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::makeOpen() {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_closed = false;
  return Acad::eOk;
}

bool AcDb2dPolyline::hasPlinegen() const {
  assertReadEnabled();
  return m_plinegen;
}

Acad::ErrorStatus AcDb2dPolyline::setPlinegen(bool on) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_plinegen = on;
  return Acad::eOk;
}

double AcDb2dPolyline::defaultStartWidth() const {
  assertReadEnabled();
  return m_startWidth;
}

Acad::ErrorStatus AcDb2dPolyline::setDefaultStartWidth(double w) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!validWidth(w)) return Acad::eInvalidInput;
  // Takes effect for vertices added or set from now on with a start width of -1.
  m_startWidth = w;
  return Acad::eOk;
}

double AcDb2dPolyline::defaultEndWidth() const {
  assertReadEnabled();
  return m_endWidth;
}

Acad::ErrorStatus AcDb2dPolyline::setDefaultEndWidth(double w) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!validWidth(w)) return Acad::eInvalidInput;
  m_endWidth = w;
  return Acad::eOk;
}

double AcDb2dPolyline::elevation() const {
  assertReadEnabled();
  return m_elevation;
}

Acad::ErrorStatus AcDb2dPolyline::setElevation(double z) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(z)) return Acad::eInvalidInput;
  m_elevation = z;
  return Acad::eOk;
}

AcGeVector3d AcDb2dPolyline::normal() const {
  assertReadEnabled();
  return m_normal;
}

Acad::ErrorStatus AcDb2dPolyline::setNormal(const AcGeVector3d& n) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzValidNormal(n)) return Acad::eInvalidInput;
  m_normal = n.normal();
  return Acad::eOk;
}

double AcDb2dPolyline::thickness() const {
  assertReadEnabled();
  return m_thickness;
}

Acad::ErrorStatus AcDb2dPolyline::setThickness(double t) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(t)) return Acad::eInvalidInput;
  m_thickness = t;
  return Acad::eOk;
}

AcDbHandle AcDb2dPolyline::vertexHandleAt(int index) const {
  assertReadEnabled();
  // With no status to return, a bad index gives a null handle, the same answer as for a vertex
  // that has none yet.
  if (index < 0 || index >= static_cast<int>(m_vertexHandles.size())) return AcDbHandle();
  return m_vertexHandles[index];
}

Acad::ErrorStatus AcDb2dPolyline::setVertexHandleAt(int index, const AcDbHandle& h) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (index < 0 || index >= static_cast<int>(m_vertexHandles.size())) return Acad::eInvalidIndex;
  // A null handle is accepted, and makes the next subClose within a database reserve a new one.
  m_vertexHandles[index] = h;
  return Acad::eOk;
}

AcDbHandle AcDb2dPolyline::seqendHandle() const {
  assertReadEnabled();
  return m_seqend;
}

Acad::ErrorStatus AcDb2dPolyline::setSeqendHandle(const AcDbHandle& h) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_seqend = h;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::getGeomExtents(AcDbExtents& ext) const {
  assertReadEnabled();
  // Collecting the drawn vertices first lets segments join neighbours across skipped ones. With 5
  // vertices of which 2 are frame control points, the path has 3 entries, giving 3 segments when
  // closed and 2 when open. The pointers hold because m_vertices does not change here.
  std::vector<const Tz2dVertex*> path;
  path.reserve(m_vertices.size());
  for (const Tz2dVertex& v : m_vertices)
    if (drawn(v)) path.push_back(&v);
  // This also covers an outline that has vertices but none that are drawn.
  if (path.empty()) return Acad::eInvalidExtents;
  const TzPlaneAxes plane(m_normal);
  AcDbExtents box;
  // Covers a path of one vertex, which has no segments to extend the box.
  box.addPoint(plane.toWorld(path[0]->position.x, path[0]->position.y, m_elevation));
  const std::size_t n = path.size();
  const std::size_t segments = n < 2 ? 0 : (m_closed ? n : n - 1);
  // Spline-fit outlines are drawn straight between their fit points.
  const bool arcs = m_type == AcDb::k2dSimplePoly || m_type == AcDb::k2dFitCurvePoly;
  for (std::size_t i = 0; i < segments; ++i)
    tzAddBulgeSegmentExtents(box, plane, m_elevation, path[i]->position, path[(i + 1) % n]->position,
                             arcs ? path[i]->bulge : 0);
  tzAddThickness(box, m_normal, m_thickness);
  ext = box;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::transformBy(const AcGeMatrix3d& xform) {
  const Acad::ErrorStatus allowed = checkTransform(xform);
  if (allowed != Acad::eOk) return allowed;
  TzPlaneMap map;
  if (!tzMapPlane(xform, m_normal, m_elevation, map)) return Acad::eNotApplicable;
  // Uneven scaling would turn an arc into a piece of an ellipse, which a bulge cannot describe,
  // and a stored tangent is refused as well. All vertices are tested before the first is changed,
  // so a refusal leaves no half-moved outline.
  if (!map.similar) {
    for (const Tz2dVertex& v : m_vertices)
      if (v.bulge != 0 || (v.flags & Tz2dVertex::kTangentDefined) != 0) return Acad::eNotApplicable;
  }
  // Needs the old normal and thickness, so it comes before they are replaced.
  const AcGeVector3d extrusion = xform * (m_normal * m_thickness);
  for (Tz2dVertex& v : m_vertices) {
    v.position = map.apply(v.position);
    if (map.reversed) v.bulge = -v.bulge;
    // The -1 marker was replaced when the vertex came in, so these are real widths and can simply
    // be multiplied.
    v.startWidth *= map.scale;
    v.endWidth *= map.scale;
    // A tangent is a direction, so the matrix applies without the offset. For a quarter turn, a =
    // 0, b = -1, c = 1 and d = 0, and angle 0 becomes atan2(1, 0), which is pi/2.
    if ((v.flags & Tz2dVertex::kTangentDefined) != 0) v.tangent = map.mapAngle(v.tangent);
  }
  // The defaults scale too, so vertices added later match the resized outline.
  m_startWidth *= map.scale;
  m_endWidth *= map.scale;
  m_elevation = map.elevation;
  m_normal = map.normal;
  m_thickness = extrusion.dotProduct(m_normal);
  return Acad::eOk;
}

void AcDb2dPolyline::subClose() {
  // Handles come from the seed, so no object appended later can take them; handles
  // given by a file count as in use from now on.
  if (AcDbDatabase* db = database()) {
    // Outside a database this is skipped and null handles stay null. On a later close the handles
    // reserved here are no longer null, so they are kept and just noted again.
    for (AcDbHandle& h : m_vertexHandles) {
      if (h.isNull()) h = tzReserveHandle(db);
      else tzNoteHandleInUse(db, h);
    }
    // The seqend follows the same rule as the vertices and gets its handle after them.
    if (m_seqend.isNull()) m_seqend = tzReserveHandle(db);
    else tzNoteHandleInUse(db, m_seqend);
  }
  AcDbEntity::subClose();
}
