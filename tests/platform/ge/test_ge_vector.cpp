/*
 * Checks the arithmetic, angles and comparisons of 2D and 3D points, vectors and scale factors.
 * Subtracting points gives a vector, and a point has to be turned into a vector before it can be
 * added to another point. Comparisons without an explicit tolerance use a global one, which one
 * test changes and has to restore. Vectors of zero length must pass through normalization without
 * producing NaN.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ge/ge_point2d.h"
#include "platform/ge/ge_point3d.h"
#include "platform/ge/ge_scale3d.h"
#include "platform/ge/ge_vector2d.h"
#include "platform/ge/ge_vector3d.h"

namespace {

const double kPi = std::acos(-1.0);

TEST(GeVector2d, AngleIsMeasuredCounterClockwiseInZeroToTwoPi) {
    struct Case {
        AcGeVector2d v;
        double want;
    };
    // For (1,-1) atan2 alone would give -pi/4; a full turn is added to reach 7*pi/4. The upper
    // bound is exclusive, so a direction along +x is 0 and never a full turn.
    const Case cases[] = {
        {AcGeVector2d(1, 0), 0.0},
        {AcGeVector2d(0, 2), kPi / 2},
        {AcGeVector2d(-3, 0), kPi},
        {AcGeVector2d(0, -1), 3 * kPi / 2},  // below the axis: not negative
        {AcGeVector2d(1, -1), 7 * kPi / 4},
        {AcGeVector2d(-1, 1), 3 * kPi / 4},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.v.angle(), c.want, 1e-12) << c.v.x << "," << c.v.y;
        EXPECT_GE(c.v.angle(), 0.0);
        EXPECT_LT(c.v.angle(), 2 * kPi);
    }
}

TEST(GeVector2d, RotateAndNormal) {
    AcGeVector2d v(2, 0);
    AcGeVector2d& r = v.rotateBy(kPi / 2);
    EXPECT_EQ(&r, &v);
    EXPECT_TRUE(v.isEqualTo(AcGeVector2d(0, 2), AcGeTol(1e-12, 1e-12)));
    EXPECT_NEAR(AcGeVector2d(3, 4).length(), 5.0, 1e-12);
    EXPECT_TRUE(AcGeVector2d(3, 4).normal().isEqualTo(AcGeVector2d(0.6, 0.8)));
    // The vectors are perpendicular: 3*(-4) + 4*3 = 0.
    EXPECT_DOUBLE_EQ(AcGeVector2d(3, 4).dotProduct(AcGeVector2d(-4, 3)), 0.0);
    // No direction to take: zero stays zero instead of turning into NaN.
    const AcGeVector2d z = AcGeVector2d(0, 0).normal();
    EXPECT_EQ(z.x, 0.0);
    EXPECT_EQ(z.y, 0.0);
}

TEST(GePoint2d, Arithmetic) {
    const AcGePoint2d a(1, 2), b(4, 6);
    EXPECT_TRUE((b - a).isEqualTo(AcGeVector2d(3, 4)));
    EXPECT_DOUBLE_EQ(a.distanceTo(b), 5.0);
    EXPECT_TRUE((a + AcGeVector2d(3, 4)).isEqualTo(b));
    EXPECT_TRUE((b - AcGeVector2d(3, 4)).isEqualTo(a));
    // The midpoint is built by adding one point as a vector and halving: (1+4)/2 = 2.5 and (2+6)/2
    // = 4.
    EXPECT_TRUE(((a + b.asVector()) / 2).isEqualTo(AcGePoint2d(2.5, 4)));
    EXPECT_TRUE(AcGePoint2d::kOrigin.isEqualTo(AcGePoint2d(0, 0)));
    AcGePoint2d c;
    c.set(7, 8);
    EXPECT_EQ(c[0], 7.0);
    EXPECT_EQ(c[1], 8.0);
    EXPECT_TRUE(AcGePoint2d(0, 0).isEqualTo(AcGePoint2d(0, 0.001), AcGeTol(0.01, 0.01)));
    EXPECT_FALSE(AcGePoint2d(0, 0).isEqualTo(AcGePoint2d(0, 0.001)));
}

TEST(GeVector3d, ProductsAndAngles) {
    const AcGeVector3d x = AcGeVector3d::kXAxis, y = AcGeVector3d::kYAxis, z = AcGeVector3d::kZAxis;
    // The axes form a right-handed frame, and swapping the operands flips the sign.
    EXPECT_TRUE(x.crossProduct(y).isEqualTo(z));
    EXPECT_TRUE(y.crossProduct(x).isEqualTo(-z));
    EXPECT_DOUBLE_EQ(AcGeVector3d(1, 2, 3).dotProduct(AcGeVector3d(4, -5, 6)), 12.0);
    EXPECT_DOUBLE_EQ(AcGeVector3d(1, 2, 2).lengthSqrd(), 9.0);
    EXPECT_DOUBLE_EQ(AcGeVector3d(1, 2, 2).length(), 3.0);

    struct Case {
        AcGeVector3d a, b;
        double unsignedAngle, aboutZ;
    };
    // The plain angle ignores direction and stays within 0 to pi, while the one about an axis runs
    // counter-clockwise through a full turn. For the tiny angle, the cosine is 1 - 5e-19, which
    // rounds to 1 in a double, so an arccosine would give 0 and miss the 1e-12 tolerance.
    const Case cases[] = {
        {x, y, kPi / 2, kPi / 2},
        {y, x, kPi / 2, 3 * kPi / 2},  // clockwise seen from +z: the long way round
        {x, -x, kPi, kPi},
        {x, x * 5, 0.0, 0.0},
        {x, AcGeVector3d(1, 1e-9, 0), 1e-9, 1e-9},  // atan2 keeps tiny angles exact
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.a.angleTo(c.b), c.unsignedAngle, 1e-12);
        EXPECT_NEAR(c.a.angleTo(c.b, z), c.aboutZ, 1e-12);
    }
}

TEST(GeVector3d, NormalizeAndDirectionTests) {
    AcGeVector3d v(0, 3, 4);
    AcGeVector3d& r = v.normalize();
    EXPECT_EQ(&r, &v);
    EXPECT_TRUE(v.isEqualTo(AcGeVector3d(0, 0.6, 0.8)));
    EXPECT_TRUE(v.isUnitLength());

    AcGeVector3d zero;
    EXPECT_TRUE(zero.isZeroLength());
    zero.normalize();
    EXPECT_TRUE(zero.isZeroLength());
    EXPECT_FALSE(std::isnan(zero.x) || std::isnan(zero.y) || std::isnan(zero.z));

    // Opposite directions count as parallel. The zero vector has no direction and is not parallel
    // to the vector tested with it.
    EXPECT_TRUE(AcGeVector3d(1, 2, 3).isParallelTo(AcGeVector3d(-2, -4, -6)));
    EXPECT_FALSE(AcGeVector3d(1, 2, 3).isParallelTo(AcGeVector3d(1, 2, 4)));
    EXPECT_FALSE(AcGeVector3d(1, 2, 3).isParallelTo(AcGeVector3d()));
    EXPECT_TRUE(AcGeVector3d(1, 1, 0).isPerpendicularTo(AcGeVector3d(-5, 5, 2)));

    // The samples cover two coordinate axes, an even diagonal and a vector with one small
    // component. Just a non-zero length and a right angle are required of perpVector(); which
    // perpendicular it picks and how long it is are left open.
    const AcGeVector3d samples[] = {AcGeVector3d::kXAxis, AcGeVector3d::kZAxis * 7,
                                    AcGeVector3d(1, 1, 1), AcGeVector3d(-3, 0.001, 2)};
    for (const AcGeVector3d& s : samples) {
        const AcGeVector3d p = s.perpVector();
        EXPECT_FALSE(p.isZeroLength());
        EXPECT_NEAR(p.dotProduct(s), 0.0, 1e-12);
    }
}

TEST(GeVector3d, RotateByAboutAnAxis) {
    AcGeVector3d v = AcGeVector3d::kXAxis;
    v.rotateBy(kPi / 2, AcGeVector3d::kZAxis);
    EXPECT_TRUE(v.isEqualTo(AcGeVector3d::kYAxis));
    // This turn starts from the result of the first: x went to y about z, and y now goes to z
    // about x.
    v.rotateBy(kPi / 2, AcGeVector3d::kXAxis);
    EXPECT_TRUE(v.isEqualTo(AcGeVector3d::kZAxis));
}

TEST(GePoint3d, ArithmeticAndIndexing) {
    const AcGePoint3d a(1, 2, 3), b(5, 6, 3);
    EXPECT_TRUE((b - a).isEqualTo(AcGeVector3d(4, 4, 0)));
    EXPECT_TRUE((a + AcGeVector3d(4, 4, 0)).isEqualTo(b));
    EXPECT_TRUE((b - AcGeVector3d(4, 4, 0)).isEqualTo(a));
    EXPECT_TRUE(((a + b.asVector()) / 2).isEqualTo(AcGePoint3d(3, 4, 3)));
    // The factor may stand on either side of a point. The sum is (0.5+2.5, 1+3, 1.5+1.5) =
    // (3,4,3).
    EXPECT_TRUE((0.5 * a + (b * 0.5).asVector()).isEqualTo(AcGePoint3d(3, 4, 3)));
    EXPECT_DOUBLE_EQ(a.distanceTo(b), std::sqrt(32.0));
    EXPECT_TRUE(a.convert2d().isEqualTo(AcGePoint2d(1, 2)));

    AcGePoint3d p;
    EXPECT_TRUE(p.isEqualTo(AcGePoint3d::kOrigin));
    p.set(9, 8, 7);
    // Indexing gives write access to x, y and z in that order.
    for (unsigned i = 0; i < 3; ++i) p[i] += 1;
    EXPECT_EQ(p.x, 10.0);
    EXPECT_EQ(p.y, 9.0);
    EXPECT_EQ(p.z, 8.0);
    EXPECT_TRUE(a == AcGePoint3d(1, 2, 3 + 1e-12));
    EXPECT_TRUE(a != AcGePoint3d(1, 2, 3.001));
}

TEST(GePoint3d, ToleranceIsAdjustable) {
    // The tolerance is shared by every comparison that names none, so leaving it changed would
    // affect later tests. The checks before the restore are EXPECTs on purpose of flow: they let
    // the test go on after a failure, where an ASSERT would return with 0.01 still set.
    const AcGeTol saved = AcGeContext::gTol;
    EXPECT_EQ(saved.equalPoint(), 1e-10);
    EXPECT_EQ(saved.equalVector(), 1e-10);
    AcGeContext::gTol.setEqualPoint(0.01);
    // The global value is read at the time of the comparison: a distance of 0.005 is equal now and
    // different again after the restore.
    EXPECT_TRUE(AcGePoint3d(0, 0, 0).isEqualTo(AcGePoint3d(0.005, 0, 0)));
    AcGeContext::gTol = saved;
    EXPECT_FALSE(AcGePoint3d(0, 0, 0).isEqualTo(AcGePoint3d(0.005, 0, 0)));
}

TEST(GeScale3d, Construction) {
    // A default scale is 1 on every axis, not 0, and a single number applies to all three.
    // Products are taken per axis.
    const AcGeScale3d d, u(2.0), n(1, 2, 3);
    EXPECT_TRUE(d.isEqualTo(AcGeScale3d(1, 1, 1)));
    EXPECT_TRUE(u.isEqualTo(AcGeScale3d(2, 2, 2)));
    EXPECT_EQ(n.sx, 1.0);
    EXPECT_EQ(n.sy, 2.0);
    EXPECT_EQ(n.sz, 3.0);
    EXPECT_EQ(n[2], 3.0);
    EXPECT_TRUE((n * u).isEqualTo(AcGeScale3d(2, 4, 6)));
}

}  // namespace
