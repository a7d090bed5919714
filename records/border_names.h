#pragma once
// Names of print borders: whether a name is taken among the print borders on the
// print-border layer, the next free numeric name, and whether an entity can become a
// border. Names are compared ignoring case by multibyte characters.
#include "platform/db/object_id.h"
#include "platform/mfc/cstring.h"

// 1 when a print border on the print-border layer carries that name.
int IsBorderNameExist(CString borderName);
// The smallest positive decimal number ("1", "2", ...) that no such border carries.
CString GetNewBorderName();
// 1 when the entity can be turned into a closed outline (a closed polyline, a circle,
// an ellipse ...); 0 for a null, erased or unconvertible one.
int IsCanSetAsOneBorder(const AcDbObjectId& entityId);
