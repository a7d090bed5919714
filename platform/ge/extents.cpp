/*
 * Grows, sweeps, transforms and tests an axis-aligned box held as two corners. Emptiness is not a
 * flag but an inverted pair of corners, and an inversion on one axis is enough. Growth goes
 * through addPoint, while the sweep, the transform and the two tests ask isEmpty first, so that
 * the sentinel values don't enter their arithmetic.
 */
#include "platform/ge/extents.h"

#include <cmath>

#include "platform/ge/ge_matrix3d.h"

namespace {
constexpr double kHuge = 1e300;  // the host's "empty extents" sentinel magnitude
}

AcDbExtents::AcDbExtents() : mMin(kHuge, kHuge, kHuge), mMax(-kHuge, -kHuge, -kHuge) {}

AcDbExtents::AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max) : AcDbExtents() {
    // Corners given in the wrong order still describe a box; take it as their span.
    addPoint(min);
    addPoint(max);
}

bool AcDbExtents::set(const AcGePoint3d& min, const AcGePoint3d& max) {
    if (min.x > max.x || min.y > max.y || min.z > max.z) return false;
    mMin = min;
    mMax = max;
    return true;
}

void AcDbExtents::addPoint(const AcGePoint3d& pt) {
    // The two tests are independent because the first point of an empty box has to replace both
    // sides.
    for (unsigned i = 0; i < 3; ++i) {
        if (pt[i] < mMin[i]) mMin[i] = pt[i];
        if (pt[i] > mMax[i]) mMax[i] = pt[i];
    }
}

void AcDbExtents::addExt(const AcDbExtents& other) {
    // Without this, the inverted corners of an empty box would stretch this one to the sentinel
    // magnitude.
    if (other.isEmpty()) return;
    addPoint(other.mMin);
    addPoint(other.mMax);
}

void AcDbExtents::expandBy(const AcGeVector3d& vec) {
    if (isEmpty()) return;
    for (unsigned i = 0; i < 3; ++i) {
        if (vec[i] > 0.0) mMax[i] += vec[i];
        else mMin[i] += vec[i];
    }
}

void AcDbExtents::transformBy(const AcGeMatrix3d& m) {
    if (isEmpty()) return;
    AcDbExtents box;
    for (int k = 0; k < 8; ++k) {
        // The bits of k pick a side per axis: k = 5 (binary 101) takes max x, min y, max z. All
        // eight corners are needed because a rotation can make any of them the extreme one.
        AcGePoint3d c((k & 1) ? mMax.x : mMin.x, (k & 2) ? mMax.y : mMin.y,
                      (k & 4) ? mMax.z : mMin.z);
        box.addPoint(m * c);
    }
    *this = box;
}

bool AcDbExtents::isEmpty() const { return mMin.x > mMax.x || mMin.y > mMax.y || mMin.z > mMax.z; }

bool AcDbExtents::contains(const AcGePoint3d& pt, const AcGeTol& tol) const {
    if (isEmpty()) return false;
    // The test below is negated so that a NaN coordinate counts as outside.
    const double t = tol.equalPoint();
    for (unsigned i = 0; i < 3; ++i)
        if (!(pt[i] >= mMin[i] - t && pt[i] <= mMax[i] + t)) return false;
    return true;
}

bool AcDbExtents::intersects(const AcDbExtents& other, const AcGeTol& tol) const {
    if (isEmpty() || other.isEmpty()) return false;
    const double t = tol.equalPoint();
    for (unsigned i = 0; i < 3; ++i)
        if (other.mMin[i] > mMax[i] + t || other.mMax[i] < mMin[i] - t) return false;
    return true;
}
