// Block definitions and the entities of a block: lookups by name and id, loading a drawing
// file as a block, inserting a reference, copying and erasing the entities of layers.
#include <memory>

#include "platform/db/block_reference.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/object_pointer.h"
#include "platform/db/resbuf.h"
#include "platform/db/symbol_table_pointer.h"
#include "platform/ed/find_file.h"
#include "platform/mbcs/mbcs.h"
#include "platform/mfc/message_box.h"
#include "records/system_names.h"
#include "layout/block_composition_ops.h"

namespace {

// _mbsicmp returns 0 for equal strings, so the test against 0 is the match; it ignores case and
// reads double-byte characters whole.
bool sameLayer(const AcDbEntity* ent, const CString& layerName) {
  return _mbsicmp(static_cast<LPCTSTR>(ent->layer()), static_cast<LPCTSTR>(layerName)) == 0;
}

// The layer name is fetched once and compared with each list entry until one matches. An empty
// list matches nothing, so CloneEntofLayers then copies nothing and still returns 1.
bool onOneOf(const AcDbEntity* ent, const CStringArray& layerNames) {
  const CString layer = ent->layer();
  for (INT_PTR i = 0; i < layerNames.GetSize(); ++i)
    if (_mbsicmp(static_cast<LPCTSTR>(layer), static_cast<LPCTSTR>(layerNames[i])) == 0) return true;
  return false;
}

}  // namespace

int CBlockCompositionOps::GetBlockId(const CString& blockName, AcDbObjectId& blockId) {
  AcDbBlockTablePointer table(acdbHostApplicationServices()->workingDatabase(), AcDb::kForRead);
  if (table.openStatus() != Acad::eOk) return 0;
  AcDbBlockTableRecord* raw = nullptr;
  if (table->getAt(blockName, raw, AcDb::kForRead) != Acad::eOk) return 0;
  AcDbBlockTableRecordPointer rec;
  // getAt hands back the record already open. acquire passes it to the smart pointer, whose
  // destructor closes it; without this the record would stay open and block later opens for write.
  rec.acquire(raw);
  blockId = rec->objectId();
  return 1;
}

int CBlockCompositionOps::GetBlockName(const AcDbObjectId& blockId, CString& blockName) {
  AcDbBlockTablePointer table(acdbHostApplicationServices()->workingDatabase(), AcDb::kForRead);
  if (table.openStatus() != Acad::eOk) return 0;
  AcDbBlockTableIterator* raw = nullptr;
  if (table->newIterator(raw) != Acad::eOk) return 0;
  // The iterator is the caller's to delete, which unique_ptr does on each way out of the loop.
  // Walking the table instead of opening blockId directly means that an id which is no block
  // record of the working database matches nothing and gives 0.
  for (std::unique_ptr<AcDbBlockTableIterator> it(raw); !it->done(); it->step()) {
    AcDbObjectId id;
    if (it->getRecordId(id) != Acad::eOk || id != blockId) continue;
    AcDbBlockTableRecordPointer rec(id, AcDb::kForRead);
    if (rec.openStatus() != Acad::eOk) continue;
    blockName = rec->name();
    return 1;
  }
  return 0;
}

int CBlockCompositionOps::CreateBlock(CString fileName, CString blockName, AcDbDatabase* db,
                                      AcDbObjectId& blockId) {
  char found[4096] = {0};
  if (acedFindFile(fileName, found, sizeof found) != RTNORM) {
    AfxMessageBox(CString(kFileNotFound) + fileName, MB_OK);
    return 0;
  }
  // A null db is replaced by the working database, and the second test covers the case that there
  // is none. From here on db is the database that receives the block.
  if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return 0;
  // The file is read where it was found: a name found on the search path is not in the
  // current folder.
  std::unique_ptr<AcDbDatabase> side(new AcDbDatabase(false, true));
  if (side->readDwgFile(found, _SH_DENYWR, false, nullptr) != Acad::eOk) return 0;
  AcDbDatabase* copyPtr = nullptr;
  // wblock writes the contents of the side database into a new one, which this function owns and
  // deletes. The insert below takes the block from that copy, not from the database the file was
  // read into.
  if (side->wblock(copyPtr) != Acad::eOk || copyPtr == nullptr) return 0;
  std::unique_ptr<AcDbDatabase> copy(copyPtr);
  AcDbObjectId newId;
  if (db->insert(newId, blockName, copy.get(), true) != Acad::eOk) return 0;
  // The caller's id is set as soon as the insert succeeds, so it already holds the new block if
  // the check below returns 0.
  blockId = newId;
  copy.reset();

  // Confirm that the block is there.
  AcDbBlockTablePointer table(db, AcDb::kForRead);
  if (table.openStatus() != Acad::eOk) return 0;
  AcDbBlockTableRecord* raw = nullptr;
  if (table->getAt(blockName, raw, AcDb::kForWrite) != Acad::eOk) return 0;
  AcDbBlockTableRecordPointer rec;
  rec.acquire(raw);
  return 1;
}

int CBlockCompositionOps::InsertBlock(AcGePoint3d position, double rotation, double xScale, double yScale,
                                      AcDbDatabase* db, AcDbObjectId ownerBlockId, AcDbObjectId blockDefinitionId,
                                      CString layerName, AcDbObjectId& newId) {
  (void)db;
  // Cleared first, so that a null id tells the caller that nothing was inserted on each path that
  // fails; the return value is 1 in all of them.
  newId = AcDbObjectId::kNull;
  AcDbObjectPointer<AcDbBlockReference> ref;
  // The new reference belongs to the smart pointer: it is closed at the end once it has been
  // appended and deleted if it never was.
  ref.create();
  ref->setPosition(position);
  // A reference to no block would be a broken entity in the drawing: none is made.
  if (ref->setBlockTableRecord(blockDefinitionId) != Acad::eOk) return 1;
  ref->setRotation(rotation);
  ref->setScaleFactors(AcGeScale3d(xScale, yScale, 1.0));
  // With an empty name the reference keeps the layer it was created with.
  if (!layerName.IsEmpty()) ref->setLayer(layerName);
  AcDbBlockTableRecordPointer owner(ownerBlockId, AcDb::kForWrite);
  AcDbObjectId id;
  if (owner.openStatus() == Acad::eOk && owner->appendAcDbEntity(id, ref.object()) == Acad::eOk) newId = id;
  return 1;
}

int CBlockCompositionOps::CloneEntofLayers(const AcDbObjectId& targetBlockId, const AcDbObjectId& sourceBlockId,
                                           const CStringArray& layerNames) {
  AcDbBlockTableRecordPointer target(targetBlockId, AcDb::kForWrite);
  if (target.openStatus() != Acad::eOk) return 0;
  // The target is already open for write here. If both ids name the same block, this open for read
  // fails and 0 is returned, so the loop never appends to the block it is walking.
  AcDbBlockTableRecordPointer source(sourceBlockId, AcDb::kForRead);
  if (source.openStatus() != Acad::eOk) return 0;
  AcDbBlockTableRecordIterator* raw = nullptr;
  if (source->newIterator(raw) != Acad::eOk) return 1;
  for (std::unique_ptr<AcDbBlockTableRecordIterator> it(raw); !it->done(); it->step()) {
    AcDbObjectId id;
    it->getEntityId(id);
    AcDbEntityPointer ent(id, AcDb::kForRead);
    if (ent.openStatus() != Acad::eOk || !onOneOf(ent.object(), layerNames)) continue;
    AcDbObject* obj = ent->clone();
    AcDbEntity* copyEnt = AcDbEntity::cast(obj);
    // The cast gives null for a failed clone as well as for an object that is no entity; deleting
    // a null pointer does nothing, so both cases share this branch.
    if (copyEnt == nullptr) {
      delete obj;
      continue;
    }
    AcDbEntityPointer copy;
    copy.acquire(copyEnt);  // closed once appended, deleted when refused
    // The result is not looked at: a copy the block refuses is dropped and the walk goes on, so a
    // return of 1 does not mean that each entity was copied.
    target->appendAcDbEntity(copy.object());
  }
  return 1;
}

void CBlockCompositionOps::DeleteAcDbEntity(const AcDbObjectId& blockId, const CString& layerName) {
  AcDbBlockTableRecordPointer block(blockId, AcDb::kForWrite);
  if (block.openStatus() != Acad::eOk) return;
  AcDbBlockTableRecordIterator* raw = nullptr;
  if (block->newIterator(raw) != Acad::eOk) return;
  for (std::unique_ptr<AcDbBlockTableRecordIterator> it(raw); !it->done(); it->step()) {
    AcDbObjectId id;
    it->getEntityId(id);
    // Erasing needs the entity open for write, so entities of other layers are opened this way too
    // and closed unchanged. One that refuses, as an entity on a locked layer does, stays in the
    // block.
    AcDbEntityPointer ent(id, AcDb::kForWrite);
    if (ent.openStatus() == Acad::eOk && sameLayer(ent.object(), layerName)) ent->erase();
  }
}
