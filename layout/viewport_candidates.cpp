/*
 * Steps through a block's entities and hands the viewports on one layer to a callback, which can
 * stop the walk.
 */
#include "layout/viewport_candidates.h"

#include <memory>

#include "platform/db/block_table_record.h"
#include "platform/db/object_pointer.h"
#include "platform/db/viewport.h"
#include "platform/mbcs/mbcs.h"

bool WalkViewportCandidates(const AcDbObjectId& blockId, const CString& layerName,
                            const std::function<bool(AcDbViewport*)>& visit) {
  AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForWrite);
  if (block.openStatus() != Acad::eOk) return false;
  AcDbBlockTableRecordIterator* raw = nullptr;
  // Without an iterator nothing is visited, yet the answer is true because the block did open.
  if (block->newIterator(raw) != Acad::eOk) return true;
  bool done = false;
  for (std::unique_ptr<AcDbBlockTableRecordIterator> it(raw); !it->done() && !done; it->step()) {
    AcDbObjectId id;
    it->getEntityId(id);
    AcDbEntityPointer ent(id, AcDb::kForWrite);
    // The cast gives null for other kinds of entity, which are passed over.
    AcDbViewport* vp = AcDbViewport::cast(ent.object());
    if (vp != nullptr && _mbsicmp(static_cast<LPCTSTR>(vp->layer()), static_cast<LPCTSTR>(layerName)) == 0)
      done = visit(vp);
  }
  return true;
}
