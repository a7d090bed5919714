/*
 * Builds the lines, boxes and texts of a sheet's decorations and hands each one to the block named
 * by the pen. The drawing functions finish an entity's geometry first and then pass it to one
 * shared append helper, which sets the layer and settles ownership. The layer has to exist before
 * anything is drawn on it, so tzPrepareSheetLayer comes before the first drawing call for a pen.
 */
#include "layout/sheet_entities.h"

#include <memory>

#include "layout/acad_block_table_mgr.h"
#include "platform/ge/extents.h"
#include "platform/db/hatch.h"
#include "platform/db/polyline.h"
#include "platform/db/text.h"
#include "services/acad_fun_manager.h"
#include "services/acad_layer_mgr.h"

namespace {

template <class T>
AcDbObjectId Append(const SheetPen& pen, std::unique_ptr<T> ent) {
  ent->setLayer(pen.layer);
  AcDbObjectId id;
  // Until the append succeeds the unique_ptr still owns the entity, so this early return deletes
  // it.
  if (g_acadFunManager.appendToBlock(ent.get(), id, pen.blockId, 1) != Acad::eOk) return AcDbObjectId::kNull;
  ent.release();  // the block owns it now
  return id;
}

}  // namespace

void tzPrepareSheetLayer(const SheetPen& pen) {
  CAcadLayerMgr().AddLayer(pen.layer);
  CAcadBlockTableMgr().DeleteAcDbEntity(pen.blockId, pen.layer);
}

AcDbObjectId tzSheetLine(const SheetPen& pen, const AcGePoint3d& a, const AcGePoint3d& b) {
  std::unique_ptr<AcDbPolyline> pl(new AcDbPolyline(2));
  pl->addVertexAt(0, AcGePoint2d(a.x, a.y));
  pl->addVertexAt(1, AcGePoint2d(b.x, b.y));
  return Append(pen, std::move(pl));
}

AcDbObjectId tzSheetBox(const SheetPen& pen, double x0, double y0, double x1, double y1, bool solid) {
  const AcGePoint2d corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  std::unique_ptr<AcDbPolyline> pl(new AcDbPolyline(4));
  for (unsigned int i = 0; i < 4; ++i) pl->addVertexAt(i, corners[i]);
  pl->setClosed(true);
  // The outline's id is the result even when the fill below cannot be made, so a caller does not
  // learn of a missing fill.
  const AcDbObjectId id = Append(pen, std::move(pl));
  if (solid && !id.isNull()) {
    std::unique_ptr<AcDbHatch> fill(new AcDbHatch);
    fill->setNormal(AcGeVector3d(0, 0, 1));
    fill->setAssociative(false);
    fill->setPattern(AcDbHatch::kPreDefined, "SOLID");
    AcGePoint2dArray loop;
    for (const AcGePoint2d& c : corners) loop.append(c);
    if (fill->appendLoop(AcDbHatch::kExternal, loop, AcGeDoubleArray()) == Acad::eOk) {
      fill->evaluateHatch();
      Append(pen, std::move(fill));
    }
  }
  return id;
}

AcDbObjectId tzSheetText(const SheetPen& pen, const CString& text, const AcGePoint3d& at, double height,
                         AcDb::TextHorzMode horz, AcDb::TextVertMode vert, double maxWidth) {
  if (text.IsEmpty()) return AcDbObjectId::kNull;
  std::unique_ptr<AcDbText> t(new AcDbText(at, text, pen.styleId, height, 0));
  if (!pen.styleId.isNull() && t->textStyle() != pen.styleId) t->setTextStyle(AcDbObjectId::kNull);
  t->setHorizontalMode(horz);
  t->setVerticalMode(vert);
  // With modes other than the default left and baseline, the text is placed by its alignment
  // point, so it is set after both modes.
  t->setAlignmentPoint(at);
  if (maxWidth > 0) {
    AcDbExtents ext;
    if (t->getGeomExtents(ext) == Acad::eOk) {
      const double width = ext.maxPoint().x - ext.minPoint().x;
      // The extents are measured after style and modes are set, since the style affects the width.
      // A text 50 wide with maxWidth 40 and factor 1 gets factor 0.8; one that already fits keeps
      // its factor.
      if (width > maxWidth) t->setWidthFactor(t->widthFactor() * maxWidth / width);
    }
  }
  return Append(pen, std::move(t));
}
