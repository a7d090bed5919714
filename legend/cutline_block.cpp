/*
 * Opens a block by name, builds a closed rectangle in memory and appends entities to a block. A
 * new outline belongs to the caller until it is passed to the append call; after that its pointer
 * must not be used, whether or not the block took it.
 */
#include "legend/cutline_block.h"

#include "platform/db/host_services.h"
#include "platform/db/polyline.h"

AcDbBlockTableRecordPointer tzOpenCutlineBlock(const CString& blockName) {
  AcDbBlockTableRecordPointer block;
  if (!blockName.IsEmpty())
    block.open(blockName, acdbHostApplicationServices()->workingDatabase(), AcDb::kForWrite);
  return block;
}

AcDbPolyline* tzNewBoxOutline(const AcGePoint3d& topLeft, double width, double height, const CString& layer) {
  AcDbPolyline* pl = new AcDbPolyline;
  const double x = topLeft.x, y = topLeft.y;
  pl->addVertexAt(0, AcGePoint2d(x, y));
  pl->addVertexAt(1, AcGePoint2d(x + width, y));
  pl->addVertexAt(2, AcGePoint2d(x + width, y - height));
  pl->addVertexAt(3, AcGePoint2d(x, y - height));
  // Closing supplies the fourth side without a fifth vertex: a box 8 by 4 from (0, 10) has its
  // lower corners at y 6.
  pl->setClosed(true);
  pl->setLayer(layer);
  return pl;
}

AcDbObjectId tzAppendToBlock(AcDbBlockTableRecord* block, AcDbEntity* ent) {
  AcDbObjectPointer<AcDbEntity> held;
  held.acquire(ent);
  AcDbObjectId id;
  if (block == nullptr || block->appendAcDbEntity(id, held.object()) != Acad::eOk) id.setNull();
  return id;  // held closes it, or deletes it when it never joined the drawing
}
