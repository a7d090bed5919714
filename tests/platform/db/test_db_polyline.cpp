// Lightweight polylines: vertices, bulges and widths, extents with arcs, transforms.
#include <gtest/gtest.h>
#include <cmath>
#include "platform/db/polyline.h"
#include "platform/db/stub.h"
#include "platform/ge/extents.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/platform/db/db_entity_samples.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

class PolylineTest : public DbTest {};

AcDbExtents box(double x0, double y0, double x1, double y1) {
  return AcDbExtents(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
}

// EXPECT_EQ is used because gtest's ASSERT macros return without a value and cannot stand in a
// function that returns one. After a failure the caller's comparison still runs.
AcDbExtents extentsOf(const AcDbPolyline& pl) {
  AcDbExtents e;
  EXPECT_EQ(pl.getGeomExtents(e), Acad::eOk);
  return e;
}

// One segment from a to b. The bulge belongs to a, the vertex that starts the segment; it is the
// tangent of a quarter of the arc's angle, positive for a counterclockwise arc and 0 for a
// straight line.
struct BulgeCase {
  const char* name;
  AcGePoint2d a, b;
  double bulge;
  AcDbExtents expected;
};

TEST_F(PolylineTest, ExtentsIncludeTheArcsOfBulgedSegments) {
  // A bulge is tan(angle / 4), so 90 degrees gives tan(22.5 degrees), about 0.414. Its inverse,
  // about 2.414, is tan(67.5 degrees) and stands for an arc of 270 degrees.
  const double t = std::tan(kPi / 8);  // a quarter circle
  // The direction decides the side: from (10,0) to (0,0) bulge 1 runs around (5,0) with radius 5
  // and passes (5,5), while the same bulge from (0,0) to (10,0) passes (5,-5). The three-quarter
  // arc runs around the origin with radius 10 through (0,10) and (-10,0) to (0,-10), so its box is
  // wider than its two ends suggest.
  const BulgeCase cases[] = {
      {"half circle turning left rises to the top", AcGePoint2d(10, 0), AcGePoint2d(0, 0), 1, box(0, 0, 10, 5)},
      {"half circle turning right dips below", AcGePoint2d(10, 0), AcGePoint2d(0, 0), -1, box(0, -5, 10, 0)},
      {"half circle the other way round", AcGePoint2d(0, 0), AcGePoint2d(10, 0), 1, box(0, -5, 10, 0)},
      {"quarter circle stays within its ends", AcGePoint2d(10, 0), AcGePoint2d(0, 10), t, box(0, 0, 10, 10)},
      {"three quarters passes three extremes", AcGePoint2d(10, 0), AcGePoint2d(0, -10), 1 / t,
       box(-10, -10, 10, 10)},
      {"straight", AcGePoint2d(10, 0), AcGePoint2d(0, 3), 0, box(0, 0, 10, 3)},
  };
  for (const BulgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    AcDbPolyline pl;
    ASSERT_EQ(pl.addVertexAt(0, c.a, c.bulge), Acad::eOk);
    ASSERT_EQ(pl.addVertexAt(1, c.b), Acad::eOk);
    EXPECT_TRUE(sameExtents(extentsOf(pl), c.expected));
  }
}

TEST_F(PolylineTest, ClosingSegmentCountsAndWidthsDoNot) {
  // The bulge of the last vertex only draws when the polyline is closed.
  AcDbPolyline pl;
  // Width 4 would push the outline 2 past the centre line, to y = -2 here, if widths counted. The
  // expected boxes start at y = 0, so they fix the rule that extents follow the centre line.
  pl.addVertexAt(0, AcGePoint2d(0, 0), 0, 4, 4);
  pl.addVertexAt(1, AcGePoint2d(10, 0), 1, 4, 4);  // a half circle from (10,0) to (10,10)
  pl.addVertexAt(2, AcGePoint2d(10, 10), 0, 4, 4);
  pl.addVertexAt(3, AcGePoint2d(0, 10), 1, 4, 4);  // closing: a half circle out to x = -5
  EXPECT_TRUE(sameExtents(extentsOf(pl), box(0, 0, 15, 10)));
  pl.setClosed(true);
  EXPECT_TRUE(sameExtents(extentsOf(pl), box(-5, 0, 15, 10)));
}

TEST_F(PolylineTest, NoVerticesNoExtents) {
  AcDbPolyline pl;
  AcDbExtents e;
  EXPECT_EQ(pl.getGeomExtents(e), Acad::eInvalidExtents);
}

struct WidthCase {
  const char* name;
  bool closed;
  double w[3][2];  // start and end width of each vertex
  Acad::ErrorStatus status;
  // What getConstantWidth writes to its argument, also when the status is eNotApplicable; in these
  // cases it is the start width of the first vertex.
  double reported;
};

TEST_F(PolylineTest, ConstantWidthOnlyWhenEverySegmentAgrees) {
  const WidthCase cases[] = {
      {"no widths", false, {{0, 0}, {0, 0}, {0, 0}}, Acad::eOk, 0},
      {"one width all along", true, {{2, 2}, {2, 2}, {2, 2}}, Acad::eOk, 2},
      {"tapering segment", false, {{2, 2}, {2, 3}, {2, 2}}, Acad::eNotApplicable, 2},
      {"another start width", false, {{2, 2}, {1, 1}, {2, 2}}, Acad::eNotApplicable, 2},
      {"open: the last vertex starts no segment", false, {{2, 2}, {2, 2}, {5, 5}}, Acad::eOk, 2},
      {"closed: it does", true, {{2, 2}, {2, 2}, {5, 5}}, Acad::eNotApplicable, 2},
  };
  for (const WidthCase& c : cases) {
    SCOPED_TRACE(c.name);
    AcDbPolyline pl;
    for (unsigned int i = 0; i < 3; ++i)
      ASSERT_EQ(pl.addVertexAt(i, AcGePoint2d(i * 10.0, i % 2), 0, c.w[i][0], c.w[i][1]), Acad::eOk);
    pl.setClosed(c.closed);
    // No case expects -7, so the check of c.reported proves that the call writes its argument even
    // when it fails.
    double width = -7;
    EXPECT_EQ(pl.getConstantWidth(width), c.status);
    EXPECT_EQ(width, c.reported);
  }
}

TEST_F(PolylineTest, ConstantWidthAppliesToEverySegmentAndToNewVertices) {
  AcDbPolyline pl;
  pl.addVertexAt(0, AcGePoint2d(0, 0), 0, 1, 2);
  pl.addVertexAt(1, AcGePoint2d(5, 0));
  ASSERT_EQ(pl.setConstantWidth(0.7), Acad::eOk);
  double width = 0, s = 0, e = 0;
  EXPECT_EQ(pl.getConstantWidth(width), Acad::eOk);
  EXPECT_EQ(width, 0.7);
  pl.addVertexAt(2, AcGePoint2d(5, 5));  // -1: the constant width
  ASSERT_EQ(pl.getWidthsAt(2, s, e), Acad::eOk);
  EXPECT_EQ(s, 0.7);
  EXPECT_EQ(e, 0.7);
  // The start width is set to 0.2, and -1 asks for the constant 0.7 at the end. The 0.2 counts
  // towards the minimum once closing gives vertex 3 a segment.
  pl.addVertexAt(3, AcGePoint2d(0, 5), 0, 0.2, -1);
  EXPECT_EQ(pl.minimumWidth(), 0.7);  // open: the last vertex starts no segment
  pl.setClosed(true);
  EXPECT_EQ(pl.minimumWidth(), 0.2);
}

TEST_F(PolylineTest, IndexesOutsideTheVerticesAreRefused) {
  AcDbPolyline pl;
  pl.addVertexAt(0, AcGePoint2d(1, 1));
  AcGePoint2d p;
  AcGePoint3d p3;
  double b = 0, s = 0, e = 0;
  // Insertion accepts one index more than the other calls: with one vertex, 0 and 1 are places to
  // add, and 2 would leave a gap.
  EXPECT_EQ(pl.addVertexAt(2, AcGePoint2d(0, 0)), Acad::eInvalidIndex);
  EXPECT_EQ(pl.getPointAt(1, p), Acad::eInvalidIndex);
  // The cast gives the largest unsigned int, so a range check written as index + 1 would wrap to 0
  // and let it through.
  EXPECT_EQ(pl.getPointAt(static_cast<unsigned int>(-1), p3), Acad::eInvalidIndex);
  EXPECT_EQ(pl.setPointAt(1, p), Acad::eInvalidIndex);
  EXPECT_EQ(pl.getBulgeAt(1, b), Acad::eInvalidIndex);
  EXPECT_EQ(pl.setBulgeAt(1, 1), Acad::eInvalidIndex);
  EXPECT_EQ(pl.getWidthsAt(1, s, e), Acad::eInvalidIndex);
  EXPECT_EQ(pl.setWidthsAt(1, 1, 1), Acad::eInvalidIndex);
  EXPECT_EQ(pl.removeVertexAt(1), Acad::eInvalidIndex);
  EXPECT_EQ(pl.numVerts(), 1u);
}

TEST_F(PolylineTest, BadValuesAreRefusedAndChangeNothing) {
  AcDbPolyline pl;
  pl.addVertexAt(0, AcGePoint2d(1, 1), 0.5, 1, 1);
  pl.addVertexAt(1, AcGePoint2d(4, 1));
  const std::string before = describeEntity(&pl);
  EXPECT_EQ(pl.addVertexAt(2, AcGePoint2d(NAN, 0)), Acad::eInvalidInput);
  EXPECT_EQ(pl.addVertexAt(2, AcGePoint2d(0, 0), INFINITY), Acad::eInvalidInput);
  // Index 2 is a valid place to add, so the refusal comes from the value. As a width argument of
  // addVertexAt -1 asks for the constant width, but -2 has no such meaning.
  EXPECT_EQ(pl.addVertexAt(2, AcGePoint2d(0, 0), 0, -2), Acad::eInvalidInput);
  EXPECT_EQ(pl.setPointAt(0, AcGePoint2d(0, NAN)), Acad::eInvalidInput);
  EXPECT_EQ(pl.setBulgeAt(0, NAN), Acad::eInvalidInput);
  // setWidthsAt does not take -1 as a request for the constant width, unlike addVertexAt.
  EXPECT_EQ(pl.setWidthsAt(0, -1, 1), Acad::eInvalidInput);
  EXPECT_EQ(pl.setConstantWidth(-0.5), Acad::eInvalidInput);
  EXPECT_EQ(pl.setNormal(AcGeVector3d(0, 0, 0)), Acad::eInvalidInput);
  EXPECT_EQ(pl.setElevation(NAN), Acad::eInvalidInput);
  EXPECT_EQ(describeEntity(&pl), before);
}

TEST_F(PolylineTest, PointsInWorldCoordinatesFollowElevationAndNormal) {
  AcDbPolyline pl;
  pl.addVertexAt(0, AcGePoint2d(3, 4));
  pl.setElevation(2);
  AcGePoint3d p;
  ASSERT_EQ(pl.getPointAt(0, p), Acad::eOk);
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(3, 4, 2)));
  // Seen from below (-Z) the plane's x axis is the world's -x.
  pl.setNormal(AcGeVector3d(0, 0, -1));
  ASSERT_EQ(pl.getPointAt(0, p), Acad::eOk);
  // With normal -Z the plane's y axis remains the world's y, while the elevation of 2 is measured
  // along the normal and gives z = -2.
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(-3, 4, -2)));
}

TEST_F(PolylineTest, TransformScalesWidthsAndMirrorTurnsBulges) {
  AcDbPolyline pl;
  pl.addVertexAt(0, AcGePoint2d(10, 0), 1);
  pl.addVertexAt(1, AcGePoint2d(0, 0));
  pl.setConstantWidth(0.5);
  // Uniform scaling keeps arcs circular, so the bulge can stay 1 while points and widths grow: 0.5
  // * 4 = 2.
  ASSERT_EQ(pl.transformBy(AcGeMatrix3d::scaling(4)), Acad::eOk);
  double width = 0, b = 0;
  EXPECT_EQ(pl.getConstantWidth(width), Acad::eOk);
  EXPECT_EQ(width, 2);
  AcGeMatrix3d mirror;
  mirror.entry[1][1] = -1;  // y -> -y: the arc now dips below
  ASSERT_EQ(pl.transformBy(mirror), Acad::eOk);
  pl.getBulgeAt(0, b);
  EXPECT_EQ(b, -1);
  EXPECT_TRUE(pl.normal().isEqualTo(AcGeVector3d::kZAxis));
  // The ends are now (40,0) and (0,0), so the half circle has radius 20 and reaches y = -20.
  EXPECT_TRUE(sameExtents(extentsOf(pl), box(0, -20, 40, 0)));
}

TEST_F(PolylineTest, StretchingRefusesArcsButNotStraightSegments) {
  AcGeMatrix3d stretch;
  // Doubling x alone would turn a circular arc into an ellipse, which a bulge cannot describe.
  stretch.entry[0][0] = 2;
  AcDbPolyline arcs;
  arcs.addVertexAt(0, AcGePoint2d(0, 0), 0.3);
  arcs.addVertexAt(1, AcGePoint2d(1, 1));
  const std::string before = describeEntity(&arcs);
  EXPECT_EQ(arcs.transformBy(stretch), Acad::eNotApplicable);
  EXPECT_EQ(describeEntity(&arcs), before);
  AcDbPolyline straight;
  straight.addVertexAt(0, AcGePoint2d(1, 1));
  straight.addVertexAt(1, AcGePoint2d(2, 3));
  ASSERT_EQ(straight.transformBy(stretch), Acad::eOk);
  AcGePoint2d p;
  straight.getPointAt(1, p);
  EXPECT_TRUE(p.isEqualTo(AcGePoint2d(4, 3)));
  // A transform that flattens the plane onto a line is refused.
  AcGeMatrix3d flatten;
  flatten.entry[1][1] = 0;
  EXPECT_EQ(straight.transformBy(flatten), Acad::eNotApplicable);
}

TEST_F(PolylineTest, ResetKeepsTheFirstVerticesOrNone) {
  AcDbPolyline pl;
  // Only vertex 3 gets a bulge, so keeping the first two leaves straight lines, and isOnlyLines
  // shows that the arc went with its vertex.
  for (unsigned int i = 0; i < 4; ++i) pl.addVertexAt(i, AcGePoint2d(i, 0), i == 3 ? 0.5 : 0);
  ASSERT_EQ(pl.reset(true, 2), Acad::eOk);
  EXPECT_EQ(pl.numVerts(), 2u);
  EXPECT_TRUE(pl.isOnlyLines());
  ASSERT_EQ(pl.reset(false, 8), Acad::eOk);
  EXPECT_EQ(pl.numVerts(), 0u);
}

TEST_F(PolylineTest, FiveVertexPolylineStaysSmall) {
  // What a drawing of many borders pays per polyline: the object, its five points and its slot.
  const std::size_t footprint = sizeof(AcDbPolyline) + 5 * sizeof(AcGePoint2d) + sizeof(AcDbStub);
  RecordProperty("bytes", static_cast<int>(footprint));
  EXPECT_LT(footprint, 320u);
}

TEST_F(PolylineTest, BuilderMakesClosedRectangleWithWidthOnLayer) {
  tzt::addLayer(db, "BORDER");
  const AcDbObjectId id = tzt::addRectangle(db->modelSpaceId(), 0, 0, 40, 30, 1.5, "BORDER");
  AcDbPolyline* pl = nullptr;
  ASSERT_EQ(acdbOpenObject(pl, id, AcDb::kForRead), Acad::eOk);
  double width = 0;
  EXPECT_EQ(pl->numVerts(), 4u);
  EXPECT_TRUE(pl->isClosed());
  EXPECT_EQ(pl->getConstantWidth(width), Acad::eOk);
  EXPECT_EQ(width, 1.5);
  EXPECT_EQ(pl->layer(), CString("BORDER"));
  // The box ends at the corners, although a width of 1.5 would reach 0.75 past them.
  EXPECT_TRUE(sameExtents(extentsOf(*pl), box(0, 0, 40, 30)));
  pl->close();
}

}  // namespace
