/*
 * Keeps a masking polygon as world XY points plus one elevation, and converts it to and from the
 * image frame that drawing files use. setBoundary, setFromImageFrame and transformBy build a fresh
 * point list, check it with normalizePolygon and swap it into m_boundary only at the end, so a
 * refused call leaves the entity as it was. The insertion point, pixel vectors, clip polygon and
 * extents are not stored: they are worked out from the box of m_boundary on each call, so they
 * cannot drift from it.
 */
#include "platform/db/wipeout.h"

#include <cmath>
#include "platform/db/entity_checks.h"

ACRX_DEFINE_MEMBERS(AcDbWipeout, AcDbEntity, "WIPEOUT")

namespace {

// Twice the signed area of the polygon.
double doubleArea(const std::vector<AcGePoint2d>& pts) {
  // Shoelace sum: positive for counterclockwise points, negative for clockwise. The rectangle
  // (0,0), (4,0), (4,2), (0,2) adds 0 + 8 + 8 + 0 = 16, twice its area of 8.
  double a = 0.0;
  for (std::size_t i = 0, n = pts.size(); i < n; ++i) {
    const AcGePoint2d& p = pts[i];
    // The modulo joins the last point back to the first, so the list needs no closing repeat.
    const AcGePoint2d& q = pts[(i + 1) % n];
    a += p.x * q.y - q.x * p.y;
  }
  return a;
}

// The polygon as kept: finite, without a closing repeat of the first point, with at least
// three points and an area. False otherwise.
bool normalizePolygon(std::vector<AcGePoint2d>& pts) {
  // The list is edited in place, even when the answer turns out false, so callers pass a working
  // copy and not m_boundary.
  for (const AcGePoint2d& p : pts)
    if (!tzFinite(p.x) || !tzFinite(p.y)) return false;
  while (pts.size() > 1 && pts.back().x == pts.front().x && pts.back().y == pts.front().y) pts.pop_back();
  if (pts.size() < 3) return false;
  // The area limit is relative to the polygon's reach from its first point, so tiny and huge
  // polygons are judged alike. A 4 x 2 rectangle has size 4 and needs a doubled area above
  // 1.6e-11; it has 16. Since the area is signed, a bow-tie such as (0,0), (2,2), (2,0), (0,2)
  // sums to 0 and is refused.
  double size = 0.0;
  for (const AcGePoint2d& p : pts)
    size = std::fmax(size, std::fmax(std::fabs(p.x - pts[0].x), std::fabs(p.y - pts[0].y)));
  return std::fabs(doubleArea(pts)) > 1e-12 * size * size && size > 0.0;
}

}  // namespace

AcDbWipeout::AcDbWipeout() = default;

AcDbWipeout::~AcDbWipeout() = default;

Acad::ErrorStatus AcDbWipeout::setBoundary(const AcArray<AcGePoint2d>& points) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  std::vector<AcGePoint2d> pts;
  pts.reserve(static_cast<std::size_t>(points.length()));
  for (int i = 0; i < points.length(); ++i) pts.push_back(points[i]);
  if (!normalizePolygon(pts)) return Acad::eInvalidInput;
  m_boundary.swap(pts);
  return Acad::eOk;
}

AcArray<AcGePoint2d> AcDbWipeout::boundary() const {
  assertReadEnabled();
  AcArray<AcGePoint2d> out;
  for (const AcGePoint2d& p : m_boundary) out.append(p);
  return out;
}

double AcDbWipeout::elevation() const {
  assertReadEnabled();
  return m_elevation;
}

Acad::ErrorStatus AcDbWipeout::setElevation(double z) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(z)) return Acad::eInvalidInput;
  m_elevation = z;
  return Acad::eOk;
}

bool AcDbWipeout::box(AcGePoint2d& lo, AcGePoint2d& hi) const {
  // Without a boundary lo and hi are left untouched, so callers must test the result before using
  // them.
  if (m_boundary.empty()) return false;
  lo = hi = m_boundary[0];
  for (const AcGePoint2d& p : m_boundary) {
    lo.set(std::fmin(lo.x, p.x), std::fmin(lo.y, p.y));
    hi.set(std::fmax(hi.x, p.x), std::fmax(hi.y, p.y));
  }
  return true;
}

AcGePoint3d AcDbWipeout::position() const {
  assertReadEnabled();
  AcGePoint2d lo, hi;
  // With no boundary the frame falls back to a unit square at the origin: this point, and (1,0,0)
  // and (0,1,0) from uVector and vVector.
  if (!box(lo, hi)) return AcGePoint3d(0.0, 0.0, m_elevation);
  return AcGePoint3d(lo.x, lo.y, m_elevation);
}

AcGeVector3d AcDbWipeout::uVector() const {
  assertReadEnabled();
  AcGePoint2d lo, hi;
  if (!box(lo, hi)) return AcGeVector3d(1.0, 0.0, 0.0);
  return AcGeVector3d(hi.x - lo.x, 0.0, 0.0);
}

AcGeVector3d AcDbWipeout::vVector() const {
  assertReadEnabled();
  AcGePoint2d lo, hi;
  if (!box(lo, hi)) return AcGeVector3d(0.0, 1.0, 0.0);
  return AcGeVector3d(0.0, hi.y - lo.y, 0.0);
}

AcGePoint2d AcDbWipeout::imageSize() const {
  assertReadEnabled();
  return AcGePoint2d(1.0, 1.0);
}

AcDbWipeout::ClipBoundaryType AcDbWipeout::clipBoundaryType() const {
  assertReadEnabled();
  // kRect is accepted by setFromImageFrame but not reported here: its two corners are stored as
  // four ordinary points, so a rectangle comes back as kPoly.
  return m_boundary.empty() ? kInvalid : kPoly;
}

AcArray<AcGePoint2d> AcDbWipeout::clipBoundary() const {
  assertReadEnabled();
  AcArray<AcGePoint2d> out;
  AcGePoint2d lo, hi;
  if (!box(lo, hi)) return out;
  // The pixel spans -0.5 .. 0.5 from its centre; image rows count downwards.
  const double w = hi.x - lo.x, h = hi.y - lo.y;
  // Dividing by w and h relies on the area test that points pass before they are stored. For a box
  // from (10,20) to (14,22), the corner (10,20) becomes (-0.5, 0.5) and (14,22) becomes (0.5,
  // -0.5). setFromImageFrame reverses this mapping.
  for (const AcGePoint2d& p : m_boundary) out.append(AcGePoint2d((p.x - lo.x) / w - 0.5, 0.5 - (p.y - lo.y) / h));
  out.append(out[0]);
  return out;
}

Acad::ErrorStatus AcDbWipeout::setFromImageFrame(const AcGePoint3d& position, const AcGeVector3d& u,
                                                 const AcGeVector3d& v, const AcGePoint2d& imageSize,
                                                 ClipBoundaryType type, const AcArray<AcGePoint2d>& clip) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  const double values[] = {position.x, position.y, position.z, u.x,         u.y,        u.z,
                           v.x,        v.y,        v.z,        imageSize.x, imageSize.y};
  for (double x : values)
    if (!tzFinite(x)) return Acad::eInvalidInput;
  // The longer pixel vector sets the scale of the tolerances. A z part within 1e-9 of it counts as
  // flat and is then ignored, since only x and y enter the mapping below.
  const double scale = std::fmax(u.length(), v.length());
  if (!(scale > 0.0) || std::fabs(u.z) > 1e-9 * scale || std::fabs(v.z) > 1e-9 * scale) return Acad::eInvalidInput;
  // The cross product rejects parallel or zero vectors, which would collapse the image to a line.
  // Writing the test as a negated "greater than" also refuses a NaN that arises when huge values
  // overflow.
  if (!(std::fabs(u.x * v.y - u.y * v.x) > 1e-12 * scale * scale)) return Acad::eInvalidInput;
  if (!(imageSize.x > 0.0) || !(imageSize.y > 0.0)) return Acad::eInvalidInput;
  std::vector<AcGePoint2d> pixels;
  if (type == kRect) {
    if (clip.length() != 2) return Acad::eInvalidInput;
    const AcGePoint2d& a = clip[0];
    const AcGePoint2d& b = clip[1];
    // The two corners are walked around the rectangle, so that the edges do not cross whichever
    // opposite corners were given.
    pixels = {a, AcGePoint2d(b.x, a.y), b, AcGePoint2d(a.x, b.y)};
  } else if (type == kPoly) {
    for (int i = 0; i < clip.length(); ++i) pixels.push_back(clip[i]);
  } else {
    // No clip: the whole image.
    pixels = {AcGePoint2d(-0.5, -0.5), AcGePoint2d(imageSize.x - 0.5, -0.5),
              AcGePoint2d(imageSize.x - 0.5, imageSize.y - 0.5), AcGePoint2d(-0.5, imageSize.y - 0.5)};
  }
  std::vector<AcGePoint2d> world;
  world.reserve(pixels.size());
  for (const AcGePoint2d& px : pixels) {
    // Shifts from pixel centres to distances from the insertion point, and flips y because rows
    // count down while v counts up from the bottom. In an image 3 pixels high, y = 2.5 gives b = 0
    // (bottom edge) and y = -0.5 gives b = 3 (top edge).
    const double a = px.x + 0.5, b = imageSize.y - 0.5 - px.y;
    world.push_back(AcGePoint2d(position.x + u.x * a + v.x * b, position.y + u.y * a + v.y * b));
  }
  if (!normalizePolygon(world)) return Acad::eInvalidInput;
  m_boundary.swap(world);
  m_elevation = position.z;
  return Acad::eOk;
}

int AcDbWipeout::displayOptions() const {
  assertReadEnabled();
  return m_display;
}

Acad::ErrorStatus AcDbWipeout::setDisplayOptions(int flags) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // The four options are the bits 1, 2, 4 and 8, so the values 0 to 15 are exactly their
  // combinations.
  if (flags < 0 || flags > (kShow | kShowUnAligned | kClip | kTransparent)) return Acad::eInvalidInput;
  m_display = flags;
  return Acad::eOk;
}

bool AcDbWipeout::isClipped() const {
  assertReadEnabled();
  return m_clipped;
}

Acad::ErrorStatus AcDbWipeout::setClipped(bool on) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // Only the flag changes; the boundary stays, and clipBoundary and getGeomExtents do not look at
  // the flag.
  m_clipped = on;
  return Acad::eOk;
}

bool AcDbWipeout::isFrameShown() const {
  assertReadEnabled();
  return m_frameShown;
}

Acad::ErrorStatus AcDbWipeout::setFrameShown(bool on) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_frameShown = on;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbWipeout::getGeomExtents(AcDbExtents& ext) const {
  assertReadEnabled();
  AcGePoint2d lo, hi;
  if (!box(lo, hi)) return Acad::eInvalidExtents;
  ext = AcDbExtents(AcGePoint3d(lo.x, lo.y, m_elevation), AcGePoint3d(hi.x, hi.y, m_elevation));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbWipeout::transformBy(const AcGeMatrix3d& xform) {
  const Acad::ErrorStatus allowed = checkTransform(xform);
  if (allowed != Acad::eOk) return allowed;
  const double(&m)[4][4] = xform.entry;
  // The tolerance grows with the matrix's scale but does not drop below 1e-10, so a strong
  // reduction is not held to a stricter limit.
  const double size = std::fmax(1.0, xform.scale());
  const double tol = 1e-10 * size;
  // The plane must stay parallel to XY: x and y give no height, z no shift in the plane.
  if (std::fabs(m[2][0]) > tol || std::fabs(m[2][1]) > tol || std::fabs(m[0][2]) > tol ||
      std::fabs(m[1][2]) > tol || std::fabs(m[3][0]) > tol || std::fabs(m[3][1]) > tol ||
      std::fabs(m[3][2]) > tol || std::fabs(m[3][3] - 1.0) > tol)
    return Acad::eNotApplicable;
  std::vector<AcGePoint2d> pts;
  pts.reserve(m_boundary.size());
  for (const AcGePoint2d& p : m_boundary)
    pts.push_back(AcGePoint2d(m[0][0] * p.x + m[0][1] * p.y + m[0][3], m[1][0] * p.x + m[1][1] * p.y + m[1][3]));
  const double z = m[2][2] * m_elevation + m[2][3];
  // An entity without a boundary still takes the new elevation, so the polygon check is skipped
  // for it. A transform that flattens an existing polygon is refused here, before anything is
  // stored.
  if (!tzFinite(z) || (!m_boundary.empty() && !normalizePolygon(pts))) return Acad::eNotApplicable;
  m_boundary.swap(pts);
  m_elevation = z;
  return Acad::eOk;
}
