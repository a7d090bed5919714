#pragma once
// The outline a sheet's front viewport is clipped along when the border cannot be buffered.
// A viewport clips only along a lightweight polyline; a border of another kind that gives a
// closed outline (a circle, a full ellipse, a closed polyline of the older kind) would
// leave the front viewport rectangular, showing what lies outside the border.
#include "platform/db/object_id.h"

class CLayoutXrecord;

// The border itself when it is a lightweight polyline (temporary false). Otherwise its
// outline as a new lightweight polyline in model coordinates, added to the layout's block
// for the viewport to copy (temporary true; the caller erases it). Null when the border
// does not open or gives no closed outline.
AcDbObjectId tzBorderClipSource(const CLayoutXrecord& record, bool& temporary);
