#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/entity.h"
#include "platform/db/host_services.h"
#include "platform/mbcs/mbcs.h"
#include "services/acad_fun_manager.h"
#include "services/name_filter.h"

namespace {

// Calls visit(id, entity) for each entity of the block that is not erased, the entity
// open for read during the call. An entity that cannot be opened is passed over.
template <class Visit>
void forEachEntity(AcDbObjectId blockId, Visit visit) {
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return;
  AcDbBlockTableRecordIterator* it = nullptr;
  if (block->newIterator(it) == Acad::eOk) {
    for (; !it->done(); it->step()) {
      AcDbObjectId id;
      if (it->getEntityId(id) != Acad::eOk) continue;
      AcDbEntity* ent = nullptr;
      if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
      visit(id, ent);
      ent->close();
    }
    delete it;
  }
  block->close();
}

// The paper-space layout blocks of the drawing in block-table order.
AcDbObjectIdArray paperLayoutBlocks(AcDbDatabase* db) {
  AcDbObjectIdArray blocks;
  AcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return blocks;
  AcDbBlockTableIterator* it = nullptr;
  if (table->newIterator(it) == Acad::eOk) {
    for (; !it->done(); it->step()) {
      AcDbObjectId id;
      if (it->getRecordId(id) != Acad::eOk || id == db->modelSpaceId()) continue;
      AcDbBlockTableRecord* block = nullptr;
      if (acdbOpenObject(block, id, AcDb::kForRead) != Acad::eOk) continue;
      if (block->isLayout()) blocks.append(id);
      block->close();
    }
    delete it;
  }
  table->close();
  return blocks;
}

}  // namespace

int CAcadFunManager::GetAllIdArrOnCADLayer(const CString& layerName, AcDbObjectIdArray& ids, AcDbDatabase* db) {
  if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return 0;
  AcDbObjectId layerId;
  if (!FindLayerIdByName(layerName, layerId, db)) return 0;
  const int before = ids.length();
  auto collect = [&](AcDbObjectId id, AcDbEntity* ent) {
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
  if (bare.CompareNoCase("X") != 0) return 0;
  const CNameFilter layers(layerFilter);
  const CNameFilter types(typeFilter);
  const int before = ids.length();
  forEachEntity(db->modelSpaceId(), [&](AcDbObjectId id, AcDbEntity* ent) {
    if (!types.IsAll()) {
      const char* kind = ent->isA()->dxfName();
      if (kind == nullptr || !types.Matches(kind)) return;
    }
    if (!layers.IsAll() && !layers.Matches(ent->layer())) return;
    ids.append(id);
  });
  return ids.length() - before;
}
