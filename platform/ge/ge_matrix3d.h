#pragma once
#include "platform/ge/ge_point3d.h"
#include "platform/ge/ge_tol.h"
#include "platform/ge/ge_vector3d.h"

// A 4x4 affine transform acting on column vectors: P' = M * P. The product M1 * M2 therefore
// applies M2 first. The linear part is entry[0..2][0..2], the translation entry[0..2][3].
class AcGeMatrix3d {
public:
    double entry[4][4];

    static const AcGeMatrix3d kIdentity;

    AcGeMatrix3d() { setToIdentity(); }

    AcGeMatrix3d& setToIdentity() {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) entry[r][c] = (r == c) ? 1.0 : 0.0;
        return *this;
    }

    double operator()(unsigned row, unsigned col) const { return entry[row][col]; }
    double& operator()(unsigned row, unsigned col) { return entry[row][col]; }

    AcGeMatrix3d operator*(const AcGeMatrix3d& m) const {
        return AcGeMatrix3d().setToProduct(*this, m);
    }
    AcGeMatrix3d& operator*=(const AcGeMatrix3d& m) { return postMultBy(m); }
    AcGeMatrix3d& preMultBy(const AcGeMatrix3d& left) {
        return setToProduct(left, *this);
    }  // left * this
    AcGeMatrix3d& postMultBy(const AcGeMatrix3d& right) {
        return setToProduct(*this, right);
    }  // this * right
    // Safe when either operand is *this.
    AcGeMatrix3d& setToProduct(const AcGeMatrix3d& m1, const AcGeMatrix3d& m2);

    // A singular matrix has no inverse: inverse() then yields the identity (so a caller that does
    // not check transforms nothing), the bool form reports false and leaves inv untouched.
    AcGeMatrix3d inverse() const;
    bool inverse(AcGeMatrix3d& inv, double tol) const;
    AcGeMatrix3d& invert();
    AcGeMatrix3d transpose() const;
    AcGeMatrix3d& transposeIt() { return *this = transpose(); }
    double det() const;
    bool isSingular(const AcGeTol& tol = AcGeContext::gTol) const;
    // Affine, with three mutually perpendicular axes of one common, non-zero length.
    bool isUniScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
    // The largest factor by which the transform stretches one of the coordinate axes.
    double scale() const;
    bool isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol = AcGeContext::gTol) const;
    bool operator==(const AcGeMatrix3d& m) const { return isEqualTo(m); }
    bool operator!=(const AcGeMatrix3d& m) const { return !isEqualTo(m); }

    AcGeVector3d translation() const { return AcGeVector3d(entry[0][3], entry[1][3], entry[2][3]); }
    static AcGeMatrix3d translation(const AcGeVector3d& vec) {
        return AcGeMatrix3d().setToTranslation(vec);
    }
    AcGeMatrix3d& setToTranslation(const AcGeVector3d& vec);
    AcGeMatrix3d& setTranslation(const AcGeVector3d& vec) {
        entry[0][3] = vec.x;
        entry[1][3] = vec.y;
        entry[2][3] = vec.z;
        return *this;
    }

    // P -> center + s * (P - center).
    static AcGeMatrix3d scaling(double s, const AcGePoint3d& center = AcGePoint3d::kOrigin) {
        return AcGeMatrix3d().setToScaling(s, center);
    }
    AcGeMatrix3d& setToScaling(double s, const AcGePoint3d& center = AcGePoint3d::kOrigin);

    // Right-handed (counter-clockwise seen from the tip of axis) rotation about the line through
    // center along axis. A zero axis gives the identity.
    static AcGeMatrix3d rotation(double angle, const AcGeVector3d& axis,
                                 const AcGePoint3d& center = AcGePoint3d::kOrigin) {
        return AcGeMatrix3d().setToRotation(angle, axis, center);
    }
    AcGeMatrix3d& setToRotation(double angle, const AcGeVector3d& axis,
                                const AcGePoint3d& center = AcGePoint3d::kOrigin);

    // Maps a point given by its coordinates in the 'from' frame to the point with the same
    // coordinates in the 'to' frame. Axes may be scaled: with from-axes k*X, k*Y, k*Z at M and
    // to-axes X, Y, Z at Q, P goes to Q + (P - M) / k. Degenerate from-axes give the identity.
    static AcGeMatrix3d alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                      const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                      const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                      const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis) {
        return AcGeMatrix3d().setToAlignCoordSys(fromOrigin, fromXAxis, fromYAxis, fromZAxis,
                                                 toOrigin, toXAxis, toYAxis, toZAxis);
    }
    AcGeMatrix3d& setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                     const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                     const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                     const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis);

    // The frame whose axes are the columns of the linear part and whose origin is the translation.
    AcGeMatrix3d& setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                 const AcGeVector3d& yAxis, const AcGeVector3d& zAxis);
    void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                        AcGeVector3d& zAxis) const;
};

AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p);
AcGeVector3d operator*(const AcGeMatrix3d& m, const AcGeVector3d& v);  // ignores translation

inline const AcGeMatrix3d AcGeMatrix3d::kIdentity;
