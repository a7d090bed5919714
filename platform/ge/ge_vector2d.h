/*
 * Provides a planar vector whose operations either return a new value or change the object and
 * return a reference to it for chaining. Direction and equality tests share the equalVector
 * tolerance, taken from AcGeContext::gTol unless the caller passes another, so changing that
 * global changes the results of default calls and of the == and != operators.
 */
#pragma once
#include <cmath>

#include "platform/ge/ge_tol.h"

class AcGeVector2d {
public:
    double x = 0.0;
    double y = 0.0;

    // The zero vector: adding it to a vector leaves that vector unchanged.
    static const AcGeVector2d kIdentity;
    static const AcGeVector2d kXAxis;
    static const AcGeVector2d kYAxis;

    AcGeVector2d() = default;
    AcGeVector2d(double xx, double yy) : x(xx), y(yy) {}

    double length() const { return std::hypot(x, y); }
    double lengthSqrd() const { return x * x + y * y; }
    double dotProduct(const AcGeVector2d& v) const { return x * v.x + y * v.y; }
    // Angle from the X axis, counter-clockwise, in [0, 2*pi).
    double angle() const {
        double a = std::atan2(y, x);
        // atan2 gives negative angles below the X axis. For (0, -1) it returns -pi/2, which
        // becomes 3*pi/2 here; the zero vector gives 0.
        if (a < 0.0) a += 6.283185307179586476925;  // 2*pi
        return a;
    }
    bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const {
        return length() <= tol.equalVector();
    }
    // A zero-length vector has no direction: it stays zero rather than becoming NaN.
    AcGeVector2d normal(const AcGeTol& tol = AcGeContext::gTol) const {
        double len = length();
        if (len <= tol.equalVector()) return AcGeVector2d();
        return AcGeVector2d(x / len, y / len);
    }
    // A vector no longer than the tolerance is overwritten with exact zero, so its small
    // components are lost.
    AcGeVector2d& normalize(const AcGeTol& tol = AcGeContext::gTol) { return *this = normal(tol); }
    AcGeVector2d& rotateBy(double ang) {
        double c = std::cos(ang), s = std::sin(ang);
        // The new x is held back because the y line still needs the old one. With x = 1, y = 0 and
        // a quarter turn, nx is about 0 and y about 1.
        double nx = x * c - y * s;
        y = x * s + y * c;
        x = nx;
        return *this;
    }
    // A quarter turn counter-clockwise with the length kept: (1, 0) gives (0, 1).
    AcGeVector2d perpVector() const { return AcGeVector2d(-y, x); }
    AcGeVector2d& set(double xx, double yy) {
        x = xx;
        y = yy;
        return *this;
    }
    // Compares the distance between the two tips, not each component separately.
    bool isEqualTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const {
        return std::hypot(x - v.x, y - v.y) <= tol.equalVector();
    }

    double operator[](unsigned i) const { return i == 0 ? x : y; }
    double& operator[](unsigned i) { return i == 0 ? x : y; }
    AcGeVector2d operator-() const { return AcGeVector2d(-x, -y); }
    AcGeVector2d operator+(const AcGeVector2d& v) const { return AcGeVector2d(x + v.x, y + v.y); }
    AcGeVector2d operator-(const AcGeVector2d& v) const { return AcGeVector2d(x - v.x, y - v.y); }
    AcGeVector2d operator*(double s) const { return AcGeVector2d(x * s, y * s); }
    // Division by zero is not checked and yields infinities or NaN.
    AcGeVector2d operator/(double s) const { return AcGeVector2d(x / s, y / s); }
    AcGeVector2d& operator+=(const AcGeVector2d& v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    AcGeVector2d& operator-=(const AcGeVector2d& v) {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    AcGeVector2d& operator*=(double s) {
        x *= s;
        y *= s;
        return *this;
    }
    AcGeVector2d& operator/=(double s) {
        x /= s;
        y /= s;
        return *this;
    }
    // Tolerant equality is not transitive: a can equal b and b equal c while a differs from c, so
    // it does not suit hashing or exact lookup.
    bool operator==(const AcGeVector2d& v) const { return isEqualTo(v); }
    bool operator!=(const AcGeVector2d& v) const { return !isEqualTo(v); }
};

inline AcGeVector2d operator*(double s, const AcGeVector2d& v) { return v * s; }

inline const AcGeVector2d AcGeVector2d::kIdentity(0.0, 0.0);
inline const AcGeVector2d AcGeVector2d::kXAxis(1.0, 0.0);
inline const AcGeVector2d AcGeVector2d::kYAxis(0.0, 1.0);
