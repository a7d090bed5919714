/*
 * Finds the box an entity covers. Entities the database models answer from getGeomExtents; those
 * kept as raw groups have their points boxed, and a dimension takes the box of its named block.
 * Block boxes are worked out once and kept in m_blocks, so a later change to the block is not seen
 * by the same object.
 */
#include "plot/entity_boxes.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/entity.h"
#include "platform/db/object_pointer.h"
#include "platform/db/symbol_table_pointer.h"
#include "platform/db/unknown_object.h"
#include "plot/raw_entity_geometry.h"

AcDbObjectId tzBlockNamed(AcDbDatabase* db, const std::string& gbkName) {
  AcDbObjectId id;
  AcDbBlockTablePointer table(db, AcDb::kForRead);
  if (!table) return id;
  if (table->getAt(gbkName.c_str(), id) != Acad::eOk) id = AcDbObjectId::kNull;
  return id;
}

bool TzEntityBoxes::blockBox(AcDbObjectId blockId, AcDbExtents& ext) {
  auto found = m_blocks.find(blockId);
  if (found == m_blocks.end()) {
    AcDbExtents box;
    AcDbBlockTableRecordPointer block(blockId, AcDb::kForRead);
    if (block) {
      for (AcDbObjectId id : block->entityIds()) {
        AcDbEntityPointer ent(id, AcDb::kForRead);
        AcDbExtents e;
        if (ent && ent->getGeomExtents(e) == Acad::eOk) box.addExt(e);
      }
    }
    // An empty box is kept too, so a missing or empty block is not read again.
    found = m_blocks.emplace(blockId, box).first;
  }
  ext = found->second;
  return !ext.isEmpty();
}

bool TzEntityBoxes::extentsOf(const AcDbEntity* ent, AcDbExtents& ext) {
  if (const AcDbUnknownEntity* u = AcDbUnknownEntity::cast(ent)) {
    TzRawGeometry g;
    if (!tzRawGeometry(*u, g)) return false;
    if (g.kind == TzRawKind::kDimension) return blockBox(tzBlockNamed(ent->database(), g.blockName), ext);
    AcDbExtents box;
    for (const AcGePoint3d& p : g.points) box.addPoint(p);
    ext = box;
    return !box.isEmpty();
  }
  return ent->getGeomExtents(ext) == Acad::eOk;
}
