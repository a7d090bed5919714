/*
 * Provides a spatial vector with products, angles, direction tests and arithmetic. The direction
 * tests first reduce both vectors to unit length through normal(), so their tolerance bounds an
 * angle measure rather than depending on the input lengths. Calls without a tolerance read
 * AcGeContext::gTol at that moment, as do == and !=. Rotation and matrix transformation are only
 * declared here, which keeps this header independent of the matrix header.
 */
#pragma once
#include <cmath>

#include "platform/ge/ge_tol.h"
#include "platform/ge/ge_vector2d.h"

// A declaration is enough because the matrix appears here only as a reference parameter.
class AcGeMatrix3d;

class AcGeVector3d {
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    static const AcGeVector3d kIdentity;  // the zero vector, as the host names it
    static const AcGeVector3d kXAxis;
    static const AcGeVector3d kYAxis;
    static const AcGeVector3d kZAxis;

    AcGeVector3d() = default;
    AcGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

    double lengthSqrd() const { return x * x + y * y + z * z; }
    double length() const { return std::sqrt(lengthSqrd()); }
    double dotProduct(const AcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
    // Right-handed and order-dependent: X cross Y gives (0, 0, 1), while Y cross X gives (0, 0,
    // -1). Parallel vectors give zero.
    AcGeVector3d crossProduct(const AcGeVector3d& v) const {
        return AcGeVector3d(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }
    // Unsigned angle between the two directions, in [0, pi]; atan2 stays accurate near 0 and pi.
    double angleTo(const AcGeVector3d& v) const {
        // The cross length is the product of both lengths times the sine, and the dot product is
        // the same product times the cosine. The common factor cancels in atan2, so neither vector
        // needs to be unit length. If either is zero the result is 0.
        return std::atan2(crossProduct(v).length(), dotProduct(v));
    }
    // Signed angle in [0, 2*pi), counter-clockwise when seen from the tip of reference.
    double angleTo(const AcGeVector3d& v, const AcGeVector3d& reference) const {
        AcGeVector3d c = crossProduct(v);
        double a = std::atan2(c.length(), dotProduct(v));
        // A cross product pointing away from reference means the turn is clockwise as seen from
        // its tip. From X to Y with reference -Z, a is pi/2 and the dot product is -1, giving
        // 3*pi/2. Only the sign matters, so reference need not be unit length; when the dot
        // product is 0, the unsigned angle stays.
        if (c.dotProduct(reference) < 0.0) a = 6.283185307179586476925 - a;
        return a;
    }
    bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const {
        return length() <= tol.equalVector();
    }
    bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const {
        return std::fabs(length() - 1.0) <= tol.equalVector();
    }
    // Opposite directions count as parallel, because only the length of the cross product is
    // tested. With unit vectors that length is the sine of the angle between them.
    bool isParallelTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const {
        AcGeVector3d a = normal(tol), b = v.normal(tol);
        // normal() returns zero for a vector within tolerance. Without this check its zero cross
        // product would make it parallel to everything.
        if (a.isZeroLength(tol) || b.isZeroLength(tol)) return false;
        return a.crossProduct(b).length() <= tol.equalVector();
    }
    bool isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const {
        AcGeVector3d a = normal(tol), b = v.normal(tol);
        // A zero vector would otherwise give a zero dot product and pass as perpendicular to
        // everything.
        if (a.isZeroLength(tol) || b.isZeroLength(tol)) return false;
        // For unit vectors the dot product is the cosine of the angle, so the tolerance limits the
        // deviation from a right angle whatever the original lengths.
        return std::fabs(a.dotProduct(b)) <= tol.equalVector();
    }
    // A zero-length vector has no direction: it stays zero rather than becoming NaN.
    AcGeVector3d normal(const AcGeTol& tol = AcGeContext::gTol) const {
        double len = length();
        if (len <= tol.equalVector()) return AcGeVector3d();
        return AcGeVector3d(x / len, y / len, z / len);
    }
    AcGeVector3d& normalize(const AcGeTol& tol = AcGeContext::gTol) { return *this = normal(tol); }
    // Some vector perpendicular to this one (zero for the zero vector).
    AcGeVector3d perpVector() const {
        // Cross with the axis least aligned with this vector, for a well-conditioned result.
        double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
        // Ties go to X first, then Y. For (0, 0, 5) ax and ay are both 0, so X is chosen and the
        // cross product is (0, 5, 0).
        const AcGeVector3d& axis = (ax <= ay && ax <= az) ? kXAxis : (ay <= az ? kYAxis : kZAxis);
        // The result is not normalised; its length depends on this vector's length, so callers
        // needing a unit vector must normalise it.
        return crossProduct(axis);
    }
    AcGeVector3d& rotateBy(double ang, const AcGeVector3d& axis);  // right-handed about axis
    AcGeVector3d& transformBy(const AcGeMatrix3d& m);              // ignores translation
    AcGeVector3d& set(double xx, double yy, double zz) {
        x = xx;
        y = yy;
        z = zz;
        return *this;
    }
    // Drops z without any projection along a view direction or rescaling.
    AcGeVector2d convert2d() const { return AcGeVector2d(x, y); }
    bool isEqualTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const {
        return (*this - v).length() <= tol.equalVector();
    }

    // Any index above 1 selects z, so an out-of-range index is not detected.
    double operator[](unsigned i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double& operator[](unsigned i) { return i == 0 ? x : (i == 1 ? y : z); }
    AcGeVector3d operator-() const { return AcGeVector3d(-x, -y, -z); }
    AcGeVector3d operator+(const AcGeVector3d& v) const {
        return AcGeVector3d(x + v.x, y + v.y, z + v.z);
    }
    AcGeVector3d operator-(const AcGeVector3d& v) const {
        return AcGeVector3d(x - v.x, y - v.y, z - v.z);
    }
    AcGeVector3d operator*(double s) const { return AcGeVector3d(x * s, y * s, z * s); }
    AcGeVector3d operator/(double s) const { return AcGeVector3d(x / s, y / s, z / s); }
    AcGeVector3d& operator+=(const AcGeVector3d& v) {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    AcGeVector3d& operator-=(const AcGeVector3d& v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    AcGeVector3d& operator*=(double s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    AcGeVector3d& operator/=(double s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // Uses the global tolerance, so vectors with slightly different components can compare equal.
    bool operator==(const AcGeVector3d& v) const { return isEqualTo(v); }
    bool operator!=(const AcGeVector3d& v) const { return !isEqualTo(v); }
};

// Lets the scalar stand on the left; the member operator covers the other order.
inline AcGeVector3d operator*(double s, const AcGeVector3d& v) { return v * s; }

// Defined after the class because its type must be complete; inline lets several source files
// include the header without duplicate definitions.
inline const AcGeVector3d AcGeVector3d::kIdentity(0.0, 0.0, 0.0);
inline const AcGeVector3d AcGeVector3d::kXAxis(1.0, 0.0, 0.0);
inline const AcGeVector3d AcGeVector3d::kYAxis(0.0, 1.0, 0.0);
inline const AcGeVector3d AcGeVector3d::kZAxis(0.0, 0.0, 1.0);
