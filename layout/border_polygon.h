#pragma once
// A border's outline as the polygon a selection takes: its vertices in model space, each
// arc of a bulge followed along by points no further apart than 1/16 of its sweep.
#include "platform/db/object_id.h"
#include "platform/ge/ge_point2d.h"
#include "platform/mfc/ac_array.h"

// False (pts empty) when the border does not open or gives no closed outline.
bool tzBorderPolygon(const AcDbObjectId& borderId, AcArray<AcGePoint2d>& pts);
