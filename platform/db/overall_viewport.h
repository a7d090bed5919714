#pragma once
#include "platform/db/error_status.h"

class AcDbBlockTableRecord;

// Appends a paper layout's overall viewport (number 1: the sheet itself, 12 x 9 paper
// units centred at (6, 4.5)) to the layout's block, which must be open for write; the
// viewport is closed again.
Acad::ErrorStatus tzAppendOverallViewport(AcDbBlockTableRecord* block);
