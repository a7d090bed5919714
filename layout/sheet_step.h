#pragma once
// What the steps of a sheet's composition share (layout/sheet_composer.h lists them).
#include "layout/sheet_composer.h"
#include "records/layout_xrecord.h"

struct SheetWork {
  const SheetRequest& request;
  const SheetTemplate& templ;
  SheetResult& result;
  CLayoutXrecord record;  // the layout's print record as the steps fill it
};

// One step: kNone to go on, an error to stop the sheet.
using SheetStep = SheetError (*)(SheetWork& work);
