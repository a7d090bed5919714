#pragma once
// The geometry a sheet's legend needs of the drawing: scaling the finished legend and the
// points of the boundary it is searched in.
#include "platform/db/object_id.h"
#include "platform/ge/ge_point2d.h"
#include "platform/ge/ge_point3d.h"
#include "platform/mfc/ac_array.h"
#include "platform/mfc/cstring.h"

// Scales every entity of the block on that layer (compared ignoring case) by scale
// about basePoint. Always 1.
int transformBySacle(AcDbObjectId blockId, CString layerName, double scale, AcGePoint3d basePoint);

// Appends the vertices of the lightweight polyline, in order, to points (another kind
// of entity adds none). 1 when points is not empty afterwards.
int GetPolylinePointsArray(const AcDbObjectId& polylineId, AcArray<AcGePoint2d>& points);
