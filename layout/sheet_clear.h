#pragma once
// Composing a layout again replaces its sheet: before the new composition, what the
// layout's block holds is erased, all but the layout's own overall viewport (number 1,
// the sheet itself). Only layouts that carry a print record are composed sheets.
#include "platform/db/object_id.h"

// Erases the entities of the layout block except its overall viewport; the number of
// entities erased, or -1 when the block does not open. Every object opened is closed.
int tzClearSheet(const AcDbObjectId& layoutBlockId);
