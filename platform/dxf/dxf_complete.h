#pragma once
#include "platform/db/object_id.h"
#include "platform/dxf/dxf_kind.h"

class AcDbDatabase;
class DxfReadContext;

// What a drawing must hold for the platform to work on it, made where a file (an R12
// one, or a minimal one) left it out: the four modelled tables, layer 0, the linetypes
// ByBlock, ByLayer and Continuous, the style Standard, model and paper space with their
// layouts, the named-object dictionary with ACAD_LAYOUT and ACAD_GROUP.
bool dxfCompleteDrawing(AcDbDatabase& db, DxfReadContext& ctx);
// A new block record of that name (the block table made first when missing).
AcDbObjectId dxfAddBlockRecord(AcDbDatabase& db, const char* name);
// A new record in a layer, linetype or style table (null for other tables).
AcDbObjectId dxfAddNamedRecord(AcDbDatabase& db, DxfNameTable table, const char* name);
// Groups take their names from their keys in ACAD_GROUP.
void dxfNameGroups(AcDbDatabase& db);
