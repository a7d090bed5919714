#include "layout/acad_viewport_mgr.h"

#include "layout/viewport_param.h"
#include "platform/db/block_table_record.h"
#include "platform/db/object_pointer.h"
#include "platform/db/polyline.h"
#include "platform/db/viewport.h"

namespace {

// A copy of the boundary as the clip outline, appended to the open block: scaled about the
// model origin by factor, on the layer, then moved so that its extents are centred on the
// viewport. Null when the boundary cannot be used.
AcDbObjectId appendClipOutline(AcDbBlockTableRecord* block, const CViewportParam& p, double factor,
                               const AcGePoint3d& viewportCentre) {
  AcDbObject* copy = nullptr;
  {
    AcDbEntityPointer source(p.m_clipBoundaryId, AcDb::kForRead);
    if (source.openStatus() != Acad::eOk) return AcDbObjectId::kNull;
    copy = source->clone();
  }
  AcDbPolyline* raw = AcDbPolyline::cast(copy);
  if (raw == nullptr) {
    delete copy;  // only a lightweight polyline can clip
    return AcDbObjectId::kNull;
  }
  AcDbObjectPointer<AcDbPolyline> outline;
  outline.acquire(raw);  // deleted unless appended, closed once it is
  outline->setVisibility(AcDb::kVisible);
  outline->setClosed(true);
  outline->transformBy(AcGeMatrix3d::scaling(factor, AcGePoint3d::kOrigin));
  if (!p.m_layerName.IsEmpty()) outline->setLayer(p.m_layerName);
  // An outline without extents (no vertices) would clip the whole view away.
  AcDbExtents ext;
  AcDbObjectId id;
  if (outline->getGeomExtents(ext) != Acad::eOk || block->appendAcDbEntity(id, outline.object()) != Acad::eOk)
    return AcDbObjectId::kNull;
  // Centre the outline on the viewport; bulges and widths stay.
  const double dx = (ext.minPoint().x + ext.maxPoint().x) * 0.5 - viewportCentre.x;
  const double dy = (ext.minPoint().y + ext.maxPoint().y) * 0.5 - viewportCentre.y;
  for (unsigned int i = 0; i < outline->numVerts(); ++i) {
    AcGePoint2d pt;
    outline->getPointAt(i, pt);
    outline->setPointAt(i, AcGePoint2d(pt.x - dx, pt.y - dy));
  }
  return id;
}

}  // namespace

int CAcadViewportMgr::DrawViewport(const AcDbObjectId& blockId, const CViewportParam& p) {
  AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForWrite);
  if (block.openStatus() != Acad::eOk) return 1;

  AcDbObjectPointer<AcDbViewport> vp;
  vp.create();
  vp->setWidth(p.m_paperMaxPoint.x - p.m_paperMinPoint.x);
  vp->setHeight(p.m_paperMaxPoint.y - p.m_paperMinPoint.y);
  vp->setLocked();
  const AcGePoint3d centre((p.m_paperMaxPoint.x + p.m_paperMinPoint.x) * 0.5,
                           (p.m_paperMaxPoint.y + p.m_paperMinPoint.y) * 0.5, 0.0);
  vp->setCenterPoint(centre);
  vp->setViewCenter(AcGePoint2d((p.m_modelMinPoint.x + p.m_modelMaxPoint.x) * 0.5,
                                (p.m_modelMinPoint.y + p.m_modelMaxPoint.y) * 0.5));
  const bool scaled = p.m_scale > 0;
  if (scaled) vp->setCustomScale(1000.0 / p.m_scale);
  if (p.m_frozenLayerIds.length() > 0) vp->freezeLayersInViewport(AcDbObjectIdArray(p.m_frozenLayerIds));

  AcDbObjectId vpId;
  if (block->appendAcDbEntity(vpId, vp.object()) != Acad::eOk) return 1;
  vp.close();

  AcDbObjectId clipId;
  if (!p.m_clipBoundaryId.isNull() && scaled)
    clipId = appendClipOutline(block.object(), p, 1000.0 / p.m_scale, centre);

  if (vp.open(vpId, AcDb::kForWrite) == Acad::eOk) {
    if (!clipId.isNull()) {
      vp->setNonRectClipEntityId(clipId);
      vp->setNonRectClipOn();
    }
    if (!p.m_layerName.IsEmpty()) vp->setLayer(p.m_layerName);
    vp->setOn();
  }
  return 1;
}
