// Lines, points, circles, arcs and ellipses: exact extents, transforms, setters.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include "platform/db/arc.h"
#include "platform/db/circle.h"
#include "platform/db/ellipse.h"
#include "platform/db/line.h"
#include "platform/db/point.h"
#include "platform/ge/extents.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/platform/db/db_entity_samples.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;

class CurvesTest : public DbTest {};

// The z values come last and default to 0, so a flat case names only x0, y0, x1, y1 and a solid
// one adds z0, z1.
AcDbExtents box(double x0, double y0, double x1, double y1, double z0 = 0, double z1 = 0) {
  return AcDbExtents(AcGePoint3d(x0, y0, z0), AcGePoint3d(x1, y1, z1));
}

// Records a failed measurement without ending the test: gtest's ASSERT macros return without a
// value, so they can't be used in a function that returns one.
AcDbExtents extentsOf(const AcDbEntity& e) {
  AcDbExtents ext;
  EXPECT_EQ(e.getGeomExtents(ext), Acad::eOk);
  return ext;
}

struct ArcCase {
  const char* name;
  // The arc runs counterclockwise from start to end, so an end below the start passes through 0:
  // 350 to 10 spans 20 degrees.
  double start, end;     // degrees
  AcDbExtents expected;  // of radius 2 about (0, 0)
};

TEST_F(CurvesTest, ArcExtentsAreThoseOfTheTrueArc) {
  const double s = std::sqrt(2.0);
  // The end points alone do not give the box. From 45 to 135 degrees both ends lie at y = sqrt 2,
  // yet the arc crosses 90 degrees and reaches y = 2. From 350 to 10 it crosses 0 and reaches x =
  // 2, while its least x, 2 cos 10, is at the ends.
  const ArcCase cases[] = {
      {"first quadrant", 0, 90, box(0, 0, 2, 2)},
      {"over the top", 45, 135, box(-s, s, s, 2)},
      {"across zero", 350, 10, box(2 * std::cos(10 * kDeg), -2 * std::sin(10 * kDeg), 2, 2 * std::sin(10 * kDeg))},
      {"three quarters", 90, 0, box(-2, -2, 2, 2)},
      {"equal angles: a full turn", 30, 30, box(-2, -2, 2, 2)},
  };
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(c.name);
    AcDbArc arc(AcGePoint3d(0, 0, 0), 2, c.start * kDeg, c.end * kDeg);
    EXPECT_TRUE(sameExtents(extentsOf(arc), c.expected));
  }
}

TEST_F(CurvesTest, TiltedCircleReachesLessAlongItsNormal) {
  // Normal (1, 0, 1)/sqrt 2: along x and z the circle reaches r / sqrt 2, along y r.
  AcDbCircle c(AcGePoint3d(1, 2, 3), AcGeVector3d(1, 0, 1), 2);
  // h is about 1.414, so the box runs from -0.414 to 2.414 in x, from 0 to 4 in y and from 1.586
  // to 4.414 in z.
  const double h = 2 / std::sqrt(2.0);
  EXPECT_TRUE(sameExtents(extentsOf(c), box(1 - h, 0, 1 + h, 4, 3 - h, 3 + h)));
  // A thickness extrudes the box along the normal.
  AcDbCircle flat(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1);
  flat.setThickness(5);
  EXPECT_TRUE(sameExtents(extentsOf(flat), box(-1, -1, 1, 1, 0, 5)));
}

TEST_F(CurvesTest, EllipseExtentsAreExact) {
  // Semi-axes a = 5 along 30 degrees and b = 2: half-sizes sqrt(a^2 cos^2 + b^2 sin^2) ...
  const double a = 5, b = 2, t = 30 * kDeg;
  AcDbEllipse e(AcGePoint3d(10, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(a * std::cos(t), a * std::sin(t), 0),
                b / a);
  // With t = 30 degrees, hx = sqrt(18.75 + 1), about 4.444, and hy = sqrt(6.25 + 3), about 3.041;
  // both are measured from the centre at x = 10.
  const double hx = std::sqrt(a * a * std::cos(t) * std::cos(t) + b * b * std::sin(t) * std::sin(t));
  const double hy = std::sqrt(a * a * std::sin(t) * std::sin(t) + b * b * std::cos(t) * std::cos(t));
  EXPECT_TRUE(sameExtents(extentsOf(e), box(10 - hx, -hy, 10 + hx, hy)));
  // ... and a half ellipse from the end of the major axis keeps to its side of the minor.
  AcDbEllipse half(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5, 0, kPi);
  // The semi-minor axis is 4 * 0.5 = 2. Parameters 0 to pi cover only the upper half, so the box
  // starts at y = 0 instead of -2.
  EXPECT_TRUE(sameExtents(extentsOf(half), box(-4, 0, 4, 2)));
}

TEST_F(CurvesTest, EllipseStretchedFindsItsAxesAgain) {
  // A circle of radius 1 stretched 3 times along y: major axis 3 along y, ratio 1/3.
  AcDbEllipse e(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 0), 1.0, 0, kPi / 2);
  AcGeMatrix3d stretch;
  // Only the y scale is set; the rest of the matrix stays the identity it starts as.
  stretch.entry[1][1] = 3;
  const AcGePoint3d end(0, 3, 0);  // the arc's end (0, 1) stretched
  ASSERT_EQ(e.transformBy(stretch), Acad::eOk);
  EXPECT_NEAR(e.majorAxis().length(), 3, 1e-12);
  // The major axis may come out along +y or -y, since both describe the same ellipse, so only the
  // size of its y is compared.
  EXPECT_NEAR(std::fabs(e.majorAxis().y), 3, 1e-12);
  EXPECT_NEAR(e.radiusRatio(), 1.0 / 3, 1e-12);
  EXPECT_TRUE(sameExtents(extentsOf(e), box(0, 0, 1, 3)));
  // The axes trade places, so the old end parameter pi / 2 need not hold any more. The end is
  // rebuilt from the new centre, axes and parameter, and must still be the stretched point (0, 3).
  const AcGePoint3d endNow =
      e.center() + e.majorAxis() * std::cos(e.endParam()) + e.minorAxis() * std::sin(e.endParam());
  EXPECT_TRUE(endNow.isEqualTo(end, AcGeTol(1e-9, 1e-9)));
}

TEST_F(CurvesTest, MirroredArcKeepsItsNormalAndRunsTheOtherWay) {
  AcDbArc arc(AcGePoint3d(0, 0, 0), 1, 0, 90 * kDeg);
  AcGeMatrix3d mirror;
  // Negates x: the quarter from (1, 0) to (0, 1) becomes one between (-1, 0) and (0, 1). With the
  // normal still +Z an arc runs counterclockwise, so the ends swap and the angles become 90 and
  // 180 degrees.
  mirror.entry[0][0] = -1;
  ASSERT_EQ(arc.transformBy(mirror), Acad::eOk);
  EXPECT_TRUE(arc.normal().isEqualTo(AcGeVector3d::kZAxis));
  EXPECT_NEAR(arc.startAngle(), 90 * kDeg, 1e-12);
  EXPECT_NEAR(arc.endAngle(), 180 * kDeg, 1e-12);
  EXPECT_TRUE(sameExtents(extentsOf(arc), box(-1, 0, 0, 1)));
}

TEST_F(CurvesTest, TransformedLineAndPointFollowAnyAffineMap) {
  AcGeMatrix3d shear;
  // The start (0, 1) goes to (0 + 1, 1) = (1, 1) and the end (2, 2) to (2 + 2, 2) = (4, 2).
  shear.entry[0][1] = 1;  // x += y
  AcDbLine line(AcGePoint3d(0, 1, 0), AcGePoint3d(2, 2, 0));
  ASSERT_EQ(line.transformBy(shear), Acad::eOk);
  EXPECT_TRUE(line.startPoint().isEqualTo(AcGePoint3d(1, 1, 0)));
  EXPECT_TRUE(line.endPoint().isEqualTo(AcGePoint3d(4, 2, 0)));
  AcDbPoint point(AcGePoint3d(1, 1, 1));
  point.setThickness(2);
  // Thickness is a length, so it scales with the position: 2 * 3 = 6.
  ASSERT_EQ(point.transformBy(AcGeMatrix3d::scaling(3)), Acad::eOk);
  EXPECT_TRUE(point.position().isEqualTo(AcGePoint3d(3, 3, 3)));
  EXPECT_NEAR(point.thickness(), 6, 1e-12);
}

TEST_F(CurvesTest, BadValuesAreRefusedAndChangeNothing) {
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1);
  AcDbArc arc(AcGePoint3d(0, 0, 0), 1, 0, 1);
  AcDbEllipse ellipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(2, 0, 0), 0.5);
  AcDbPoint point(AcGePoint3d(1, 2, 3));
  // Pairs a setter call with the entity it acts on. The lambdas capture the entities by reference,
  // so those are declared first and outlive the table.
  struct Case {
    const char* name;
    const AcDbEntity* ent;
    std::function<Acad::ErrorStatus()> set;
  };
  const Case cases[] = {
      {"line NaN start", &line, [&] { return line.setStartPoint(AcGePoint3d(NAN, 0, 0)); }},
      {"line zero normal", &line, [&] { return line.setNormal(AcGeVector3d()); }},
      {"line infinite thickness", &line, [&] { return line.setThickness(INFINITY); }},
      {"circle zero radius", &circle, [&] { return circle.setRadius(0); }},
      {"circle negative radius", &circle, [&] { return circle.setRadius(-1); }},
      {"circle NaN centre", &circle, [&] { return circle.setCenter(AcGePoint3d(0, NAN, 0)); }},
      {"arc NaN angle", &arc, [&] { return arc.setEndAngle(NAN); }},
      {"arc negative radius", &arc, [&] { return arc.setRadius(-2); }},
      {"ellipse ratio above 1", &ellipse, [&] { return ellipse.setRadiusRatio(1.5); }},
      {"ellipse ratio 0", &ellipse, [&] { return ellipse.setRadiusRatio(0); }},
      {"ellipse axis along the normal", &ellipse, [&] { return ellipse.setMajorAxis(AcGeVector3d(0, 0, 3)); }},
      {"ellipse zero axis", &ellipse,
       [&] { return ellipse.set(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(), 0.5); }},
      {"point NaN", &point, [&] { return point.setPosition(AcGePoint3d(0, 0, NAN)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The description is taken as text on both sides of the call, so a setter that stored part of
    // its input before refusing it would show up as a difference.
    const std::string before = describeEntity(c.ent);
    EXPECT_EQ(c.set(), Acad::eInvalidInput);
    EXPECT_EQ(describeEntity(c.ent), before);
  }
}

TEST_F(CurvesTest, EllipseAnglesAndParametersAgree) {
  AcDbEllipse e(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5);
  // An angle and a parameter differ unless the ratio is 1. Here the semi-axes are 4 and 2, so a
  // point is (4 cos p, 2 sin p); x = y needs tan p = 2, which puts p near 63.4 degrees for an
  // angle of 45.
  ASSERT_EQ(e.setStartAngle(45 * kDeg), Acad::eOk);
  // The point at the start parameter lies on the 45 degree ray.
  const AcGeVector3d at = e.majorAxis() * std::cos(e.startParam()) + e.minorAxis() * std::sin(e.startParam());
  EXPECT_NEAR(at.x, at.y, 1e-12);
  EXPECT_NEAR(e.startAngle(), 45 * kDeg, 1e-12);
  EXPECT_TRUE(AcDbEllipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5).isClosed());
  // Moving the start away from 0 leaves a gap between start and end, whereas the ellipse built
  // without angles above is a full turn.
  EXPECT_FALSE(e.isClosed());
}

}  // namespace
