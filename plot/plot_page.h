#pragma once
// The sheet of paper a layout is plotted on.
#include <vector>
#include "platform/db/error_status.h"
#include "platform/db/object_id.h"
#include "platform/mfc/cstring.h"

class AcDbDatabase;

struct TzPlotPage {
  CString name;  // the layout's name (GBK)
  AcDbObjectId layoutId;
  AcDbObjectId blockId;  // what the sheet shows
  bool model = false;    // model space, not a paper layout
  // The paper's lower-left corner in the layout's coordinates and its size, in
  // millimetres (one paper unit is one millimetre).
  double x0 = 0, y0 = 0, width = 0, height = 0;
};

// The page of a layout: its paper when the plot settings name one (a media name and a
// paper size; inches converted, turned by the plot rotation, the layout's origin at the
// printable area's lower-left corner inside the margins), else the extents of what the
// layout's block holds, its overall viewport left out. eInvalidExtents when there is
// neither (page then holds the layout's name and ids, no size), eNotThatKindOfClass when
// the id names no layout; opens are closed again.
Acad::ErrorStatus tzLayoutPage(AcDbObjectId layoutId, TzPlotPage& page);

// The paper layouts of the drawing in tab order (the model layout left out).
std::vector<AcDbObjectId> tzPaperLayouts(AcDbDatabase* db);

// Model space as a page: its drawing extents. eInvalidExtents when model space is empty.
Acad::ErrorStatus tzModelPage(AcDbDatabase* db, TzPlotPage& page);
