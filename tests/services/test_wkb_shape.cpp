/*
 * Checks the conversion of polylines to WKB shapes, the buffering of such shapes, and the way back
 * from WKB to a polyline. Results are judged by GEOS, which parses the same bytes on its own, or
 * by comparing vertices with worked-out corners. Shapes come back as raw pointers that the caller
 * must free, so the tests hand them to Shape guards, while GeosReader keeps the geometries it
 * parses until it is destroyed itself. Failures are checked twice: the result is 0, and an output
 * pointer preset to a junk value has become null.
 */
#include <gtest/gtest.h>
#include <geos_c.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/db/polyline.h"
#include "services/wkb_shape.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The bulge belongs to the segment that starts at this vertex: the tangent of a quarter of the
// arc's angle, so 0 is straight and 1 is a half circle, tan(180 / 4 degrees).
struct Pt {
  double x, y, bulge;
};

std::unique_ptr<AcDbPolyline> polyline(const std::vector<Pt>& pts, bool closed = true) {
  std::unique_ptr<AcDbPolyline> pl(new AcDbPolyline);
  for (unsigned int i = 0; i < pts.size(); ++i) pl->addVertexAt(i, AcGePoint2d(pts[i].x, pts[i].y), pts[i].bulge);
  pl->setClosed(closed);
  return pl;
}

std::vector<AcGePoint2d> verticesOf(const AcDbPolyline* pl) {
  std::vector<AcGePoint2d> out;
  for (unsigned int i = 0; i < pl->numVerts(); ++i) {
    AcGePoint2d p;
    pl->getPointAt(i, p);
    out.push_back(p);
  }
  return out;
}

// An independent reading of the bytes, through GEOS's own reader.
class GeosReader {
 public:
  GeosReader() : h(GEOS_init_r()) {}
  ~GeosReader() {
    // The geometries must be destroyed while the context still exists, so GEOS_finish_r comes
    // last.
    for (GEOSGeometry* g : owned) GEOSGeom_destroy_r(h, g);
    GEOS_finish_r(h);
  }
  // The returned geometry stays owned by this reader: callers must not destroy it, nor use it
  // after the reader is gone. Null means GEOS could not parse the bytes.
  const GEOSGeometry* read(const void* shape) {
    GEOSWKBReader* r = GEOSWKBReader_create_r(h);
    GEOSGeometry* g =
        GEOSWKBReader_read_r(h, r, static_cast<const unsigned char*>(shape), qnWKB_shape_size(shape));
    GEOSWKBReader_destroy_r(h, r);
    if (g != nullptr) owned.push_back(g);
    return g;
  }
  const GEOSGeometry* fromText(const char* wkt) {
    GEOSWKTReader* r = GEOSWKTReader_create_r(h);
    GEOSGeometry* g = GEOSWKTReader_read_r(h, r, wkt);
    GEOSWKTReader_destroy_r(h, r);
    if (g != nullptr) owned.push_back(g);
    return g;
  }
  // A shape of the library holding the WKB of that text.
  unsigned char* shapeOf(const char* wkt) {
    const GEOSGeometry* g = fromText(wkt);
    GEOSWKBWriter* w = GEOSWKBWriter_create_r(h);
    std::size_t size = 0;
    unsigned char* bytes = GEOSWKBWriter_write_r(h, w, g, &size);
    GEOSWKBWriter_destroy_r(h, w);
    unsigned char* shape = qnWKB_shape_from_bytes(bytes, size);
    // GEOS's buffer is released here, so the shape must not depend on it. The caller owns the
    // shape and has to free it, here through a Shape.
    GEOSFree_r(h, bytes);
    return shape;
  }
  double area(const GEOSGeometry* g) {
    double a = 0;
    GEOSArea_r(h, g, &a);
    return a;
  }
  GEOSContextHandle_t h;
  std::vector<GEOSGeometry*> owned;
};

// Frees a shape at the end of a test whatever happens.
struct Shape {
  // Null is a valid content, since qnWKB_shape_free accepts it. Keep one Shape per pointer, as a
  // copy would free the same shape again.
  void* p = nullptr;
  ~Shape() { qnWKB_shape_free(p); }
};

TEST(WkbShape, RectangleBecomesARealWkbPolygon) {
  auto pl = polyline({{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}});
  unsigned char* wkb = nullptr;
  ASSERT_NE(CreateWKBPolygonFromPolyLineExt(pl.get(), &wkb), 0);
  Shape guard{wkb};
  // Little-endian polygon (type 3), one ring of five points: 1 + 4 + 4 + 4 + 5 * 16 bytes.
  ASSERT_EQ(qnWKB_shape_size(wkb), 93u);
  // The shape pointer leads straight to the WKB bytes: first the byte order, where 1 is
  // little-endian, then the low byte of the geometry type.
  EXPECT_EQ(wkb[0], 1);
  EXPECT_EQ(wkb[1], 3);
  GeosReader geos;
  const GEOSGeometry* g = geos.read(wkb);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(GEOSGeomTypeId_r(geos.h, g), GEOS_POLYGON);
  EXPECT_DOUBLE_EQ(geos.area(g), 5000.0);
}

TEST(WkbShape, BulgesBecomeArcPointsWithinTheChordTolerance) {
  // A circle of radius 10 about (5, 0) as two half circles.
  auto pl = polyline({{-5, 0, 1}, {15, 0, 1}});
  unsigned char* wkb = nullptr;
  ASSERT_NE(CreateWKBPolygonFromPolyLineExt(pl.get(), &wkb), 0);
  Shape guard{wkb};
  GeosReader geos;
  const GEOSGeometry* g = geos.read(wkb);
  ASSERT_NE(g, nullptr);
  const GEOSCoordSequence* seq = GEOSGeom_getCoordSeq_r(geos.h, GEOSGetExteriorRing_r(geos.h, g));
  unsigned int n = 0;
  GEOSCoordSeq_getSize_r(geos.h, seq, &n);
  ASSERT_GT(n, 20u);
  double worstSagitta = 0;
  for (unsigned int i = 0; i + 1 < n; ++i) {
    double x0, y0, x1, y1;
    GEOSCoordSeq_getXY_r(geos.h, seq, i, &x0, &y0);
    GEOSCoordSeq_getXY_r(geos.h, seq, i + 1, &x1, &y1);
    EXPECT_NEAR(std::hypot(x0 - 5, y0), 10.0, 1e-9);  // every point on the circle
    // The sagitta is the largest gap between chord and arc: the radius 10 less the distance of the
    // chord's midpoint from the centre (5, 0).
    worstSagitta = std::max(worstSagitta, 10.0 - std::hypot((x0 + x1) / 2 - 5, (y0 + y1) / 2));
  }
  EXPECT_LE(worstSagitta, kWkbArcChordTolerance);
  // The sagitta grows with about the square of the chord length, so a quarter of the tolerance
  // corresponds to chords about half as long as allowed.
  EXPECT_GT(worstSagitta, kWkbArcChordTolerance / 4);  // not needlessly fine either
  // Chords cut off less than the tolerance times the circumference.
  EXPECT_LT(geos.area(g), kPi * 100);
  EXPECT_GT(geos.area(g), kPi * 100 - kWkbArcChordTolerance * 2 * kPi * 10);
}

TEST(WkbShape, OnlyAClosedFlatOutlineWithAreaConverts) {
  struct Case {
    const char* what;
    std::vector<Pt> pts;
    bool closed;
    bool converts;
  };
  // An open polyline passes if its last point repeats the first. The crossing outline is a bow tie
  // that meets itself at (5, 5), and two vertices suffice when both segments are half circles,
  // here a circle of radius 5.
  const Case cases[] = {
      {"open", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false, false},
      {"open, ends on its start", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}}, false, true},
      {"two vertices", {{0, 0, 0}, {10, 0, 0}}, true, false},
      {"all on one line", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, true, false},
      {"crosses itself", {{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}}, true, false},
      {"two vertices joined by arcs", {{0, 0, 1}, {10, 0, 1}}, true, true},
  };
  for (const Case& c : cases) {
    auto pl = polyline(c.pts, c.closed);
    // A non-null start value shows that a refusal resets the output to null.
    unsigned char* wkb = reinterpret_cast<unsigned char*>(1);
    const int result = CreateWKBPolygonFromPolyLineExt(pl.get(), &wkb);
    Shape guard{wkb};
    EXPECT_EQ(result != 0, c.converts) << c.what;
    EXPECT_EQ(wkb != nullptr, c.converts) << c.what;
  }
  // This outline would convert but for its normal, which points down the z axis.
  auto flipped = polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  flipped->setNormal(AcGeVector3d(0, 0, -1));
  unsigned char* wkb = nullptr;
  EXPECT_EQ(CreateWKBPolygonFromPolyLineExt(flipped.get(), &wkb), 0);
  EXPECT_EQ(CreateWKBPolygonFromPolyLineExt(nullptr, &wkb), 0);
}

// The outline of a polygon buffered by d, as a polyline.
std::unique_ptr<AcDbPolyline> buffered(const std::vector<Pt>& pts, double d) {
  auto pl = polyline(pts);
  unsigned char* wkb = nullptr;
  // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot stand
  // in a function that returns one.
  EXPECT_NE(CreateWKBPolygonFromPolyLineExt(pl.get(), &wkb), 0);
  Shape in{wkb};
  char* out = nullptr;
  EXPECT_NE(qnWKB_shape_generate_buffer(wkb, d, &out, 0.0001), 0);
  Shape outGuard{out};
  AcDbPolyline* result = nullptr;
  EXPECT_NE(CreatePolyLineFromWKBExt(result, out, 0), 0);
  // The new polyline is in no database, so the caller owns it and deletes it through the
  // unique_ptr.
  return std::unique_ptr<AcDbPolyline>(result);
}

// The same cycle of points, whatever vertex it starts at.
void expectRing(const AcDbPolyline* pl, std::vector<AcGePoint2d> expected) {
  ASSERT_NE(pl, nullptr);
  std::vector<AcGePoint2d> got = verticesOf(pl);
  ASSERT_EQ(got.size(), expected.size());
  // Finds where the expected ring starts in the result and compares from there, wrapping round.
  // The direction still counts: a ring that runs the other way fails.
  std::size_t start = 0;
  while (start < got.size() && !got[start].isEqualTo(expected[0], AcGeTol(1e-9, 1e-9))) ++start;
  ASSERT_LT(start, got.size()) << "first expected vertex missing";
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const AcGePoint2d& g = got[(start + i) % got.size()];
    EXPECT_NEAR(g.x, expected[i].x, 1e-9) << i;
    EXPECT_NEAR(g.y, expected[i].y, 1e-9) << i;
  }
  EXPECT_TRUE(pl->isClosed());
  EXPECT_FALSE(pl->isDatabaseResident());
}

TEST(WkbShape, MitredBufferKeepsSharpCornersOnTheOuterEdge) {
  // A rectangle, clockwise: the outline comes back counter-clockwise, each corner moved
  // out by the distance on both axes.
  expectRing(buffered({{0, 0, 0}, {0, 50, 0}, {100, 50, 0}, {100, 0, 0}}, 1).get(),
             {{-1, -1}, {101, -1}, {101, 51}, {-1, 51}});
  // An L: the inner corner moves in as much as the outer ones move out.
  expectRing(buffered({{0, 0, 0}, {20, 0, 0}, {20, 10, 0}, {10, 10, 0}, {10, 20, 0}, {0, 20, 0}}, 2).get(),
             {{-2, -2}, {22, -2}, {22, 12}, {12, 12}, {12, 22}, {-2, 22}});
  // A right isosceles triangle: the 45-degree corners reach out d / sin(22.5 deg) along
  // their bisectors, inside the mitre limit.
  const double reach = 1 / std::sin(kPi / 8);
  // The bisector lies 22.5 degrees off the axis, so the corner moves 2.613 x cos(22.5 deg) = 2.414
  // along it and exactly 1 across: (10, 0) goes to (12.414, -1).
  const double diag = reach * std::cos(kPi / 8);
  auto tri = buffered({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, 1);
  expectRing(tri.get(), {{-1, -1}, {10 + diag, -1}, {-1, 10 + diag}});
}

TEST(WkbShape, BufferRefusesWhatIsNoArea) {
  GeosReader geos;
  Shape line{geos.shapeOf("LINESTRING (0 0, 10 0)")};
  Shape square{geos.shapeOf("POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0))")};
  char* out = reinterpret_cast<char*>(1);
  EXPECT_EQ(qnWKB_shape_generate_buffer(line.p, 1, &out, 0.0001), 0);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(qnWKB_shape_generate_buffer(nullptr, 1, &out, 0.0001), 0);
  EXPECT_EQ(qnWKB_shape_generate_buffer(square.p, std::nan(""), &out, 0.0001), 0);
  EXPECT_EQ(qnWKB_shape_generate_buffer(square.p, -6, &out, 0.0001), 0);  // shrinks to nothing
  // A negative distance shrinks the shape: 2 off each side leaves 10 - 4 = 6, an area of 36,
  // whereas 6 off each side would need 12 of the 10 available.
  ASSERT_NE(qnWKB_shape_generate_buffer(square.p, -2, &out, 0.0001), 0);
  Shape inward{out};
  EXPECT_DOUBLE_EQ(geos.area(geos.read(out)), 36.0);
}

TEST(WkbShape, PolylineFromWkbTakesTheLargestPartsOuterRing) {
  GeosReader geos;
  Shape multi{
      geos.shapeOf("MULTIPOLYGON (((0 0, 1 0, 1 1, 0 0)),"
                   " ((10 10, 10 20, 20 20, 20 10, 10 10), (12 12, 14 12, 14 14, 12 12)))")};
  AcDbPolyline* pl = nullptr;
  ASSERT_NE(CreatePolyLineFromWKBExt(pl, multi.p, 0), 0);
  std::unique_ptr<AcDbPolyline> owned(pl);
  // The first part has area 0.5 and the second 98, so the second is taken. Its hole is dropped,
  // the clockwise ring comes back counter-clockwise, and the repeated end point becomes the closed
  // flag.
  expectRing(pl, {{10, 10}, {20, 10}, {20, 20}, {10, 20}});

  Shape point{geos.shapeOf("POINT (1 2)")};
  pl = reinterpret_cast<AcDbPolyline*>(1);
  EXPECT_EQ(CreatePolyLineFromWKBExt(pl, point.p, 0), 0);
  EXPECT_EQ(pl, nullptr);
  EXPECT_EQ(CreatePolyLineFromWKBExt(pl, nullptr, 0), 0);
  qnWKB_shape_free(nullptr);
  EXPECT_EQ(qnWKB_shape_size(nullptr), 0u);
  EXPECT_EQ(qnWKB_shape_from_bytes(nullptr, 4), nullptr);
}

// A border in a drawing, open for read as the composition has it.
using WkbShapeInDrawing = DbTest;

TEST_F(WkbShapeInDrawing, ReadsAResidentPolylineOpenForRead) {
  const AcDbObjectId id = tzt::addRectangle(tzt::modelSpace(db), 500000, 3000000, 500400, 3000300, 2);
  AcDbPolyline* pl = nullptr;
  ASSERT_EQ(acdbOpenObject(pl, id, AcDb::kForRead), Acad::eOk);
  unsigned char* wkb = nullptr;
  EXPECT_NE(CreateWKBPolygonFromPolyLineExt(pl, &wkb), 0);
  // The polyline is closed before the shape is read, so the shape must not refer back to it.
  pl->close();
  Shape guard{wkb};
  GeosReader geos;
  EXPECT_DOUBLE_EQ(geos.area(geos.read(wkb)), 400.0 * 300.0);
}

}  // namespace
