#pragma once
#include "platform/db/error_status.h"
#include "platform/db/object_id.h"
#include "platform/ge/extents.h"

// Entity helpers of the CAD utility library.
class CAcadAcDbEntityMgr {
 public:
  // The geometric extents of the entity: opened for read, measured, closed. On a failure
  // (the id cannot be opened, is not an entity, or has no extents) ext is left as the
  // caller had it and the status says why.
  Acad::ErrorStatus GetExtends(const AcDbObjectId& id, AcDbExtents& ext);
};
