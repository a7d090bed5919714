/*
 * Defines a 2D location, kept apart from a displacement: subtracting two points gives a vector,
 * and adding or subtracting a vector moves a point. Both equality operators go through isEqualTo,
 * which compares the distance with the default point tolerance.
 */
#pragma once
#include <cmath>

#include "platform/ge/ge_tol.h"
#include "platform/ge/ge_vector2d.h"

class AcGePoint2d {
public:
    double x = 0.0;
    double y = 0.0;

    static const AcGePoint2d kOrigin;

    AcGePoint2d() = default;
    AcGePoint2d(double xx, double yy) : x(xx), y(yy) {}

    double distanceTo(const AcGePoint2d& p) const { return std::hypot(x - p.x, y - p.y); }
    bool isEqualTo(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const {
        // The limit is inclusive. Equality within a tolerance does not carry over: points at 0,
        // 0.8 and 1.6 tolerances are equal in neighbouring pairs, yet the first and last differ.
        return distanceTo(p) <= tol.equalPoint();
    }
    AcGePoint2d& set(double xx, double yy) {
        x = xx;
        y = yy;
        return *this;
    }
    AcGeVector2d asVector() const { return AcGeVector2d(x, y); }

    // Indices are not checked: anything but 0 means y.
    double operator[](unsigned i) const { return i == 0 ? x : y; }
    double& operator[](unsigned i) { return i == 0 ? x : y; }
    AcGePoint2d operator+(const AcGeVector2d& v) const { return AcGePoint2d(x + v.x, y + v.y); }
    AcGePoint2d operator-(const AcGeVector2d& v) const { return AcGePoint2d(x - v.x, y - v.y); }
    AcGeVector2d operator-(const AcGePoint2d& p) const { return AcGeVector2d(x - p.x, y - p.y); }
    AcGePoint2d& operator+=(const AcGeVector2d& v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    AcGePoint2d& operator-=(const AcGeVector2d& v) {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    // Scalar forms exist for affine sums such as midpoints: (a + b.asVector()) / 2.
    AcGePoint2d operator*(double s) const { return AcGePoint2d(x * s, y * s); }
    AcGePoint2d operator/(double s) const { return AcGePoint2d(x / s, y / s); }
    bool operator==(const AcGePoint2d& p) const { return isEqualTo(p); }
    bool operator!=(const AcGePoint2d& p) const { return !isEqualTo(p); }
};

inline AcGePoint2d operator*(double s, const AcGePoint2d& p) { return p * s; }

// Defined after the class because the type is incomplete inside it; inline lets each including
// source share one object.
inline const AcGePoint2d AcGePoint2d::kOrigin(0.0, 0.0);
