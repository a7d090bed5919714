#pragma once
// The print borders the command works with: the entities on the drawing's print-border
// layer that carry a border configuration, in the order the drawing lists them, with
// their names.
#include <vector>

#include "platform/db/object_id.h"
#include "platform/mfc/cstring.h"

struct PrintBorder {
  AcDbObjectId id;
  CString name;
};

// The recorded print-border layer ("" when none is recorded).
CString tzPrintBorderLayer();
std::vector<PrintBorder> tzPrintBorders();
// The border of that name (ignoring case, as border names compare); null when none.
AcDbObjectId tzFindPrintBorder(const CString& name);
