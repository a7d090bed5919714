#include "services/acad_entity_mgr.h"

#include "platform/db/entity.h"

Acad::ErrorStatus CAcadAcDbEntityMgr::GetExtends(const AcDbObjectId& id, AcDbExtents& ext) {
  AcDbEntity* ent = nullptr;
  Acad::ErrorStatus es = acdbOpenAcDbEntity(ent, id, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  AcDbExtents measured;
  es = ent->getGeomExtents(measured);
  ent->close();
  if (es == Acad::eOk) ext = measured;
  return es;
}
