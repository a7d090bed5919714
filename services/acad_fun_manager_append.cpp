#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/entity.h"
#include "platform/db/host_services.h"
#include "services/acad_fun_manager.h"

Acad::ErrorStatus CAcadFunManager::appendToBlock(AcDbEntity* ent, AcDbObjectId& id, const AcDbObjectId& blockId,
                                                 int closeFlag) {
  if (ent == nullptr) return Acad::eNullEntityPointer;
  if (ent->isDatabaseResident()) return Acad::eAlreadyInDb;
  AcDbBlockTableRecord* block = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(block, blockId, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  AcDbObjectId newId;
  es = block->appendAcDbEntity(newId, ent);
  block->close();
  if (es != Acad::eOk) return es;   // not resident: the caller still owns it
  id = newId;
  if (closeFlag == 1) ent->close();
  return Acad::eOk;
}

Acad::ErrorStatus CAcadFunManager::appendToPaperOrModelSpace(AcDbEntity* ent, int space, AcDbObjectId& id,
                                                             AcDbDatabase* db, int closeFlag) {
  if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return Acad::eNoDatabase;
  if (space != 0 && space != 1) return Acad::eInvalidInput;
  return appendToBlock(ent, id, space == 0 ? db->modelSpaceId() : db->paperSpaceId(), closeFlag);
}

Acad::ErrorStatus CAcadFunManager::EraseAcDbObject(const AcDbObjectId& id, int erase, const CString& tag) {
  (void)tag;
  if (id.isNull()) return Acad::eNullObjectId;
  AcDbObject* obj = nullptr;
  // Unerasing needs the erased object opened.
  Acad::ErrorStatus es = acdbOpenAcDbObject(obj, id, AcDb::kForWrite, erase == 0);
  if (es != Acad::eOk) return es;
  es = obj->erase(erase != 0);
  obj->close();
  return es;
}
