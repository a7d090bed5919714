/*
 * Holds three independent axis factors that default to 1, so a default-constructed scale changes
 * nothing. Products combine axis by axis, and both equality operators go through the tolerant
 * comparison.
 */
#pragma once
#include <cmath>

#include "platform/ge/ge_tol.h"

// Per-axis scale factors, as a block reference keeps them.
class AcGeScale3d {
public:
    double sx = 1.0;
    double sy = 1.0;
    double sz = 1.0;

    static const AcGeScale3d kIdentity;

    AcGeScale3d() = default;
    explicit AcGeScale3d(double s) : sx(s), sy(s), sz(s) {}
    AcGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}

    AcGeScale3d& set(double x, double y, double z) {
        sx = x;
        sy = y;
        sz = z;
        return *this;
    }
    // Each axis is tested on its own, so differences on separate axes do not add up. A NaN factor
    // compares unequal, even to itself.
    bool isEqualTo(const AcGeScale3d& s, const AcGeTol& tol = AcGeContext::gTol) const {
        return std::fabs(sx - s.sx) <= tol.equalVector() &&
               std::fabs(sy - s.sy) <= tol.equalVector() &&
               std::fabs(sz - s.sz) <= tol.equalVector();
    }
    // An index of 2 or more selects sz; there is no range check.
    double operator[](unsigned i) const { return i == 0 ? sx : (i == 1 ? sy : sz); }
    double& operator[](unsigned i) { return i == 0 ? sx : (i == 1 ? sy : sz); }
    AcGeScale3d operator*(const AcGeScale3d& s) const {
        return AcGeScale3d(sx * s.sx, sy * s.sy, sz * s.sz);
    }
    AcGeScale3d operator*(double f) const { return AcGeScale3d(sx * f, sy * f, sz * f); }
    bool operator==(const AcGeScale3d& s) const { return isEqualTo(s); }
    bool operator!=(const AcGeScale3d& s) const { return !isEqualTo(s); }
};

inline const AcGeScale3d AcGeScale3d::kIdentity(1.0, 1.0, 1.0);
