/*
 * Maps a point in place, which needs the complete matrix type.
 */
#include "platform/ge/ge_point3d.h"

#include "platform/ge/ge_matrix3d.h"

AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& m) { return *this = m * *this; }
