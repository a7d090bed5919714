#pragma once
#include "platform/db/object_id.h"
#include "platform/mfc/cstring.h"

class CTemplateParam;

// The round scale denominator (a multiple of 100, at least 0.5 above the exact fit) at
// which the whole border, the outer half of its constant width included, fits into the
// template's map window, written as digits into scaleText ("1300"). 1 with the text; 0,
// text untouched, when the map window has no positive width and height or the border's
// extents cannot be read. Leaves nothing in the drawing.
int GetAutoFillViewScale(CString& scaleText, const AcDbObjectId& borderId, const CTemplateParam& templ);
