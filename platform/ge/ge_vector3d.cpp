/*
 * Defines the vector operations that need the complete matrix type, replacing the vector with a
 * matrix product.
 */
#include "platform/ge/ge_vector3d.h"

#include "platform/ge/ge_matrix3d.h"

AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& m) { return *this = m * *this; }

AcGeVector3d& AcGeVector3d::rotateBy(double ang, const AcGeVector3d& axis) {
    return *this = AcGeMatrix3d::rotation(ang, axis) * *this;
}
