// Block definitions and the entities of a block: lookups by name and id, loading a drawing
// file as a block, inserting a reference, copying and erasing the entities of layers.
#include <memory>

#include "platform/db/block_reference.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/resbuf.h"
#include "platform/ed/find_file.h"
#include "platform/mbcs/mbcs.h"
#include "platform/mfc/message_box.h"
#include "template/acad_block_table_mgr.h"

namespace {

// Ignores case but compares double-byte characters whole, so a trail byte that looks like a letter
// is not case-folded into a different character.
bool sameLayer(const AcDbEntity* ent, const CString& layerName) {
  return _mbsicmp(static_cast<LPCTSTR>(ent->layer()), static_cast<LPCTSTR>(layerName)) == 0;
}

// Stops at the first match, so a layer listed twice still gives one answer per entity. An empty
// list matches nothing.
bool onOneOf(const AcDbEntity* ent, const CStringArray& layerNames) {
  const CString layer = ent->layer();
  for (INT_PTR i = 0; i < layerNames.GetSize(); ++i)
    if (_mbsicmp(static_cast<LPCTSTR>(layer), static_cast<LPCTSTR>(layerNames[i])) == 0) return true;
  return false;
}

}  // namespace

// Looks in the working database only. blockId is written only on success; on 0 the caller's value
// is untouched.
int CAcadBlockTableMgr::GetBlockId(const CString& blockName, AcDbObjectId& blockId) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTable* table = nullptr;
  if (db == nullptr || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return 0;
  AcDbBlockTableRecord* rec = nullptr;
  if (table->getAt(blockName, rec, AcDb::kForRead) != Acad::eOk) {
    table->close();
    return 0;
  }
  // The id is taken while the record is open, then record and table are closed before returning,
  // so later opens for write are not refused.
  const AcDbObjectId id = rec->objectId();
  rec->close();
  table->close();
  blockId = id;
  return 1;
}

// The reverse of GetBlockId: walks the block table until an id matches. On 0, blockName is
// unchanged.
int CAcadBlockTableMgr::GetBlockName(const AcDbObjectId& blockId, CString& blockName) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTable* table = nullptr;
  if (db == nullptr || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return 0;
  int found = 0;
  AcDbBlockTableIterator* it = nullptr;
  if (table->newIterator(it) == Acad::eOk) {
    for (; !it->done() && found == 0; it->step()) {
      AcDbObjectId id;
      // Ids are compared without opening records, so only the matching record is opened.
      if (it->getRecordId(id) != Acad::eOk || id != blockId) continue;
      AcDbBlockTableRecord* rec = nullptr;
      if (it->getRecord(rec, AcDb::kForRead) != Acad::eOk) continue;
      blockName = rec->name();
      rec->close();
      found = 1;
    }
    delete it;
  }
  table->close();
  return found;
}

// Brings a drawing file in as a named block: find the file, read it into a side database, wblock
// that into a second one, insert the result into db. Only a file that is not found shows a
// message; later failures just return 0.
int CAcadBlockTableMgr::CreateBlock(CString fileName, CString blockName, AcDbDatabase* db, AcDbObjectId& blockId) {
  char found[4096] = {0};
  if (acedFindFile(fileName, found, sizeof found) != RTNORM) {
    AfxMessageBox(CString("找不到文件") + fileName, MB_OK);
    return 0;
  }
  // A null db means the working database, which then serves both the insertion and the final
  // lookup.
  if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return 0;
  // The file is read where it was found: a name found on the search path is not in the
  // current folder.
  std::unique_ptr<AcDbDatabase> side(new AcDbDatabase(false, true));
  if (side->readDwgFile(found, _SH_DENYWR, false, nullptr) != Acad::eOk) return 0;
  AcDbDatabase* copyPtr = nullptr;
  // wblock hands over a new database that the caller must delete, hence the unique_ptr taken
  // straight after.
  if (side->wblock(copyPtr) != Acad::eOk || copyPtr == nullptr) return 0;
  std::unique_ptr<AcDbDatabase> copy(copyPtr);
  AcDbObjectId newId;
  if (db->insert(newId, blockName, copy.get(), true) != Acad::eOk) return 0;
  blockId = newId;
  copy.reset();

  // Confirm that the block is there.
  AcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return 0;
  AcDbBlockTableRecord* rec = nullptr;
  // Opening for write makes the check stricter than mere presence: a record that is already open
  // elsewhere also gives 0.
  const Acad::ErrorStatus es = table->getAt(blockName, rec, AcDb::kForWrite);
  if (es == Acad::eOk) rec->close();
  table->close();
  return es == Acad::eOk ? 1 : 0;
}

// Returns 1 on every path, so the result says nothing about success: callers must test newId,
// which is null unless the reference was appended.
int CAcadBlockTableMgr::InsertBlock(AcGePoint3d position, double rotation, double xScale, double yScale,
                                    AcDbDatabase* db, AcDbObjectId ownerBlockId, AcDbObjectId blockDefinitionId,
                                    CString layerName, AcDbObjectId& newId) {
  (void)db;
  newId = AcDbObjectId::kNull;
  AcDbBlockReference* ref = new AcDbBlockReference;
  ref->setPosition(position);
  // A reference to no block would be a broken entity in the drawing: none is made.
  if (ref->setBlockTableRecord(blockDefinitionId) != Acad::eOk) {
    delete ref;
    return 1;
  }
  ref->setRotation(rotation);
  // Only x and y are scaled; z stays at 1.
  ref->setScaleFactors(AcGeScale3d(xScale, yScale, 1.0));
  if (!layerName.IsEmpty()) ref->setLayer(layerName);
  AcDbBlockTableRecord* owner = nullptr;
  if (acdbOpenObject(owner, ownerBlockId, AcDb::kForWrite) != Acad::eOk) {
    delete ref;
    return 1;
  }
  AcDbObjectId id;
  // Appending passes ownership to the database, so from then on the reference is closed, not
  // deleted. Until then it belongs to this function, and each failure path deletes it.
  if (owner->appendAcDbEntity(id, ref) == Acad::eOk) {
    ref->close();
    newId = id;
  } else {
    delete ref;
  }
  owner->close();
  return 1;
}

// Returns 0 only when one of the two blocks cannot be opened; entities that fail to open, clone or
// append are skipped and the result is still 1.
int CAcadBlockTableMgr::CloneEntofLayers(const AcDbObjectId& targetBlockId, const AcDbObjectId& sourceBlockId,
                                         const CStringArray& layerNames) {
  AcDbBlockTableRecord* target = nullptr;
  if (acdbOpenObject(target, targetBlockId, AcDb::kForWrite) != Acad::eOk) return 0;
  AcDbBlockTableRecord* source = nullptr;
  // The target is already open for write here, so passing the same block as source and target
  // fails at this open and gives 0.
  if (acdbOpenObject(source, sourceBlockId, AcDb::kForRead) != Acad::eOk) {
    target->close();
    return 0;
  }
  AcDbBlockTableRecordIterator* it = nullptr;
  if (source->newIterator(it) == Acad::eOk) {
    for (; !it->done(); it->step()) {
      AcDbEntity* ent = nullptr;
      if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk) continue;
      if (onOneOf(ent, layerNames)) {
        AcDbObject* copy = ent->clone();
        AcDbEntity* copyEnt = AcDbEntity::cast(copy);
        // Also covers a clone that came back null, since deleting null does nothing.
        if (copyEnt == nullptr) {
          delete copy;
        } else if (target->appendAcDbEntity(copyEnt) == Acad::eOk) {
          copyEnt->close();
        } else {
          delete copyEnt;
        }
      }
      ent->close();
    }
    delete it;
  }
  source->close();
  target->close();
  return 1;
}

// Erases the entities of one layer, compared without regard to case. Nothing is reported, whether
// the block fails to open or no entity matches.
void CAcadBlockTableMgr::DeleteAcDbEntity(const AcDbObjectId& blockId, const CString& layerName) {
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, blockId, AcDb::kForWrite) != Acad::eOk) return;
  AcDbBlockTableRecordIterator* it = nullptr;
  if (block->newIterator(it) == Acad::eOk) {
    for (; !it->done(); it->step()) {
      AcDbEntity* ent = nullptr;
      // Every entity is opened for write before its layer is known; one that refuses is passed
      // over and stays in the block.
      if (it->getEntity(ent, AcDb::kForWrite) != Acad::eOk) continue;
      if (sameLayer(ent, layerName)) ent->erase();
      ent->close();
    }
    delete it;
  }
  block->close();
}
