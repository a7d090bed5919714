#include "layout/sheet_clear.h"

#include <vector>

#include "platform/db/block_table_record.h"
#include "platform/db/viewport.h"

int tzClearSheet(const AcDbObjectId& layoutBlockId) {
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, layoutBlockId, AcDb::kForRead) != Acad::eOk) return -1;
  const std::vector<AcDbObjectId> ids = block->entityIds();
  block->close();
  int erased = 0;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForWrite) != Acad::eOk) continue;   // erased already
    const AcDbViewport* vp = AcDbViewport::cast(ent);
    if (vp == nullptr || vp->number() != 1) {
      if (ent->erase() == Acad::eOk) ++erased;
    }
    ent->close();
  }
  return erased;
}
