/*
 * Measures an entity into a local box and copies it out only on success, so a failed measurement
 * cannot leave the caller's extents half changed.
 */
#include "services/acad_entity_mgr.h"

#include "platform/db/entity.h"
#include "platform/db/object_pointer.h"

Acad::ErrorStatus CAcadAcDbEntityMgr::GetExtends(const AcDbObjectId& id, AcDbExtents& ext) {
  AcDbEntityPointer ent(id, AcDb::kForRead);
  if (ent.openStatus() != Acad::eOk) return ent.openStatus();
  AcDbExtents measured;
  const Acad::ErrorStatus es = ent->getGeomExtents(measured);
  if (es == Acad::eOk) ext = measured;
  return es;
}
