/*
 * Changes an object's owner through the write open it already has, or else through a brief one
 * that is closed again.
 */
#include "platform/db/object_peek.h"

Acad::ErrorStatus tzSetOwnerOf(AcDbObjectId id, AcDbObjectId owner) {
  AcDbObject* obj = tzPeekObject(id);
  if (obj == nullptr) return Acad::eNullObjectId;
  if (obj->isWriteEnabled()) return obj->setOwnerId(owner);
  AcDbObject* opened = nullptr;
  Acad::ErrorStatus es = acdbOpenAcDbObject(opened, id, AcDb::kForWrite, true);
  if (es != Acad::eOk) return es;
  es = opened->setOwnerId(owner);
  opened->close();
  return es;
}
