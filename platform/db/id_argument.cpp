/*
 * Tests an id in a fixed order and lets the first failure decide the answer.
 */
#include "platform/db/id_argument.h"
#include "platform/db/object_peek.h"

Acad::ErrorStatus tzCheckIdArgument(AcDbObjectId id, const AcRxClass* cls, const AcDbDatabase* db,
                                    Acad::ErrorStatus wrongKind) {
  if (id.isNull()) return Acad::eNullObjectId;
  const AcDbObject* obj = tzPeekObject(id);
  if (obj == nullptr) return Acad::eUnknownHandle;
  if (db != nullptr && id.database() != db) return Acad::eWrongDatabase;
  // Tested before the class, so an erased object of the wrong kind answers eWasErased.
  if (id.isErased()) return Acad::eWasErased;
  if (!obj->isKindOf(cls)) return wrongKind;
  return Acad::eOk;
}
