/*
 * Checks how 4x4 transforms are composed, inverted, built from rotations, scalings and coordinate
 * frames, and applied to points and vectors. Matrices multiply column vectors, so the right factor
 * of a product acts first, and a default matrix is the identity. Points take the translation while
 * vectors take the linear part alone. Most expected values are worked out by hand, and the two
 * helpers compare coordinates or all matrix entries within a tolerance. Degenerate input is
 * expected to leave a defined result, often the identity, instead of unusable numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ge/ge_matrix3d.h"

namespace {

const double kPi = std::acos(-1.0);
const double kEps = 1e-9;

void expectPoint(const AcGePoint3d& got, const AcGePoint3d& want, double eps = kEps) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

// Covers the bottom row as well, so a projective remainder is caught too. With eps 0.0 the entries
// must be exactly 0 and 1.
void expectIdentity(const AcGeMatrix3d& m, double eps = kEps) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(m(r, c), r == c ? 1.0 : 0.0, eps) << r << "," << c;
}

TEST(GeMatrix3d, ProductAppliesRightOperandFirst) {
    const AcGeMatrix3d t = AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0));
    const AcGeMatrix3d r = AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis);
    const AcGePoint3d p(1, 0, 0);
    // The turn takes (1,0) to (0,1) and the move then gives (10,1). In the other order the move
    // gives (11,0) first, which turns to (0,11).
    expectPoint((t * r) * p, AcGePoint3d(10, 1, 0));  // rotate, then move
    expectPoint((r * t) * p, AcGePoint3d(0, 11, 0));  // move, then rotate

    AcGeMatrix3d pre = r;
    // The argument goes on the left here and on the right in postMultBy. Both overwrite their
    // object, so each starts from its own copy.
    pre.preMultBy(t);  // t * r
    AcGeMatrix3d post = t;
    post.postMultBy(r);  // t * r
    AcGeMatrix3d prod;
    prod.setToProduct(t, r);
    EXPECT_TRUE(pre.isEqualTo(t * r));
    EXPECT_TRUE(post.isEqualTo(t * r));
    EXPECT_TRUE(prod.isEqualTo(t * r));
    // The two orders must differ, otherwise the three comparisons above could not tell a swapped
    // product from a correct one.
    EXPECT_FALSE((r * t).isEqualTo(t * r));
}

TEST(GeMatrix3d, ProductWithItselfAsOperand) {
    // Writing the product into one of its operands must not read half-updated entries.
    const AcGeMatrix3d m = AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3)) *
                           AcGeMatrix3d::rotation(0.3, AcGeVector3d(1, 1, 0));
    // The reference is computed into a separate matrix before any call that uses one object as
    // both operand and target.
    const AcGeMatrix3d expected = m * m;
    AcGeMatrix3d a = m;
    a.setToProduct(a, a);
    EXPECT_TRUE(a.isEqualTo(expected));
    AcGeMatrix3d b = m;
    b.postMultBy(b);
    EXPECT_TRUE(b.isEqualTo(expected));
    AcGeMatrix3d c = m;
    c *= c;
    EXPECT_TRUE(c.isEqualTo(expected));
}

TEST(GeMatrix3d, InverseOfComposedTransformUndoesIt) {
    // Round trips lose what the forward mapping rounds away: an ulp of the image divided by the
    // scale, so the tolerance is given per case.
    struct Case {
        const char* name;
        AcGeMatrix3d m;
        double eps;
    };
    // For the tiny scale, the image lies near 4.2e6, where neighbouring doubles are about 9.3e-10
    // apart. Divided by 1e-4 this becomes about 9.3e-6 on the way back, which fits within 1e-4 but
    // not within the 1e-8 of the ordinary cases.
    const Case cases[] = {
        {"translate-rotate-scale",
         AcGeMatrix3d::translation(AcGeVector3d(-40, 7, 3)) *
             AcGeMatrix3d::rotation(0.7, AcGeVector3d(0, 0, 1), AcGePoint3d(5, 5, 0)) *
             AcGeMatrix3d::scaling(2.5, AcGePoint3d(1, 2, 3)),
         1e-8},
        // A 1:10000 sheet of a drawing whose coordinates are in the millions: tiny linear part,
        // huge translation. Its determinant is 1e-12: a test on that would call it singular.
        {"tiny scale, huge offset",
         AcGeMatrix3d::translation(AcGeVector3d(3.5e6, 4.2e6, 0)) * AcGeMatrix3d::scaling(1e-4),
         1e-4},
        {"huge scale", AcGeMatrix3d::scaling(1e5, AcGePoint3d(2e5, 3e5, 0)), 1e-6},
        {"skew rotation axis",
         AcGeMatrix3d::rotation(2.0, AcGeVector3d(1, -2, 0.5), AcGePoint3d(3, 4, 5)), 1e-8},
    };
    // The origin shows the translation alone, while the last point adds coordinates in the
    // millions to every transform.
    const AcGePoint3d pts[] = {AcGePoint3d(0, 0, 0), AcGePoint3d(12.5, -3, 7),
                               AcGePoint3d(3.5e6, 4.2e6, 10)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AcGeMatrix3d inv;
        // The checks below read inv, so a failure ends the whole test, including the cases still
        // to come.
        ASSERT_TRUE(c.m.inverse(inv, 1e-10));
        EXPECT_FALSE(c.m.isSingular());
        EXPECT_TRUE(c.m.inverse().isEqualTo(inv));
        expectIdentity(inv * c.m, 1e-8);
        for (const AcGePoint3d& p : pts) {
            expectPoint(inv * (c.m * p), p, c.eps);
        }
        // invert() overwrites its object, so it gets a copy and must agree with the form that
        // writes to an output.
        AcGeMatrix3d inPlace = c.m;
        inPlace.invert();
        EXPECT_TRUE(inPlace.isEqualTo(inv));
    }
}

TEST(GeMatrix3d, InverseOfProjectiveMatrix) {
    // Starting from the identity, two entries are enough to couple x with the fourth coordinate.
    AcGeMatrix3d m;
    m(3, 0) = 0.5;  // not affine: exercises the full 4x4 elimination
    m(0, 3) = 1.0;  // det = 1 - 0.5
    AcGeMatrix3d inv;
    ASSERT_TRUE(m.inverse(inv, 1e-10));
    // The coupled block ((1,1),(0.5,1)) has determinant 0.5 and inverse ((2,-2),(-1,2)).
    // Multiplying from both sides checks rows and columns alike.
    expectIdentity(inv * m);
    expectIdentity(m * inv);
}

TEST(GeMatrix3d, SingularMatrixIsReportedNotInverted) {
    struct Case {
        const char* name;
        AcGeMatrix3d m;
    };
    AcGeMatrix3d flat;  // projects onto the xy plane
    flat(2, 2) = 0.0;
    AcGeMatrix3d dependent;  // y column equals x column
    dependent(0, 1) = 1.0;
    dependent(1, 1) = 0.0;
    const Case cases[] = {
        {"zero scaling", AcGeMatrix3d::scaling(0.0, AcGePoint3d(5, 5, 5))},
        {"flattening", flat},
        {"dependent columns", dependent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.m.isSingular());
        EXPECT_NEAR(c.m.det(), 0.0, 1e-12);
        // The output starts as a distinctive translation, so an untouched result can be told apart
        // from one reset to the identity.
        AcGeMatrix3d inv = AcGeMatrix3d::translation(AcGeVector3d(9, 9, 9));
        const AcGeMatrix3d before = inv;
        EXPECT_FALSE(c.m.inverse(inv, 1e-10));
        EXPECT_TRUE(inv.isEqualTo(before)) << "a failed inverse must leave the output alone";
        // The form without an output gives an exact identity for a singular matrix, and so does
        // invert(). A caller who must notice the failure has to use the bool result above or
        // isSingular().
        expectIdentity(c.m.inverse(), 0.0);
        AcGeMatrix3d inPlace = c.m;
        inPlace.invert();
        expectIdentity(inPlace, 0.0);
    }
}

TEST(GeMatrix3d, ScalingAboutAPoint) {
    struct Case {
        double s;
        AcGePoint3d center, p, want;
    };
    // The expected point is center + s * (p - center). For factor 0.5 about (100,200,4), the
    // origin goes to (100-50, 200-100, 4-2) = (50,100,2); factor -1 about x = 1 takes x = 3 to 1-2
    // = -1.
    const Case cases[] = {
        {2.0, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 3), AcGePoint3d(2, 4, 6)},
        {2.0, AcGePoint3d(10, 10, 0), AcGePoint3d(11, 12, 0), AcGePoint3d(12, 14, 0)},
        {2.0, AcGePoint3d(10, 10, 0), AcGePoint3d(10, 10, 0),
         AcGePoint3d(10, 10, 0)},  // center fixed
        {0.5, AcGePoint3d(100, 200, 4), AcGePoint3d(0, 0, 0), AcGePoint3d(50, 100, 2)},
        {-1.0, AcGePoint3d(1, 1, 1), AcGePoint3d(3, 1, 1), AcGePoint3d(-1, 1, 1)},
    };
    for (const Case& c : cases) {
        const AcGeMatrix3d m = AcGeMatrix3d::scaling(c.s, c.center);
        expectPoint(m * c.p, c.want);
        // scale() gives a magnitude, so the mirroring factor -1 reports 1 and the sign cannot be
        // recovered from it.
        EXPECT_NEAR(m.scale(), std::fabs(c.s), kEps);
        AcGeMatrix3d viaSet = AcGeMatrix3d::translation(AcGeVector3d(7, 7, 7));
        viaSet.setToScaling(c.s, c.center);  // replaces, does not compose
        EXPECT_TRUE(viaSet.isEqualTo(m));
    }
    // Vectors ignore the center: only the factor applies.
    const AcGeVector3d v =
        AcGeMatrix3d::scaling(3.0, AcGePoint3d(50, 50, 50)) * AcGeVector3d(1, 0, 2);
    EXPECT_TRUE(v.isEqualTo(AcGeVector3d(3, 0, 6)));
}

TEST(GeMatrix3d, QuarterTurnAboutZAroundAPoint) {
    const AcGePoint3d center(10, 5, 0);
    const AcGeMatrix3d m = AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis, center);
    struct Case {
        AcGePoint3d p, want;
    };
    // An offset (dx,dy) from the center becomes (-dy,dx). The origin has offset (-10,-5), which
    // turns to (5,-10) and lands at (15,-5).
    const Case cases[] = {
        {AcGePoint3d(10, 5, 0), AcGePoint3d(10, 5, 0)},  // the center stays
        {AcGePoint3d(11, 5, 0), AcGePoint3d(10, 6, 0)},  // counter-clockwise
        {AcGePoint3d(10, 6, 0), AcGePoint3d(9, 5, 0)},
        {AcGePoint3d(12, 5, 7), AcGePoint3d(10, 7, 7)},  // z is kept
        {AcGePoint3d(0, 0, 0), AcGePoint3d(15, -5, 0)},
    };
    for (const Case& c : cases) expectPoint(m * c.p, c.want);

    const AcGeVector3d v = m * AcGeVector3d::kXAxis;
    // Cosine of the rounded quarter turn is not exactly zero, so the comparison needs a tolerance.
    // The one given is tighter than the default.
    EXPECT_TRUE(v.isEqualTo(AcGeVector3d::kYAxis, AcGeTol(1e-12, 1e-12)));
    EXPECT_TRUE(m.isUniScaledOrtho());
    EXPECT_NEAR(m.det(), 1.0, kEps);
    // A negative axis turns the other way.
    expectPoint(
        AcGeMatrix3d::rotation(kPi / 2, -AcGeVector3d::kZAxis, center) * AcGePoint3d(11, 5, 0),
        AcGePoint3d(10, 4, 0));
    // A zero axis has no rotation to offer.
    expectIdentity(AcGeMatrix3d::rotation(1.0, AcGeVector3d(0, 0, 0), center), 0.0);
}

TEST(GeMatrix3d, AlignCoordSysWithScaledFromAxes) {
    // 'from' axes are half-units at M = (50,25); 'to' axes are units at Q = (100,100).
    const AcGePoint3d from(50, 25, 0), to(100, 100, 0);
    const double k = 0.5;
    // The source frame comes first and the target frame second. A point keeps its coordinates as
    // counted along the axes, so axis length sets the scale.
    const AcGeMatrix3d m = AcGeMatrix3d::alignCoordSys(
        from, AcGeVector3d::kXAxis * k, AcGeVector3d::kYAxis * k, AcGeVector3d::kZAxis * k, to,
        AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
    struct Case {
        AcGePoint3d p, want;
    };
    // For (45,30,1) the offset from M is (-5,5,1). Divided by 0.5 it is (-10,10,2), and added to Q
    // it gives (90,110,2).
    const Case cases[] = {
        {AcGePoint3d(60, 25, 0), AcGePoint3d(120, 100, 0)},
        {AcGePoint3d(50, 25, 0), AcGePoint3d(100, 100, 0)},  // origin to origin
        {AcGePoint3d(45, 30, 1), AcGePoint3d(90, 110, 2)},
    };
    for (const Case& c : cases) {
        // Q + (P - M) / k, as stated.
        expectPoint(to + (c.p - from) / k, c.want);
        expectPoint(m * c.p, c.want);
    }
    // A source axis of length 0.5 maps onto one of length 1, hence the factor 2.
    EXPECT_NEAR(m.scale(), 2.0, kEps);

    AcGeMatrix3d back;
    // Swapping the two frames must give the inverse mapping.
    back.setToAlignCoordSys(to, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                            from, AcGeVector3d::kXAxis * k, AcGeVector3d::kYAxis * k,
                            AcGeVector3d::kZAxis * k);
    expectIdentity(back * m);
}

TEST(GeMatrix3d, AlignCoordSysRotatedTarget) {
    // The 'to' frame turned a quarter: its x axis is world y.
    const AcGeMatrix3d m = AcGeMatrix3d::alignCoordSys(
        AcGePoint3d(0, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
        AcGePoint3d(5, 5, 0), AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
    // Two units along the source x axis become two along world y: (5,5+2). Three along source y
    // run along negative world x: (5-3,5).
    expectPoint(m * AcGePoint3d(2, 0, 0), AcGePoint3d(5, 7, 0));
    expectPoint(m * AcGePoint3d(0, 3, 0), AcGePoint3d(2, 5, 0));
}

TEST(GeMatrix3d, AlignCoordSysWithDegenerateFromAxesIsIdentity) {
    // The same x axis is passed twice, so the source frame spans just a plane and has no inverse.
    // The result is the plain identity; not even the target origin is applied.
    const AcGeMatrix3d m = AcGeMatrix3d::alignCoordSys(
        AcGePoint3d(1, 2, 3), AcGeVector3d::kXAxis, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis,
        AcGePoint3d(100, 100, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
    expectIdentity(m, 0.0);
}

TEST(GeMatrix3d, CoordSystemRoundTrip) {
    const AcGePoint3d o(1, 2, 3);
    const AcGeVector3d x(0, 2, 0), y(-3, 0, 0), z(0, 0, 4);
    AcGeMatrix3d m;
    // The axes become the first three columns and the origin the fourth. They need not be unit
    // vectors, and their lengths must survive the round trip.
    m.setCoordSystem(o, x, y, z);
    AcGePoint3d o2;
    AcGeVector3d x2, y2, z2;
    m.getCoordSystem(o2, x2, y2, z2);
    EXPECT_TRUE(o2.isEqualTo(o));
    EXPECT_TRUE(x2.isEqualTo(x));
    EXPECT_TRUE(y2.isEqualTo(y));
    EXPECT_TRUE(z2.isEqualTo(z));
    EXPECT_TRUE(m.translation().isEqualTo(o.asVector()));
    // The image is o + x + y + z = (1-3, 2+2, 3+4). The determinant is the product of the
    // perpendicular lengths 2, 3 and 4, positive because the frame is right-handed.
    expectPoint(m * AcGePoint3d(1, 1, 1), AcGePoint3d(-2, 4, 7));
    EXPECT_NEAR(m.det(), 24.0, kEps);
    EXPECT_NEAR(m.scale(), 4.0, kEps);  // the largest axis factor
}

TEST(GeMatrix3d, UniScaledOrtho) {
    AcGeMatrix3d shear;
    shear(0, 1) = 0.5;
    AcGeMatrix3d nonUniform;
    nonUniform.setCoordSystem(AcGePoint3d::kOrigin, AcGeVector3d(2, 0, 0), AcGeVector3d(0, 3, 0),
                              AcGeVector3d(0, 0, 2));
    // Flipping one axis keeps the axes perpendicular and equally long, so a mirror counts as
    // uniform. Handedness has to be tested through the sign of det().
    AcGeMatrix3d mirror;
    mirror(0, 0) = -1.0;
    AcGeMatrix3d projective;
    projective(3, 1) = 0.25;
    struct Case {
        const char* name;
        AcGeMatrix3d m;
        bool want;
    };
    // Neither position nor factor matters by itself: 1e-3 and 1000 both pass. A zero scale has
    // axes of equal length but no directions, so it is refused, as is any case with a changed
    // bottom row.
    const Case cases[] = {
        {"identity", AcGeMatrix3d::kIdentity, true},
        {"rotated and scaled, moved far",
         AcGeMatrix3d::translation(AcGeVector3d(4e6, 3e6, 0)) *
             AcGeMatrix3d::rotation(0.4, AcGeVector3d(1, 2, 3)) * AcGeMatrix3d::scaling(1000.0),
         true},
        {"small scale", AcGeMatrix3d::scaling(1e-3), true},
        {"mirror", mirror, true},
        {"shear", shear, false},
        {"non-uniform", nonUniform, false},
        {"zero scale", AcGeMatrix3d::scaling(0.0), false},
        {"projective", projective, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.m.isUniScaledOrtho(), c.want) << c.name;
}

TEST(GeMatrix3d, TransformByChangesAndReturnsTheObject) {
    const AcGeMatrix3d m = AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0));
    AcGePoint3d p(0, 0, 0);
    // Both calls must act on p itself, so the two unit moves add up to 2. The address check rules
    // out a returned copy.
    AcGePoint3d& r = p.transformBy(m).transformBy(m);
    EXPECT_EQ(&r, &p);
    expectPoint(p, AcGePoint3d(2, 0, 0));
    AcGeVector3d v(0, 1, 0);
    v.transformBy(m);  // a translation does not move a vector
    EXPECT_TRUE(v.isEqualTo(AcGeVector3d(0, 1, 0)));
}

TEST(GeMatrix3d, EqualityUsesTolerance) {
    // Both start as the identity, so the one entry changed in b is the whole difference. The
    // operators follow the default tolerance: 1e-12 is equal, 1e-6 is not until a wider tolerance
    // is passed.
    AcGeMatrix3d a, b;
    b(0, 3) = 1e-12;
    EXPECT_TRUE(a.isEqualTo(b));
    EXPECT_TRUE(a == b);
    b(0, 3) = 1e-6;
    EXPECT_FALSE(a.isEqualTo(b));
    EXPECT_TRUE(a.isEqualTo(b, AcGeTol(1e-5, 1e-5)));
    EXPECT_TRUE(a != b);
}

}  // namespace
