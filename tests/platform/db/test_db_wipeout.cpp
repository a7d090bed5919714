/*
 * Checks that a wipeout's polygon survives conversion to and from an image frame, and that refused
 * input or transforms leave it unchanged. The boundary is the list of corners; position, u and v
 * vectors and pixel clip are read from it, and setFromImageFrame goes the opposite way. Results
 * are compared corner by corner, so order and starting corner count as well as shape. Most
 * wipeouts live on the stack; one goes into model space, to check the drawing extents.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <vector>
#include "platform/db/database.h"
#include "platform/db/wipeout.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"

namespace {

// Turns a braced list into the array type the setters take.
AcArray<AcGePoint2d> points(std::initializer_list<AcGePoint2d> list) {
  AcArray<AcGePoint2d> out;
  for (const AcGePoint2d& p : list) out.append(p);
  return out;
}

// The length is asserted first, because reading got[i] past its end would be undefined. A failed
// ASSERT leaves only this helper, and the calling test runs on.
void expectPoints(const AcArray<AcGePoint2d>& got, std::initializer_list<AcGePoint2d> want) {
  ASSERT_EQ(got.length(), static_cast<int>(want.size()));
  int i = 0;
  for (const AcGePoint2d& p : want) {
    EXPECT_NEAR(got[i].x, p.x, 1e-12) << "vertex " << i;
    EXPECT_NEAR(got[i].y, p.y, 1e-12) << "vertex " << i;
    ++i;
  }
}

class DbWipeout : public DbTest {};

// The frame is the bounding box, x 2 to 6 and y 1 to 3: its lower left corner is the position, u
// spans the width 4 and v the height 2. The image counts as one pixel.
TEST_F(DbWipeout, BoundaryRoundTripsAndGivesTheImageFrame) {
  AcDbWipeout* w = new AcDbWipeout;
  ASSERT_EQ(w->setBoundary(points({{2, 1}, {6, 1}, {6, 3}, {2, 3}, {2, 1}})), Acad::eOk);
  AcDbObjectId id = tzt::appendTo(db->modelSpaceId(), w);
  ASSERT_EQ(acdbOpenObject(w, id, AcDb::kForRead), Acad::eOk);
  // The closing repeat is dropped; the rest comes back as given.
  expectPoints(w->boundary(), {{2, 1}, {6, 1}, {6, 3}, {2, 3}});
  AcDbExtents ext;
  ASSERT_EQ(w->getGeomExtents(ext), Acad::eOk);
  EXPECT_TRUE(ext.minPoint().isEqualTo(AcGePoint3d(2, 1, 0)));
  EXPECT_TRUE(ext.maxPoint().isEqualTo(AcGePoint3d(6, 3, 0)));
  EXPECT_TRUE(w->position().isEqualTo(AcGePoint3d(2, 1, 0)));
  EXPECT_TRUE(w->uVector().isEqualTo(AcGeVector3d(4, 0, 0)));
  EXPECT_TRUE(w->vVector().isEqualTo(AcGeVector3d(0, 2, 0)));
  EXPECT_TRUE(w->imageSize().isEqualTo(AcGePoint2d(1, 1)));
  EXPECT_EQ(w->clipBoundaryType(), AcDbWipeout::kPoly);
  // Pixel coordinates run from -0.5 to 0.5 with y pointing down. Corner (2, 1) gives x = 0 / 4 -
  // 0.5 = -0.5 and y = 0.5 - 0 / 2 = 0.5. Unlike the boundary, the clip repeats its first point at
  // the end.
  expectPoints(w->clipBoundary(), {{-0.5, 0.5}, {0.5, 0.5}, {0.5, -0.5}, {-0.5, -0.5}, {-0.5, 0.5}});
  EXPECT_EQ(w->displayOptions(), AcDbWipeout::kShow | AcDbWipeout::kShowUnAligned | AcDbWipeout::kClip);
  EXPECT_TRUE(w->isClipped());
  EXPECT_TRUE(w->isFrameShown());
  w->close();
  EXPECT_TRUE(db->extmin().isEqualTo(AcGePoint3d(2, 1, 0)));
  EXPECT_TRUE(db->extmax().isEqualTo(AcGePoint3d(6, 3, 0)));
}

TEST_F(DbWipeout, TheImageFrameOfAFileGivesTheBoundaryBack) {
  AcDbWipeout a;
  ASSERT_EQ(a.setBoundary(points({{0, 0}, {8, 2}, {3, 6}})), Acad::eOk);
  AcDbWipeout b;
  ASSERT_EQ(b.setFromImageFrame(a.position(), a.uVector(), a.vVector(), a.imageSize(), a.clipBoundaryType(),
                                a.clipBoundary()),
            Acad::eOk);
  expectPoints(b.boundary(), {{0, 0}, {8, 2}, {3, 6}});
  // A rotated frame of 100 x 50 pixels with a rectangular clip by two corners.
  AcDbWipeout c;
  // u and v are the steps of one pixel, so the image is 10 long along y and 5 wide towards
  // negative x. The clip's corner (-0.5, -0.5) is the image's top left, one full v side from the
  // position: (10 - 5, 0) = (5, 0). The elevation comes from the position's z.
  ASSERT_EQ(c.setFromImageFrame(AcGePoint3d(10, 0, 5), AcGeVector3d(0, 0.1, 0), AcGeVector3d(-0.1, 0, 0),
                                AcGePoint2d(100, 50), AcDbWipeout::kRect, points({{-0.5, -0.5}, {99.5, 49.5}})),
            Acad::eOk);
  expectPoints(c.boundary(), {{5, 0}, {5, 10}, {10, 10}, {10, 0}});
  EXPECT_DOUBLE_EQ(c.elevation(), 5.0);
  // These u and v are parallel, so the frame has no area. The next frame has v along z and stands
  // upright, out of the horizontal plane.
  EXPECT_EQ(c.setFromImageFrame(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(2, 0, 0),
                                AcGePoint2d(1, 1), AcDbWipeout::kPoly, a.clipBoundary()),
            Acad::eInvalidInput);
  EXPECT_EQ(c.setFromImageFrame(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 0, 1),
                                AcGePoint2d(1, 1), AcDbWipeout::kPoly, a.clipBoundary()),
            Acad::eInvalidInput);
  expectPoints(c.boundary(), {{5, 0}, {5, 10}, {10, 10}, {10, 0}});
}

// A boundary needs three distinct finite corners that are not in one line, counted after the
// closing repeat is dropped: (0, 0), (1, 0), (0, 0) leaves two.
TEST_F(DbWipeout, BoundariesThatEncloseNothingAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<AcArray<AcGePoint2d>> bad = {
      points({}),
      points({{0, 0}, {1, 0}}),
      points({{0, 0}, {1, 0}, {0, 0}}),
      points({{0, 0}, {1, 1}, {2, 2}}),
      points({{0, 0}, {1, 0}, {nan, 1}}),
      points({{3, 3}, {3, 3}, {3, 3}, {3, 3}}),
  };
  AcDbWipeout w;
  // A good boundary is set first, so that a refused one which cleared or replaced it would show.
  ASSERT_EQ(w.setBoundary(points({{0, 0}, {1, 0}, {0, 1}})), Acad::eOk);
  for (const AcArray<AcGePoint2d>& pts : bad) {
    EXPECT_EQ(w.setBoundary(pts), Acad::eInvalidInput) << pts.length() << " points";
    expectPoints(w.boundary(), {{0, 0}, {1, 0}, {0, 1}});
  }
  AcDbWipeout empty;
  AcDbExtents ext;
  EXPECT_EQ(empty.getGeomExtents(ext), Acad::eInvalidExtents);
  EXPECT_EQ(empty.clipBoundaryType(), AcDbWipeout::kInvalid);
}

// The quarter turn takes (2, 1) to (-1, 2). The stretch then triples x and adds 1 to x and y,
// giving (-2, 3), and lifts the plane to z = 3. An uneven stretch is fine here because each corner
// is moved by itself.
TEST_F(DbWipeout, TransformsThatKeepThePlaneMoveTheBoundary) {
  AcDbWipeout w;
  ASSERT_EQ(w.setBoundary(points({{0, 0}, {2, 0}, {2, 1}, {0, 1}})), Acad::eOk);
  const double halfPi = 1.57079632679489661923;
  ASSERT_EQ(w.transformBy(AcGeMatrix3d::rotation(halfPi, AcGeVector3d::kZAxis)), Acad::eOk);
  expectPoints(w.boundary(), {{0, 0}, {0, 2}, {-1, 2}, {-1, 0}});
  AcGeMatrix3d stretch = AcGeMatrix3d::translation(AcGeVector3d(1, 1, 3));
  stretch.entry[0][0] = 3.0;
  ASSERT_EQ(w.transformBy(stretch), Acad::eOk);
  expectPoints(w.boundary(), {{1, 1}, {1, 3}, {-2, 3}, {-2, 1}});
  AcDbExtents ext;
  ASSERT_EQ(w.getGeomExtents(ext), Acad::eOk);
  EXPECT_TRUE(ext.minPoint().isEqualTo(AcGePoint3d(-2, 1, 3)));
  EXPECT_TRUE(ext.maxPoint().isEqualTo(AcGePoint3d(1, 3, 3)));
  // The frame is taken from the new box, x -2 to 1, so u lies along x again instead of keeping the
  // turn.
  EXPECT_TRUE(w.uVector().isEqualTo(AcGeVector3d(3, 0, 0)));
  // A tilt about the x axis would take the corners out of the horizontal plane, and a zero factor
  // would collapse them to one point.
  EXPECT_EQ(w.transformBy(AcGeMatrix3d::rotation(0.5, AcGeVector3d::kXAxis)), Acad::eNotApplicable);
  EXPECT_EQ(w.transformBy(AcGeMatrix3d::scaling(0.0)), Acad::eNotApplicable);
  expectPoints(w.boundary(), {{1, 1}, {1, 3}, {-2, 3}, {-2, 1}});
}

}  // namespace
