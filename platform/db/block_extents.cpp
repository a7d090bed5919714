/*
 * Measures the contents of a block as they appear once placed by a transform, adding each entity's
 * box to the caller's. Nested references recurse: measuring one calls its getGeomExtents, which
 * comes back to tzAddBlockExtents for the inner block. The shared list g_active records the blocks
 * on that path and stops both cycles and very deep nesting.
 */
#include "platform/db/block_extents.h"
#include <algorithm>
#include <memory>
#include <vector>
#include "platform/db/attribute_definition.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/entity.h"
#include "platform/db/entity_access.h"
#include "platform/db/mtext.h"
#include "platform/db/text.h"
#include "platform/ge/extents.h"

namespace {
// With 32 blocks already active, a further level is skipped and still answers eOk.
constexpr std::size_t kMaxNesting = 32;
// The blocks being measured, outermost first: a block met again inside itself adds nothing.
std::vector<AcDbObjectId> g_active;

// Ties the list entry to a scope, so every return, including a refused open, takes the block off
// again.
struct ActiveBlock {
  explicit ActiveBlock(AcDbObjectId id) { g_active.push_back(id); }
  ~ActiveBlock() { g_active.pop_back(); }
};

// A clone leaves its drawing; a text that uses the drawing's current style keeps it.
void keepStyle(const AcDbEntity* from, AcDbEntity* clone) {
  // Read from the original, since the clone has no drawing to ask for its current style.
  AcDbDatabase* db = from->database();
  if (db == nullptr) return;
  if (AcDbText* t = AcDbText::cast(clone)) {
    if (t->textStyle().isNull()) t->setTextStyle(db->textstyle());
  } else if (AcDbMText* m = AcDbMText::cast(clone)) {
    if (m->textStyle().isNull()) m->setTextStyle(db->textstyle());
  }
}
}  // namespace

void tzAddPlacedEntityExtents(const AcDbEntity* ent, const AcGeMatrix3d& xform, AcDbExtents& ext) {
  std::unique_ptr<AcDbEntity> clone(AcDbEntity::cast(ent->clone()));
  AcDbExtents box;
  if (clone != nullptr) {
    keepStyle(ent, clone.get());
    // Transforming a clone leaves the drawing's entity unchanged. If either call refuses, control
    // falls through to the original's own box.
    if (clone->transformBy(xform) == Acad::eOk && clone->getGeomExtents(box) == Acad::eOk) {
      ext.addExt(box);
      return;
    }
  }
  if (ent->getGeomExtents(box) != Acad::eOk) return;
  box.transformBy(xform);
  ext.addExt(box);
}

Acad::ErrorStatus tzAddBlockExtents(AcDbObjectId blockId, const AcGeMatrix3d& xform, AcDbExtents& ext) {
  // Tested before the guard adds blockId, or each block would find itself and add nothing. Two
  // side-by-side references to one block both count, as the first has left the list by then.
  if (g_active.size() >= kMaxNesting || std::find(g_active.begin(), g_active.end(), blockId) != g_active.end())
    return Acad::eOk;
  ActiveBlock guard(blockId);
  TzEntityAccess blockAccess;
  Acad::ErrorStatus es = blockAccess.open(blockId, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  const AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(blockAccess.object());
  if (block == nullptr) return Acad::eNotThatKindOfClass;
  const std::vector<AcDbObjectId> ids = block->entityIds();  // a copy: the block closes first on error
  for (const AcDbObjectId& id : ids) {
    if (id.isErased()) continue;
    TzEntityAccess entAccess;
    es = entAccess.open(id, AcDb::kForRead);
    // Boxes added before a refused open stay in ext, so a caller needing all or nothing should
    // pass a local box.
    if (es != Acad::eOk) return es;
    const AcDbEntity* ent = AcDbEntity::cast(entAccess.object());
    if (ent == nullptr) continue;
    const AcDbAttributeDefinition* def = AcDbAttributeDefinition::cast(ent);
    if (def != nullptr && !def->isConstant()) continue;
    tzAddPlacedEntityExtents(ent, xform, ext);
  }
  return Acad::eOk;
}
