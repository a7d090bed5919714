#include "legend/acad_cutline_mgr.h"

#include <memory>

#include "legend/cutline_block.h"
#include "legend/font_setup.h"
#include "legend/legend_placement.h"
#include "platform/db/block_reference.h"
#include "platform/db/entity.h"
#include "platform/db/hatch.h"
#include "platform/db/host_services.h"
#include "platform/db/polyline.h"
#include "platform/db/text.h"
#include "platform/mbcs/mbcs.h"
#include "services/entity_property.h"
#include "services/gis_core.h"

CAcadCutlineMgr::CAcadCutlineMgr() = default;
CAcadCutlineMgr::CAcadCutlineMgr(const CAcadCutlineMgr& other) = default;
CAcadCutlineMgr& CAcadCutlineMgr::operator=(const CAcadCutlineMgr& other) = default;
CAcadCutlineMgr::~CAcadCutlineMgr() = default;

int CAcadCutlineMgr::SetFont(AcDbObjectId& styleId) {
  return SelectFontStyle(m_fontConfig, styleId, nullptr, nullptr);
}

namespace {

// The feature's attribute record and its layer's CAD look, read through one read open.
// 0 when the entity does not open, carries no attributes or its layer has no look.
int readFeature(const AcDbObjectId& entityId, CFigureInfo& info, CCADLayerInfo*& look) {
  AcDbEntityPointer ent(entityId, AcDb::kForRead);
  return ent && ReadEntityProperty(ent.object(), info, 0) && info.GetFigureCADLayerInfo(look) ? 1 : 0;
}

// The block definition whose name equals name ignoring case, among those a legend can
// show: layouts are never symbols, nor is the block being drawn into (it would contain
// itself).
AcDbObjectId findSymbolBlock(const CString& name, AcDbObjectId targetBlockId) {
  AcDbBlockTablePointer table(acdbHostApplicationServices()->workingDatabase(), AcDb::kForRead);
  if (!table) return AcDbObjectId::kNull;
  AcDbBlockTableIterator* raw = nullptr;
  if (table->newIterator(raw) != Acad::eOk) return AcDbObjectId::kNull;
  const std::unique_ptr<AcDbBlockTableIterator> it(raw);
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    if (it->getRecordId(id) != Acad::eOk || id == targetBlockId) continue;
    AcDbBlockTableRecordPointer rec(id, AcDb::kForRead);
    if (rec && !rec->isLayout() && _mbsicmp(static_cast<LPCTSTR>(rec->name()), static_cast<LPCTSTR>(name)) == 0)
      return id;
  }
  return AcDbObjectId::kNull;
}

// The fill of the box: its outline, then a hatch over it in the layer's colour: solid,
// or the layer's pattern for mode 2. A pattern the drawing cannot draw leaves the box
// unfilled (the outline stays).
void drawFill(AcDbBlockTableRecord* block, const AcGePoint3d& pt, const CAcadCutlineParam& param, int fillMode,
              const CCADLayerInfo& look) {
  AcDbPolyline* outline = tzNewBoxOutline(pt, param.m_boxWidth, param.m_boxHeight, param.m_layerName);
  AcGePoint2dArray loop;
  AcGeDoubleArray bulges;
  for (unsigned int i = 0; i < outline->numVerts(); ++i) {
    AcGePoint2d p;
    outline->getPointAt(i, p);
    loop.append(p);
    bulges.append(0.0);
  }
  loop.append(loop[0]);
  bulges.append(0.0);
  tzAppendToBlock(block, outline);

  CString pattern = fillMode == 2 ? look.m_hatchPattern : CString();
  if (pattern.IsEmpty()) pattern = "Solid";
  AcDbObjectPointer<AcDbHatch> hatch;
  hatch.create();
  hatch->setNormal(AcGeVector3d(0, 0, 1));
  hatch->setElevation(0.0);
  hatch->setAssociative(false);
  if (hatch->setPattern(AcDbHatch::kPreDefined, pattern) != Acad::eOk) return;
  hatch->setHatchStyle(AcDbHatch::kNormal);
  hatch->setLayer(param.m_layerName);
  if (look.m_colorIndex >= 0 && look.m_colorIndex <= 256)
    hatch->setColorIndex(static_cast<Adesk::UInt16>(look.m_colorIndex));
  if (hatch->appendLoop(AcDbHatch::kExternal, loop, bulges) != Acad::eOk) return;
  hatch->evaluateHatch();
  AcDbHatch* made = nullptr;
  hatch.release(made);
  tzAppendToBlock(block, made);
}

// The symbol block at the box centre, stretched to a quarter of the box width and three
// quarters of its height about its base point. A symbol that measures nothing in a
// direction keeps scale 1 in it.
void drawSymbol(AcDbBlockTableRecord* block, const AcGePoint3d& centre, const CAcadCutlineParam& param,
                const CString& symbolName) {
  if (symbolName.IsEmpty()) return;
  const AcDbObjectId symbolId = findSymbolBlock(symbolName, block->objectId());
  if (symbolId.isNull()) return;
  AcDbBlockReference* made = new AcDbBlockReference(centre, symbolId);
  made->setRotation(0);
  made->setScaleFactors(AcGeScale3d(1, 1, 1));
  made->setLayer(param.m_layerName);
  const AcDbObjectId refId = tzAppendToBlock(block, made);
  AcDbObjectPointer<AcDbBlockReference> ref(refId, AcDb::kForWrite);
  AcDbExtents ext;
  if (!ref || ref->getGeomExtents(ext) != Acad::eOk) return;
  const double we = ext.maxPoint().x - ext.minPoint().x, he = ext.maxPoint().y - ext.minPoint().y;
  const double sx = we > 0 ? 0.25 * param.m_boxWidth / we : 1, sy = he > 0 ? 0.75 * param.m_boxHeight / he : 1;
  if (ref->setScaleFactors(AcGeScale3d(sx, sy, 1)) != Acad::eOk) ref->setScaleFactors(AcGeScale3d(1, 1, 1));
}

}  // namespace

int CAcadCutlineMgr::GetCutlineType(const AcDbObjectId& entityId, _enumEntityType& kind) {
  AcDbEntityPointer ent(entityId, AcDb::kForRead);
  if (!ent) return 0;
  CFigureInfo info;
  if (!ReadEntityProperty(ent.object(), info, 0) || info.GetLayerId() < 0) return 0;
  const CGHGISLayer* layer = getLayer(info.GetLayerId(), 0, nullptr, 0);
  if (layer == nullptr) return 0;
  switch (layer->GetGeometryType()) {
    case 0: kind = kPointEntity; break;
    case 1: kind = kLineEntity; break;
    case 2: kind = kAreaEntity; break;
    default: break;  // another kind leaves the caller's value
  }
  return 1;
}

int CAcadCutlineMgr::DrawCutlineByType(const CString& blockName, const AcDbObjectId& entityId, AcGePoint3d pt,
                                       const CAcadCutlineParam& param, const CCutlineStyle& style) {
  // A layer of a kind the legend does not know draws nothing rather than a guess.
  _enumEntityType kind = static_cast<_enumEntityType>(-1);
  if (!GetCutlineType(entityId, kind) || (kind != kPointEntity && kind != kLineEntity && kind != kAreaEntity))
    return 0;
  CFigureInfo info;
  CCADLayerInfo* look = nullptr;  // points into info
  if (!readFeature(entityId, info, look)) return 0;
  if (getLayer(info.GetLayerId(), 0, nullptr, 0) == nullptr) return 0;
  AcDbObjectId labelStyle;
  SetFont(labelStyle);
  if (kind == kLineEntity) DrawCutlineByTypeLine(blockName, entityId, pt, look, param);

  AcDbBlockTableRecordPointer block = tzOpenCutlineBlock(blockName);
  if (!block) return 0;
  const double w = param.m_boxWidth, h = param.m_boxHeight;
  if (style.m_fillMode != 0) drawFill(block.object(), pt, param, style.m_fillMode, *look);

  AcGePoint3d labelPoint;
  GetTLTextInsertPTByTLBlockInsertPT(pt, w, h, param.m_textGap, labelPoint);
  AcDbText* label = new AcDbText(labelPoint, look->m_caption, labelStyle, h, 0);
  label->setLayer(param.m_layerName);
  tzAppendToBlock(block.object(), label);

  if (style.m_drawSymbol != 0 || kind == kPointEntity)
    drawSymbol(block.object(), AcGePoint3d(pt.x + w / 2, pt.y - h / 2, 0), param, look->m_styleText);
  if (style.m_drawFrame == 1) tzAppendToBlock(block.object(), tzNewBoxOutline(pt, w, h, param.m_layerName));
  return 1;
}
