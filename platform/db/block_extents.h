#pragma once
#include "platform/db/error_status.h"
#include "platform/db/object_id.h"

class AcDbEntity;
class AcDbExtents;
class AcGeMatrix3d;

// Adds the box of one entity placed by xform. It is exact for every kind that can take
// the transform (a clone is transformed and measured); for the others, and for
// transforms they refuse, the entity's own box is transformed. An entity without
// extents adds nothing.
void tzAddPlacedEntityExtents(const AcDbEntity* ent, const AcGeMatrix3d& xform, AcDbExtents& ext);

// Adds the boxes of every entity of a block placed by xform: not the erased ones, nor
// attribute definitions that are not constant (references show their attributes
// instead). The block and each entity are opened for read and closed again. A block
// met again inside itself (a broken drawing) adds nothing there. A refused open is returned.
Acad::ErrorStatus tzAddBlockExtents(AcDbObjectId blockId, const AcGeMatrix3d& xform, AcDbExtents& ext);
