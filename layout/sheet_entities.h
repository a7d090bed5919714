#pragma once
// The entities a sheet's decorations (tables, scale rulers) are drawn with, each appended
// to a layout block on a layer of its own. Every helper closes what it makes; an entity
// that cannot be appended is deleted. Each answers the new id, or null.
#include "platform/db/db_types.h"
#include "platform/db/object_id.h"
#include "platform/ge/ge_point3d.h"
#include "platform/mfc/cstring.h"

struct SheetPen {
  AcDbObjectId blockId;  // the layout block drawn into
  CString layer;         // made when missing
  AcDbObjectId styleId;  // texts' style; null: the drawing's current one
};

// A lightweight polyline from a to b.
AcDbObjectId tzSheetLine(const SheetPen& pen, const AcGePoint3d& a, const AcGePoint3d& b);
// A closed rectangle from (x0, y0) to (x1, y1); solid adds a solid fill inside it.
AcDbObjectId tzSheetBox(const SheetPen& pen, double x0, double y0, double x1, double y1, bool solid);
// A single-line text aligned at `at` by the modes. With maxWidth > 0 a text wider than
// that is narrowed (width factor) to fit.
AcDbObjectId tzSheetText(const SheetPen& pen, const CString& text, const AcGePoint3d& at, double height,
                         AcDb::TextHorzMode horz, AcDb::TextVertMode vert, double maxWidth = 0);
// The pen's layer made when missing and emptied of what an earlier composition drew in the
// block.
void tzPrepareSheetLayer(const SheetPen& pen);
