/*
 * Builds a viewport whose view height equals its paper height, 9 to 9, and hands it to a block.
 */
#include "platform/db/overall_viewport.h"
#include "platform/db/block_table_record.h"
#include "platform/db/viewport.h"

Acad::ErrorStatus tzAppendOverallViewport(AcDbBlockTableRecord* block) {
  if (block == nullptr) return Acad::eNullObjectPointer;
  AcDbViewport* vp = new AcDbViewport();
  vp->setCenterPoint(AcGePoint3d(6.0, 4.5, 0.0));
  vp->setWidth(12.0);
  vp->setHeight(9.0);
  vp->setViewCenter(AcGePoint2d(6.0, 4.5));
  vp->setViewHeight(9.0);
  vp->setNumber(1);
  AcDbObjectId id;
  Acad::ErrorStatus es = block->appendAcDbEntity(id, vp);
  if (es != Acad::eOk) {
    // The block refused the viewport, so it is still owned here.
    delete vp;
    return es;
  }
  vp->close();
  return Acad::eOk;
}
