/*
 * Gathers the ids of a drawing's entities by walking its blocks entity by entity, filtered by
 * layer or by layer and type. Both public methods run on forEachEntity, which opens one entity at
 * a time and hands it to a lambda that decides whether its id is kept. The layer search covers
 * model space and then the paper layouts; the filtered selection covers model space alone. Ids are
 * appended to the caller's array without clearing it, and the result is the number added.
 */
#include <memory>

#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/entity.h"
#include "platform/db/host_services.h"
#include "platform/db/object_pointer.h"
#include "platform/db/symbol_table_pointer.h"
#include "platform/mbcs/mbcs.h"
#include "services/acad_fun_manager.h"
#include "services/name_filter.h"

namespace {

// Calls visit(id, entity) for each entity of the block that is not erased, the entity
// open for read during the call. An entity that cannot be opened is passed over.
template <class Visit>
void forEachEntity(AcDbObjectId blockId, Visit visit) {
  AcDbBlockTableRecordPointer block(blockId, AcDb::kForRead);
  AcDbBlockTableRecordIterator* raw = nullptr;
  if (block.openStatus() != Acad::eOk || block->newIterator(raw) != Acad::eOk) return;
  // The unique_ptr frees the iterator, and does so before the block it walks is closed. A continue
  // in the body still runs step(), so a failed id cannot stall the loop.
  for (std::unique_ptr<AcDbBlockTableRecordIterator> it(raw); !it->done(); it->step()) {
    AcDbObjectId id;
    if (it->getEntityId(id) != Acad::eOk) continue;
    AcDbEntityPointer ent(id, AcDb::kForRead);
    if (ent.openStatus() == Acad::eOk) visit(id, ent.object());
  }
}

// The paper-space layout blocks of the drawing in block-table order.
AcDbObjectIdArray paperLayoutBlocks(AcDbDatabase* db) {
  // Only ids are returned, so the table and block records are closed again before the caller walks
  // the blocks.
  AcDbObjectIdArray blocks;
  AcDbBlockTablePointer table(db, AcDb::kForRead);
  AcDbBlockTableIterator* raw = nullptr;
  if (table.openStatus() != Acad::eOk || table->newIterator(raw) != Acad::eOk) return blocks;
  for (std::unique_ptr<AcDbBlockTableIterator> it(raw); !it->done(); it->step()) {
    AcDbObjectId id;
    // Model space is a layout block too and is skipped here, or its entities would be collected
    // twice.
    if (it->getRecordId(id) != Acad::eOk || id == db->modelSpaceId()) continue;
    AcDbBlockTableRecordPointer block(id, AcDb::kForRead);
    if (block.openStatus() == Acad::eOk && block->isLayout()) blocks.append(id);
  }
  return blocks;
}

}  // namespace

int CAcadFunManager::GetAllIdArrOnCADLayer(const CString& layerName, AcDbObjectIdArray& ids, AcDbDatabase* db) {
  if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return 0;
  AcDbObjectId layerId;
  if (!FindLayerIdByName(layerName, layerId, db)) return 0;
  // The array may already hold ids: with 5 before and 3 found it ends at 8 and 3 is returned.
  const int before = ids.length();
  auto collect = [&](AcDbObjectId id, AcDbEntity* ent) {
    // Comparing ids needs the name looked up just once, instead of a name comparison per entity.
    if (ent->layerId() == layerId) ids.append(id);
  };
  forEachEntity(db->modelSpaceId(), collect);
  const AcDbObjectIdArray papers = paperLayoutBlocks(db);
  for (const AcDbObjectId& block : papers) forEachEntity(block, collect);
  return ids.length() - before;
}

int CAcadFunManager::GetSelIdArayInLayersAndObjType(const CString& mode, const AcDbObjectId& polygonId,
                                                    const CString& layerFilter, AcDbObjectIdArray& ids,
                                                    const CString& typeFilter, int flag) {
  (void)polygonId;
  (void)flag;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return 0;
  CString bare = mode;
  bare.Trim();
  bare.TrimLeft('_');
  // "_X", "x" and " _x " all pass; another mode returns 0 with ids untouched.
  if (bare.CompareNoCase("X") != 0) return 0;
  const CNameFilter layers(layerFilter);
  const CNameFilter types(typeFilter);
  const int before = ids.length();
  forEachEntity(db->modelSpaceId(), [&](AcDbObjectId id, AcDbEntity* ent) {
    if (!types.IsAll()) {
      const char* kind = ent->isA()->dxfName();
      // A class without a DXF name cannot match a type list, so it is kept only when all types are
      // wanted.
      if (kind == nullptr || !types.Matches(kind)) return;
    }
    if (!layers.IsAll() && !layers.Matches(ent->layer())) return;
    ids.append(id);
  });
  return ids.length() - before;
}
