/*
 * Finds a polyline a viewport can be clipped along, passing a lightweight polyline through by id
 * and converting another kind of border into a new entity in the layout's block.
 */
#include "layout/border_clip_outline.h"

#include "platform/db/entity.h"
#include "platform/db/object_pointer.h"
#include "platform/db/polyline.h"
#include "records/layout_xrecord.h"
#include "services/acad_fun_manager.h"
#include "services/entity_to_pl.h"

AcDbObjectId tzBorderClipSource(const CLayoutXrecord& record, bool& temporary) {
  temporary = false;
  AcDbEntityPointer border(record.m_borderId, AcDb::kForRead);
  if (border.openStatus() != Acad::eOk) return AcDbObjectId::kNull;
  if (AcDbPolyline::cast(border.object()) != nullptr) return record.m_borderId;
  // The outline belongs to the converter until the append makes it the drawing's.
  CAcadEntityToPLManager converter(border.object(), 1, 1, 1, 100, 0, 0);
  AcDbPolyline* outline = converter.GetNewPolyline();
  if (outline == nullptr) return AcDbObjectId::kNull;
  outline->setLayer(border->layerId());
  AcDbObjectId id;
  if (g_acadFunManager.appendToBlock(outline, id, record.m_layoutBlockId, 1) != Acad::eOk)
    return AcDbObjectId::kNull;
  // Set only after the append has succeeded, so with a null result the flag stays false and the
  // caller has nothing to erase.
  temporary = true;
  return id;
}
