/*
 * Defines a 3D location that works with the vector type: differences of points are vectors, and
 * vectors move points. Distance and tolerant equality build on that subtraction, and convert2d
 * leads to the planar type.
 */
#pragma once
#include <cmath>

#include "platform/ge/ge_point2d.h"
#include "platform/ge/ge_tol.h"
#include "platform/ge/ge_vector3d.h"

// Only declared, because the matrix header includes this one and needs the complete point type;
// transformBy is therefore defined in a source file.
class AcGeMatrix3d;

class AcGePoint3d {
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    static const AcGePoint3d kOrigin;

    AcGePoint3d() = default;
    AcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

    double distanceTo(const AcGePoint3d& p) const { return (*this - p).length(); }
    bool isEqualTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const {
        return distanceTo(p) <= tol.equalPoint();
    }
    AcGePoint3d& set(double xx, double yy, double zz) {
        x = xx;
        y = yy;
        z = zz;
        return *this;
    }
    // The vector from the origin to this point. It lets points be summed: (2, 0, 0) plus (4, 0, 0)
    // as a vector is (6, 0, 0), and half of that is the midpoint (3, 0, 0).
    AcGeVector3d asVector() const { return AcGeVector3d(x, y, z); }
    // Drops z, which amounts to a projection along the Z axis.
    AcGePoint2d convert2d() const { return AcGePoint2d(x, y); }
    AcGePoint3d& transformBy(const AcGeMatrix3d& m);

    // Indices are not checked: 2 and anything above it mean z.
    double operator[](unsigned i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double& operator[](unsigned i) { return i == 0 ? x : (i == 1 ? y : z); }
    AcGePoint3d operator+(const AcGeVector3d& v) const {
        return AcGePoint3d(x + v.x, y + v.y, z + v.z);
    }
    AcGePoint3d operator-(const AcGeVector3d& v) const {
        return AcGePoint3d(x - v.x, y - v.y, z - v.z);
    }
    AcGeVector3d operator-(const AcGePoint3d& p) const {
        return AcGeVector3d(x - p.x, y - p.y, z - p.z);
    }
    AcGePoint3d& operator+=(const AcGeVector3d& v) {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    AcGePoint3d& operator-=(const AcGeVector3d& v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    // Scalar forms exist for affine sums such as midpoints: (a + b.asVector()) / 2.
    AcGePoint3d operator*(double s) const { return AcGePoint3d(x * s, y * s, z * s); }
    AcGePoint3d operator/(double s) const { return AcGePoint3d(x / s, y / s, z / s); }
    // Tolerant, so it is no basis for hashing or for exact comparison.
    bool operator==(const AcGePoint3d& p) const { return isEqualTo(p); }
    bool operator!=(const AcGePoint3d& p) const { return !isEqualTo(p); }
};

inline AcGePoint3d operator*(double s, const AcGePoint3d& p) { return p * s; }

inline const AcGePoint3d AcGePoint3d::kOrigin(0.0, 0.0, 0.0);
