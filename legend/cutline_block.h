#pragma once
// Small pieces the legend's drawing shares: the target block opened by name, the outline
// of a sample box, and appending an entity that is deleted when the block refuses it.
#include "platform/db/object_pointer.h"
#include "platform/db/symbol_table_pointer.h"
#include "platform/ge/ge_point3d.h"
#include "platform/mfc/cstring.h"

class AcDbEntity;
class AcDbPolyline;

// The block definition of that name in the working drawing, opened for write (an empty
// pointer when there is none or it does not open).
AcDbBlockTableRecordPointer tzOpenCutlineBlock(const CString& blockName);

// A new closed polyline through the box corners (x, y), (x + w, y), (x + w, y - h),
// (x, y - h), on layer (when it can be set); not in any drawing.
AcDbPolyline* tzNewBoxOutline(const AcGePoint3d& topLeft, double width, double height, const CString& layer);

// Appends ent to the block and ends its open: closed when appended, deleted when refused.
// The id it got, null when refused.
AcDbObjectId tzAppendToBlock(AcDbBlockTableRecord* block, AcDbEntity* ent);
