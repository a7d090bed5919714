#pragma once
#include "platform/db/object_id.h"

class CLayoutXrecord;

// A temporary outline of the layout's border widened outwards by half the border's constant
// width, so that a clip along it runs on the outer edge of the thick line. It goes into the
// layout's block (keeping model coordinates: it is a source of geometry only) on the layer
// "QN-NOTPRINT-<layout name>", a layer that does not print and that takes the colour of
// the border's layer and the border's linetype each time. The caller passes a null id and
// erases the outline when done. 1 with bufferId set; 0 when the border is no lightweight
// polyline, has no constant width > 0 or cannot be buffered (nothing is left behind).
int CreateBufferID(const CLayoutXrecord& record, AcDbObjectId& bufferId);
