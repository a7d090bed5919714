/*
 * Builds, multiplies, inverts and classifies 4x4 transforms and applies them to points and
 * vectors. Inversion is the core: inverse, invert, isSingular and the frame alignment all end in
 * invertScaled, which reports singularity through its return value. The setTo methods overwrite
 * the whole matrix, most of them starting from the identity, and return *this so that the static
 * factories in the header can chain on a temporary.
 */
#include "platform/ge/ge_matrix3d.h"

#include <cmath>
#include <utility>

namespace {

// Length of the image of unit axis c. The bottom row is left out, so the result describes the
// linear part only.
double columnLength(const AcGeMatrix3d& m, int c) {
    return std::sqrt(m.entry[0][c] * m.entry[0][c] + m.entry[1][c] * m.entry[1][c] +
                     m.entry[2][c] * m.entry[2][c]);
}

// Inverts the leading n x n block of m into out. Columns are first scaled to a largest entry
// of one, so that the pivot test does not depend on units: a sheet at 1:10000 still inverts.
bool invertScaled(const double m[4][4], int n, double tol, double out[4][4]) {
    // Only the leading n rows and columns of these arrays are filled and used; the scales are kept
    // to undo the column scaling at the end.
    double colScale[4];
    double a[4][4];
    for (int c = 0; c < n; ++c) {
        double mx = 0.0;
        for (int r = 0; r < n; ++r) mx = std::fmax(mx, std::fabs(m[r][c]));
        // A zero column means no inverse exists, and dividing by an infinite entry would spoil the
        // elimination.
        if (!(mx > 0.0) || !std::isfinite(mx)) return false;
        colScale[c] = mx;
        for (int r = 0; r < n; ++r) a[r][c] = m[r][c] / mx;
    }
    // b starts as the identity and receives each row operation done on a, so it holds the inverse
    // of the scaled matrix once a has become the identity.
    double b[4][4];
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) b[r][c] = (r == c) ? 1.0 : 0.0;

    // Gauss-Jordan elimination with partial pivoting.
    for (int c = 0; c < n; ++c) {
        int piv = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[piv][c])) piv = r;
        // The pivot is measured after scaling, so tol is relative: a uniform scale of 1e-4 becomes
        // columns with a largest entry of 1 and passes. The negated form also rejects a NaN pivot.
        if (!(std::fabs(a[piv][c]) > tol)) return false;
        if (piv != c) {
            std::swap(a[piv], a[c]);
            std::swap(b[piv], b[c]);
        }
        // Copied first, because the loop turns a[c][c] itself into 1 on the way.
        const double p = a[c][c];
        for (int k = 0; k < n; ++k) {
            a[c][k] /= p;
            b[c][k] /= p;
        }
        for (int r = 0; r < n; ++r) {
            if (r == c) continue;
            // Copied for the same reason: the inner loop clears a[r][c] when k reaches c.
            const double f = a[r][c];
            if (f == 0.0) continue;
            for (int k = 0; k < n; ++k) {
                a[r][k] -= f * a[c][k];
                b[r][k] -= f * b[c][k];
            }
        }
    }
    // inverse(M) = diag(1/colScale) * inverse(M * diag(1/colScale)).
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) out[r][c] = b[r][c] / colScale[r];
    return true;
}

}  // namespace

AcGeMatrix3d& AcGeMatrix3d::setToProduct(const AcGeMatrix3d& m1, const AcGeMatrix3d& m2) {
    // The product is collected apart from entry, since writing in place would destroy factors
    // still to be read when m1 or m2 is *this, as in preMultBy and postMultBy.
    double r[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k) s += m1.entry[i][k] * m2.entry[k][j];
            r[i][j] = s;
        }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) entry[i][j] = r[i][j];
    return *this;
}

// inv is written only once the inversion has succeeded and entry is no longer read, so it may be
// this same matrix. The affine test is exact: a bottom row that is off by a rounding error takes
// the full 4x4 path.
bool AcGeMatrix3d::inverse(AcGeMatrix3d& inv, double tol) const {
    const bool affine =
        entry[3][0] == 0.0 && entry[3][1] == 0.0 && entry[3][2] == 0.0 && entry[3][3] == 1.0;
    if (!affine) {
        double out[4][4];
        if (!invertScaled(entry, 4, tol, out)) return false;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) inv.entry[r][c] = out[r][c];
        return true;
    }
    // An affine matrix inverts through its linear part alone, so the size of the translation
    // (drawing coordinates in the millions) never decides whether it is singular.
    double out[4][4];
    if (!invertScaled(entry, 3, tol, out)) return false;
    AcGeMatrix3d r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.entry[i][j] = out[i][j];
    // From P' = L * P + T follows P = inverse(L) * P' - inverse(L) * T. With a scale of 2 and a
    // translation of 10, the inverse has scale 0.5 and translation -5.
    for (int i = 0; i < 3; ++i)
        r.entry[i][3] =
            -(out[i][0] * entry[0][3] + out[i][1] * entry[1][3] + out[i][2] * entry[2][3]);
    inv = r;
    return true;
}

AcGeMatrix3d AcGeMatrix3d::inverse() const {
    AcGeMatrix3d inv;
    if (!inverse(inv, AcGeContext::gTol.equalVector())) inv.setToIdentity();
    return inv;
}

// A singular matrix becomes the identity here without any signal; use the bool form of inverse
// when that matters.
AcGeMatrix3d& AcGeMatrix3d::invert() { return *this = inverse(); }

AcGeMatrix3d AcGeMatrix3d::transpose() const {
    AcGeMatrix3d t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t.entry[r][c] = entry[c][r];
    return t;
}

// Reduces a copy to upper triangular form and multiplies the pivots. Unlike inverse, it compares
// pivots with exact zero, so a matrix that isSingular reports as singular can still have a small
// non-zero determinant.
double AcGeMatrix3d::det() const {
    double a[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) a[r][c] = entry[r][c];
    double d = 1.0;
    for (int c = 0; c < 4; ++c) {
        int piv = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[piv][c])) piv = r;
        if (a[piv][c] == 0.0) return 0.0;
        if (piv != c) {
            std::swap(a[piv], a[c]);
            // Each exchange of two rows flips the sign of the determinant.
            d = -d;
        }
        d *= a[c][c];
        for (int r = c + 1; r < 4; ++r) {
            double f = a[r][c] / a[c][c];
            for (int k = c; k < 4; ++k) a[r][k] -= f * a[c][k];
        }
    }
    return d;
}

// Runs the whole inversion and drops the result, so a caller that needs the inverse anyway should
// call the bool form once instead.
bool AcGeMatrix3d::isSingular(const AcGeTol& tol) const {
    AcGeMatrix3d inv;
    return !inverse(inv, tol.equalVector());
}

// Handedness is not tested, so a mirrored frame passes too.
bool AcGeMatrix3d::isUniScaledOrtho(const AcGeTol& tol) const {
    const double t = tol.equalVector();
    if (std::fabs(entry[3][0]) > t || std::fabs(entry[3][1]) > t || std::fabs(entry[3][2]) > t ||
        std::fabs(entry[3][3] - 1.0) > t)
        return false;
    const double len = columnLength(*this, 0);
    // This limit is absolute, unlike the ones below: a uniform scale at or under the tolerance is
    // refused.
    if (!(len > t)) return false;
    // Lengths and dot products are compared relative to the common scale.
    for (int c = 1; c < 3; ++c)
        if (std::fabs(columnLength(*this, c) - len) > t * len) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) {
            // A dot product of two axes grows with the square of their length, hence the limit of
            // t * len * len.
            double dot =
                entry[0][i] * entry[0][j] + entry[1][i] * entry[1][j] + entry[2][i] * entry[2][j];
            if (std::fabs(dot) > t * len * len) return false;
        }
    return true;
}

// Scales of 2, 3 and 5 along the axes give 5. Mirroring is lost: a factor of -2 gives 2.
double AcGeMatrix3d::scale() const {
    return std::fmax(columnLength(*this, 0),
                     std::fmax(columnLength(*this, 1), columnLength(*this, 2)));
}

// Compares entry by entry with one absolute tolerance, for the translation as well as the linear
// part. A NaN entry makes the matrices unequal.
bool AcGeMatrix3d::isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol) const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(std::fabs(entry[r][c] - m.entry[r][c]) <= tol.equalVector())) return false;
    return true;
}

AcGeMatrix3d& AcGeMatrix3d::setToTranslation(const AcGeVector3d& vec) {
    // Needed because setTranslation writes only the last column and would keep an old linear part.
    setToIdentity();
    return setTranslation(vec);
}

AcGeMatrix3d& AcGeMatrix3d::setToScaling(double s, const AcGePoint3d& center) {
    setToIdentity();
    for (int i = 0; i < 3; ++i) {
        entry[i][i] = s;
        // Keeps the center fixed: with s = 2 and a center at 10 the translation is -10, and 10
        // maps to 2 * 10 - 10 = 10.
        entry[i][3] = (1.0 - s) * center[i];
    }
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToRotation(double angle, const AcGeVector3d& axis,
                                          const AcGePoint3d& center) {
    setToIdentity();
    const double len = axis.length();
    if (!(len > 0.0)) return *this;
    // The formulas below hold only for a unit axis, so the caller may pass one of any non-zero
    // length.
    const double ux = axis.x / len, uy = axis.y / len, uz = axis.z / len;
    const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
    // Axis-angle rotation matrix, angle in radians. A quarter turn about Z has c = 0, s = 1, t =
    // 1, so entry[0][1] = -1 and entry[1][0] = 1, which takes X to Y.
    entry[0][0] = c + ux * ux * t;
    entry[0][1] = ux * uy * t - uz * s;
    entry[0][2] = ux * uz * t + uy * s;
    entry[1][0] = uy * ux * t + uz * s;
    entry[1][1] = c + uy * uy * t;
    entry[1][2] = uy * uz * t - ux * s;
    entry[2][0] = uz * ux * t - uy * s;
    entry[2][1] = uz * uy * t + ux * s;
    entry[2][2] = c + uz * uz * t;
    // The center stays fixed: translation = center - R * center.
    for (int i = 0; i < 3; ++i)
        entry[i][3] =
            center[i] - (entry[i][0] * center.x + entry[i][1] * center.y + entry[i][2] * center.z);
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToAlignCoordSys(
    const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis, const AcGeVector3d& fromYAxis,
    const AcGeVector3d& fromZAxis, const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
    const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis) {
    // World point -> coordinates in 'from' (inverse of its frame) -> world point in 'to'.
    AcGeMatrix3d from, fromInv, to;
    from.setCoordSystem(fromOrigin, fromXAxis, fromYAxis, fromZAxis);
    to.setCoordSystem(toOrigin, toXAxis, toYAxis, toZAxis);
    if (!from.inverse(fromInv, AcGeContext::gTol.equalVector())) return setToIdentity();
    return setToProduct(to, fromInv);
}

// The axes are stored as given, neither normalised nor checked for being perpendicular, so their
// lengths act as scale factors. isSingular tells whether the frame can be inverted.
AcGeMatrix3d& AcGeMatrix3d::setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                           const AcGeVector3d& yAxis, const AcGeVector3d& zAxis) {
    setToIdentity();
    for (int i = 0; i < 3; ++i) {
        entry[i][0] = xAxis[i];
        entry[i][1] = yAxis[i];
        entry[i][2] = zAxis[i];
        entry[i][3] = origin[i];
    }
    return *this;
}

void AcGeMatrix3d::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                                  AcGeVector3d& zAxis) const {
    for (int i = 0; i < 3; ++i) {
        xAxis[i] = entry[i][0];
        yAxis[i] = entry[i][1];
        zAxis[i] = entry[i][2];
        origin[i] = entry[i][3];
    }
}

// With w = 2, the sums (4, 6, 8) give the point (2, 3, 4). When w is 0 the sums are returned
// undivided.
AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p) {
    double r[4];
    for (int i = 0; i < 4; ++i)
        r[i] = m.entry[i][0] * p.x + m.entry[i][1] * p.y + m.entry[i][2] * p.z + m.entry[i][3];
    // Affine matrices have w == 1; a projective one is divided through when it can be.
    if (r[3] != 1.0 && r[3] != 0.0) return AcGePoint3d(r[0] / r[3], r[1] / r[3], r[2] / r[3]);
    return AcGePoint3d(r[0], r[1], r[2]);
}

// Only the linear part takes part, with no division by w, so the difference of two points maps
// correctly under an affine matrix.
AcGeVector3d operator*(const AcGeMatrix3d& m, const AcGeVector3d& v) {
    return AcGeVector3d(m.entry[0][0] * v.x + m.entry[0][1] * v.y + m.entry[0][2] * v.z,
                        m.entry[1][0] * v.x + m.entry[1][1] * v.y + m.entry[1][2] * v.z,
                        m.entry[2][0] * v.x + m.entry[2][1] * v.y + m.entry[2][2] * v.z);
}
