#pragma once
// Tolerances for geometric comparisons: equalPoint bounds the distance at which two points
// count as one, equalVector bounds the difference of two vectors (and of matrix entries).

class AcGeTol {
public:
    AcGeTol() = default;
    AcGeTol(double equalPoint, double equalVector) : mPoint(equalPoint), mVector(equalVector) {}

    double equalPoint() const { return mPoint; }
    double equalVector() const { return mVector; }
    void setEqualPoint(double val) { mPoint = val; }
    void setEqualVector(double val) { mVector = val; }

private:
    double mPoint = 1e-10;
    double mVector = 1e-10;
};

struct AcGeContext {
    // The process-wide default used wherever a caller gives no tolerance.
    static inline AcGeTol gTol;
};
