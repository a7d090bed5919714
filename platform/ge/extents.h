#pragma once
#include "platform/ge/ge_point3d.h"
#include "platform/ge/ge_tol.h"
#include "platform/ge/ge_vector3d.h"

class AcGeMatrix3d;

// An axis-aligned box. A default-constructed one is empty (min = +huge, max = -huge), so the
// first addPoint makes it exactly that point.
class AcDbExtents {
public:
    AcDbExtents();
    AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max);

    const AcGePoint3d& minPoint() const { return mMin; }
    const AcGePoint3d& maxPoint() const { return mMax; }
    // Refuses (returns false, changes nothing) a min that exceeds max on some axis.
    bool set(const AcGePoint3d& min, const AcGePoint3d& max);
    void addPoint(const AcGePoint3d& pt);
    void addExt(const AcDbExtents& other);  // an empty other adds nothing
    // Sweeps the box along vec: a positive component moves the max side, a negative one the
    // min side. For a margin on both sides call it with vec and -vec. Empty stays empty.
    void expandBy(const AcGeVector3d& vec);
    // The box of the eight transformed corners. Empty stays empty.
    void transformBy(const AcGeMatrix3d& m);

    bool isEmpty() const;
    // Inclusive, with the point tolerance on every side. Nothing is inside an empty box.
    bool contains(const AcGePoint3d& pt, const AcGeTol& tol = AcGeContext::gTol) const;
    // True when the boxes overlap or touch (within tolerance); never for an empty one.
    bool intersects(const AcDbExtents& other, const AcGeTol& tol = AcGeContext::gTol) const;

private:
    AcGePoint3d mMin;
    AcGePoint3d mMax;
};
