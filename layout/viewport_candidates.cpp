#include "layout/viewport_candidates.h"

#include "platform/db/block_table_record.h"
#include "platform/db/viewport.h"
#include "platform/mbcs/mbcs.h"

bool WalkViewportCandidates(const AcDbObjectId& blockId, const CString& layerName,
                            const std::function<bool(AcDbViewport*)>& visit) {
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, blockId, AcDb::kForWrite) != Acad::eOk) return false;
  AcDbBlockTableRecordIterator* it = nullptr;
  if (block->newIterator(it) != Acad::eOk) {
    block->close();
    return true;
  }
  bool done = false;
  for (; !it->done() && !done; it->step()) {
    AcDbEntity* ent = nullptr;
    if (it->getEntity(ent, AcDb::kForWrite) != Acad::eOk) continue;
    AcDbViewport* vp = AcDbViewport::cast(ent);
    if (vp != nullptr && _mbsicmp(static_cast<LPCTSTR>(vp->layer()), static_cast<LPCTSTR>(layerName)) == 0)
      done = visit(vp);
    ent->close();
  }
  delete it;
  block->close();
  return true;
}
