/*
 * Scales the entities of one layer inside a block, and reads a polyline's vertices into an array.
 * Both work on database ids and open the objects only for the duration of the call.
 */
#include "legend/legend_geometry.h"

#include <memory>

#include "platform/db/block_table_record.h"
#include "platform/db/object_pointer.h"
#include "platform/db/symbol_table_pointer.h"
#include "platform/db/entity.h"
#include "platform/db/polyline.h"
#include "platform/ge/ge_matrix3d.h"
#include "platform/mbcs/mbcs.h"

int transformBySacle(AcDbObjectId blockId, CString layerName, double scale, AcGePoint3d basePoint) {
  AcDbBlockTableRecordPointer block(blockId, AcDb::kForWrite);
  AcDbBlockTableRecordIterator* raw = nullptr;
  if (!block || block->newIterator(raw) != Acad::eOk) return 1;
  // The caller owns the iterator that newIterator allocates, so it is held here to be deleted on
  // return.
  const std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
  // basePoint stays fixed: with base x 10 and scale 0.5, a point at x 14 moves to 12.
  const AcGeMatrix3d scaling = AcGeMatrix3d::scaling(scale, basePoint);
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    if (it->getEntityId(id) != Acad::eOk) continue;
    AcDbEntityPointer ent(id, AcDb::kForWrite);
    if (ent && _mbsicmp(static_cast<LPCTSTR>(ent->layer()), static_cast<LPCTSTR>(layerName)) == 0)
      ent->transformBy(scaling);
  }
  return 1;
}

int GetPolylinePointsArray(const AcDbObjectId& polylineId, AcArray<AcGePoint2d>& points) {
  AcDbObjectPointer<AcDbPolyline> pl(polylineId, AcDb::kForRead);
  // A failed open leaves pl empty and ends the loop at once.
  for (unsigned int i = 0; pl && i < pl->numVerts(); ++i) {
    AcGePoint2d p;
    if (pl->getPointAt(i, p) == Acad::eOk) points.append(p);
  }
  return points.isEmpty() ? 0 : 1;
}
