#pragma once
#include "platform/db/object_id.h"

class CViewportParam;

// Draws the viewports of a sheet. No data; one instance per call is enough.
class CAcadViewportMgr {
 public:
  // A viewport in the layout block as param describes it: paper rectangle, display
  // locked, view centre on the model window's centre, custom scale 1000 / N when N > 0,
  // the frozen layers, and, when there is a clip boundary and N > 0, a copy of the boundary
  // scaled by 1000 / N and centred on the viewport as its clip outline. Always 1: a block
  // that does not open leaves the drawing untouched, a boundary that cannot be used leaves
  // the viewport rectangular.
  int DrawViewport(const AcDbObjectId& blockId, const CViewportParam& param);
};
