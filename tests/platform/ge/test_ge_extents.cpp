/*
 * Checks how an axis-aligned box behaves when points, boxes, transforms and offsets are applied to
 * it, above all around its empty state. A default box is empty and keeps its minimum above its
 * maximum until something is added. Each test builds a box, changes it or queries it, and compares
 * both corners through one shared helper. Changes that merely copy or add small exact numbers are
 * compared with zero tolerance, while transformed boxes get a small one for rounding.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ge/extents.h"
#include "platform/ge/ge_matrix3d.h"

namespace {

const double kPi = std::acos(-1.0);

// The ASSERT returns from this helper only, so after an unexpectedly empty box the calling test
// still runs its next statement. Passing 0.0 as eps demands exact equality.
void expectBox(const AcDbExtents& e, const AcGePoint3d& mn, const AcGePoint3d& mx,
               double eps = 1e-9) {
    ASSERT_FALSE(e.isEmpty());
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_NEAR(e.minPoint()[i], mn[i], eps) << "min " << i;
        EXPECT_NEAR(e.maxPoint()[i], mx[i], eps) << "max " << i;
    }
}

TEST(GeExtents, EmptyThenOnePoint) {
    AcDbExtents e;
    EXPECT_TRUE(e.isEmpty());
    // The empty state is an inverted box, so reading the corners before checking isEmpty() gives
    // no usable range.
    EXPECT_GT(e.minPoint().x, e.maxPoint().x);
    EXPECT_FALSE(e.contains(AcGePoint3d::kOrigin));
    e.addPoint(AcGePoint3d(3, -4, 5));
    EXPECT_FALSE(e.isEmpty());
    // The first point is the whole box: no trace of the sentinel is left.
    expectBox(e, AcGePoint3d(3, -4, 5), AcGePoint3d(3, -4, 5), 0.0);
    EXPECT_TRUE(e.contains(AcGePoint3d(3, -4, 5)));
    e.addPoint(AcGePoint3d(-1, 2, 5));
    expectBox(e, AcGePoint3d(-1, -4, 5), AcGePoint3d(3, 2, 5), 0.0);
}

TEST(GeExtents, AddExtIgnoresEmptyBoxes) {
    AcDbExtents e(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    e.addExt(AcDbExtents());
    expectBox(e, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0), 0.0);
    // The union is taken per axis: x runs from min(0, -2) to max(1, 0.5), giving -2 to 1, y gives
    // 0 to 3 and z gives -1 to 0.
    e.addExt(AcDbExtents(AcGePoint3d(-2, 0.5, -1), AcGePoint3d(0.5, 3, 0)));
    expectBox(e, AcGePoint3d(-2, 0, -1), AcGePoint3d(1, 3, 0), 0.0);
    AcDbExtents empty;
    empty.addExt(AcDbExtents());
    EXPECT_TRUE(empty.isEmpty());
    // An empty box takes over the other box exactly, as it does with a first point.
    empty.addExt(e);
    expectBox(empty, AcGePoint3d(-2, 0, -1), AcGePoint3d(1, 3, 0), 0.0);
}

TEST(GeExtents, SetRefusesInvertedCorners) {
    AcDbExtents e(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 1));
    // One inverted axis is enough for refusal: x would run from 2 to 1 while y and z are in order.
    // A refused call must leave the old corners in place.
    EXPECT_FALSE(e.set(AcGePoint3d(2, 0, 0), AcGePoint3d(1, 1, 1)));
    expectBox(e, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 1), 0.0);
    // Equal minimum and maximum are allowed, so a flat drawing with z from 0 to 0 is a valid,
    // non-empty box.
    EXPECT_TRUE(e.set(AcGePoint3d(-5, -5, 0), AcGePoint3d(5, 5, 0)));
    expectBox(e, AcGePoint3d(-5, -5, 0), AcGePoint3d(5, 5, 0), 0.0);
    // The constructor takes corners in either order as the box they span.
    expectBox(AcDbExtents(AcGePoint3d(4, 0, 1), AcGePoint3d(0, 3, 0)), AcGePoint3d(0, 0, 0),
              AcGePoint3d(4, 3, 1), 0.0);
}

TEST(GeExtents, TransformByTakesTheBoxOfAllCorners) {
    struct Case {
        const char* name;
        AcGeMatrix3d m;
        AcGePoint3d mn, mx;
    };
    // This is both the sine and the cosine of 45 degrees. Corner (2,1) turns to (2h-h, 2h+h) = (h,
    // 3h), (2,0) to (2h, 2h) and (0,1) to (-h, h), which gives the limits of the eighth turn.
    const double h = std::sqrt(0.5);
    // All cases start from the box (0,0,0) to (2,1,1). The half turn about x = 10 maps x to 20-x,
    // so 0 to 2 becomes 18 to 20. Scaling by -2 turns the old maximum into the new minimum, so the
    // mapped corners have to be sorted again.
    const Case cases[] = {
        {"quarter turn", AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis),
         AcGePoint3d(-1, 0, 0), AcGePoint3d(0, 2, 1)},
        // Turned 45 degrees, the box grows: its corners no longer lie on the axes.
        {"eighth turn", AcGeMatrix3d::rotation(kPi / 4, AcGeVector3d::kZAxis),
         AcGePoint3d(-h, 0, 0), AcGePoint3d(2 * h, 3 * h, 1)},
        {"half turn about a point",
         AcGeMatrix3d::rotation(kPi, AcGeVector3d::kZAxis, AcGePoint3d(10, 0, 0)),
         AcGePoint3d(18, -1, 0), AcGePoint3d(20, 0, 1)},
        {"tilt about x", AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kXAxis),
         AcGePoint3d(0, -1, 0), AcGePoint3d(2, 0, 1)},
        {"mirror and scale", AcGeMatrix3d::scaling(-2.0), AcGePoint3d(-4, -2, -2),
         AcGePoint3d(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AcDbExtents e(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 1, 1));
        e.transformBy(c.m);
        expectBox(e, c.mn, c.mx);
    }
}

TEST(GeExtents, EmptyStaysEmptyUnderTransformAndExpand) {
    // Transforming the sentinel corners would otherwise produce a huge, non-empty box.
    AcDbExtents e;
    e.transformBy(AcGeMatrix3d::rotation(kPi, AcGeVector3d::kZAxis));
    EXPECT_TRUE(e.isEmpty());
    // Negating an inverted pair puts it in order, because min > max implies -min < -max. Without a
    // check for emptiness this factor would make the box look filled.
    e.transformBy(AcGeMatrix3d::scaling(-1.0));
    EXPECT_TRUE(e.isEmpty());
    e.expandBy(AcGeVector3d(1, 1, 1));
    EXPECT_TRUE(e.isEmpty());
    // A first point still defines the whole box exactly, which shows that the calls above left no
    // offset behind.
    e.addPoint(AcGePoint3d(1, 1, 1));
    expectBox(e, AcGePoint3d(1, 1, 1), AcGePoint3d(1, 1, 1), 0.0);
}

TEST(GeExtents, ExpandByMovesTheSideTheVectorPointsTo) {
    struct Case {
        AcGeVector3d v;
        AcGePoint3d mn, mx;
    };
    // For each axis a positive component moves the maximum and a negative one the minimum; zero
    // moves neither. With (1,-1,3), x max goes from 2 to 3, y min from 0 to -1 and z max from 0 to
    // 3.
    const Case cases[] = {
        {AcGeVector3d(1, 2, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0)},
        {AcGeVector3d(-1, -2, 0), AcGePoint3d(-1, -2, 0), AcGePoint3d(2, 2, 0)},
        {AcGeVector3d(1, -1, 3), AcGePoint3d(0, -1, 0), AcGePoint3d(3, 2, 3)},
    };
    for (const Case& c : cases) {
        AcDbExtents e(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 2, 0));
        e.expandBy(c.v);
        expectBox(e, c.mn, c.mx, 0.0);
    }
    AcDbExtents margin(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 2, 0));
    // One call moves just one side per axis, so a margin all round takes two calls with opposite
    // vectors.
    margin.expandBy(AcGeVector3d(0.5, 0.5, 0));
    margin.expandBy(-AcGeVector3d(0.5, 0.5, 0));
    expectBox(margin, AcGePoint3d(-0.5, -0.5, 0), AcGePoint3d(2.5, 2.5, 0), 0.0);
}

TEST(GeExtents, ContainsAndIntersects) {
    // The box is flat at z = 0, so z decides too: (5,2,0.1) lies within the x and y ranges but is
    // outside.
    const AcDbExtents box(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 5, 0));
    struct PointCase {
        AcGePoint3d p;
        bool inside;
    };
    const PointCase points[] = {
        {AcGePoint3d(5, 2, 0), true},    {AcGePoint3d(0, 0, 0), true},  // corner counts
        {AcGePoint3d(10, 5, 0), true},   {AcGePoint3d(10.001, 2, 0), false},
        {AcGePoint3d(5, 2, 0.1), false}, {AcGePoint3d(-1e-12, 0, 0), true},  // within tolerance
    };
    for (const PointCase& c : points)
        EXPECT_EQ(box.contains(c.p), c.inside) << c.p.x << "," << c.p.y << "," << c.p.z;

    struct BoxCase {
        const char* name;
        AcDbExtents other;
        bool hit;
    };
    // Boxes are closed, so sharing just x = 10 counts as a hit. Overlap is needed on every axis:
    // the box apart in y shares x from 2 to 3, but its y starts at 6, above 5.
    const BoxCase boxes[] = {
        {"overlap", AcDbExtents(AcGePoint3d(8, 4, 0), AcGePoint3d(12, 9, 0)), true},
        {"inside", AcDbExtents(AcGePoint3d(1, 1, 0), AcGePoint3d(2, 2, 0)), true},
        {"around", AcDbExtents(AcGePoint3d(-1, -1, -1), AcGePoint3d(20, 20, 1)), true},
        {"touching edge", AcDbExtents(AcGePoint3d(10, 0, 0), AcGePoint3d(11, 1, 0)), true},
        {"apart in x", AcDbExtents(AcGePoint3d(10.5, 0, 0), AcGePoint3d(11, 1, 0)), false},
        {"apart in y only", AcDbExtents(AcGePoint3d(2, 6, 0), AcGePoint3d(3, 7, 0)), false},
        {"empty", AcDbExtents(), false},
    };
    for (const BoxCase& c : boxes) {
        EXPECT_EQ(box.intersects(c.other), c.hit) << c.name;
        EXPECT_EQ(c.other.intersects(box), c.hit) << c.name << " (reversed)";
    }
    EXPECT_FALSE(AcDbExtents().intersects(AcDbExtents()));
}

}  // namespace
