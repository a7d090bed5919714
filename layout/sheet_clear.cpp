/*
 * Copies the block's entity ids while the block is open for read, then erases the entities one at
 * a time once the inner scope has closed the block.
 */
#include "layout/sheet_clear.h"

#include <vector>

#include "platform/db/block_table_record.h"
#include "platform/db/object_pointer.h"
#include "platform/db/viewport.h"

int tzClearSheet(const AcDbObjectId& layoutBlockId) {
  std::vector<AcDbObjectId> ids;
  {
    AcDbObjectPointer<AcDbBlockTableRecord> block(layoutBlockId, AcDb::kForRead);
    if (block.openStatus() != Acad::eOk) return -1;
    ids = block->entityIds();
  }
  int erased = 0;
  for (const AcDbObjectId& id : ids) {
    AcDbEntityPointer ent(id, AcDb::kForWrite);
    if (ent.openStatus() != Acad::eOk) continue;  // erased already
    const AcDbViewport* vp = AcDbViewport::cast(ent.object());
    // A null cast means the entity is no viewport, so it goes too.
    if ((vp == nullptr || vp->number() != 1) && ent->erase() == Acad::eOk) ++erased;
  }
  return erased;
}
