/*
 * Adds entities to a block and erases or restores objects, reporting each outcome as a status.
 * Adding to model or paper space only picks the block id and then goes through appendToBlock,
 * where ownership passes from the caller to the database once the append succeeds.
 */
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/entity.h"
#include "platform/db/host_services.h"
#include "platform/db/object_pointer.h"
#include "services/acad_fun_manager.h"

Acad::ErrorStatus CAcadFunManager::appendToBlock(AcDbEntity* ent, AcDbObjectId& id, const AcDbObjectId& blockId,
                                                 int closeFlag) {
  if (ent == nullptr) return Acad::eNullEntityPointer;
  if (ent->isDatabaseResident()) return Acad::eAlreadyInDb;
  AcDbObjectId newId;
  {
    // The inner scope closes the block record before the entity is closed, and also on both early
    // returns.
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForWrite);
    if (block.openStatus() != Acad::eOk) return block.openStatus();
    const Acad::ErrorStatus es = block->appendAcDbEntity(newId, ent);
    if (es != Acad::eOk) return es;  // not resident: the caller still owns it
  }
  id = newId;
  // The temporary pointer takes over the open entity and closes it when the statement ends; with
  // any other closeFlag, ent stays open and the caller has to close it.
  if (closeFlag == 1) AcDbEntityPointer().acquire(ent);  // ends the write open the append left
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
  // Unerasing needs the erased object opened.
  AcDbObjectPointer<AcDbObject> obj(id, AcDb::kForWrite, erase == 0);
  if (obj.openStatus() != Acad::eOk) return obj.openStatus();
  return obj->erase(erase != 0);
}
