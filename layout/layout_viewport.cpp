#include "layout/layout_viewport.h"

#include "layout/acad_viewport_mgr.h"
#include "layout/border_clip_outline.h"
#include "layout/border_print_xml.h"
#include "layout/buffer_outline.h"
#include "layout/leading_number.h"
#include "layout/paper_spatial_config.h"
#include "layout/position_hatch.h"
#include "layout/position_window.h"
#include "layout/viewport_param.h"
#include "platform/db/object_pointer.h"
#include "platform/db/polyline.h"
#include "records/layout_xrecord.h"
#include "records/system_names.h"
#include "services/acad_entity_mgr.h"
#include "services/acad_fun_manager.h"
#include "services/acad_layer_mgr.h"
#include "services/acad_layout_mgr.h"
#include "template/template_param.h"

#include <cmath>

namespace {

// The ids of the named layers that exist, in order; with trim the names lose their
// surrounding white space first; the kept layer is left out unless it is null.
AcDbObjectIdArray freezeList(const CStringArray& names, bool trim, const AcDbObjectId& kept) {
  AcDbObjectIdArray ids(0, 8);
  CAcadLayerMgr layers;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    CString name = names[i];
    if (trim) name.Trim();
    AcDbObjectId id;
    layers.GetLayerId(name, id);
    if (!id.isNull() && (kept.isNull() || id != kept)) ids.append(id);
  }
  return ids;
}

void eraseOutline(const AcDbObjectId& id) {
  AcDbObjectPointer<AcDbPolyline> outline(id, AcDb::kForWrite);
  if (outline.openStatus() == Acad::eOk) {
    outline->erase();
  } else {
    g_acadFunManager.EraseAcDbObject(id, 1, "");  // whatever it is, it must not stay
  }
}

}  // namespace

void CreateLayoutViewPort(AcDbObjectId borderId, CLayoutXrecord& record, CStringArray& frontLayers,
                          CStringArray& backLayers, CStringArray& positionLayers, CString keptLayerName,
                          CTemplateParam& templ, CPaperSpatialConfig& paper, int& positionFlag) {
  AcDbExtents ext;  // empty when the border has no extents: the composition goes on with it
  CAcadAcDbEntityMgr().GetExtends(borderId, ext);
  const AcGePoint2d modelMin(ext.minPoint().x, ext.minPoint().y);
  const AcGePoint2d modelMax(ext.maxPoint().x, ext.maxPoint().y);

  AcDbObjectId keptId;
  g_acadFunManager.FindLayerIdByName(keptLayerName, keptId);

  CBorderPrintXml layers;
  layers.m_frontLayers.Copy(frontLayers);
  layers.m_backLayers.Copy(backLayers);
  layers.m_positionLayers.Copy(positionLayers);
  CreateViewPorts(record, layers, keptId, templ, paper, modelMin, modelMax, positionFlag);
}

void CreateViewPorts(CLayoutXrecord& record, const CBorderPrintXml& borderLayers, const AcDbObjectId& keptLayerId,
                     const CTemplateParam& templ, const CPaperSpatialConfig& paper, const AcGePoint2d& modelMin,
                     const AcGePoint2d& modelMax, int& positionFlag) {
  CAcadLayoutMgr().SetCurrentLayoutId(record.m_layoutId);
  double scale = LeadingNumber(record.m_scaleDenominator);
  if (!std::isfinite(scale)) scale = 0;  // "inf" is no scale
  const AcGePoint3d paperMin = paper.Place(templ.m_minPoint);
  const AcGePoint3d paperMax = paper.Place(templ.m_maxPoint);

  CAcadLayerMgr layers;
  const CString hatchLayer = tzPrintHatchLayerName(record.m_layoutName);
  AcDbObjectId hatchLayerId;
  layers.GetLayerId(hatchLayer, hatchLayerId);

  CAcadViewportMgr viewports;
  const AcDbObjectId noClip;

  // Background: the surroundings of the sheet.
  AcDbObjectIdArray backList = freezeList(borderLayers.m_backLayers, false, keptLayerId);
  if (!hatchLayerId.isNull()) backList.append(hatchLayerId);
  record.m_backViewportLayer = kBackgroundViewportLayer;
  layers.AddLayer(kBackgroundViewportLayer);
  CViewportParam back;
  back.Init(kBackgroundViewportLayer, scale, paperMax, paperMin, modelMin, modelMax, noClip, backList);
  viewports.DrawViewport(record.m_layoutBlockId, back);

  // Front: on top, clipped along the border's outer edge (its centre line when the border
  // cannot be buffered, converted to a polyline when it is none).
  AcDbObjectId clipId;
  bool temporary = CreateBufferID(record, clipId) == 1;
  if (!temporary) clipId = tzBorderClipSource(record, temporary);
  AcDbObjectIdArray frontList = freezeList(borderLayers.m_frontLayers, true, keptLayerId);
  if (!hatchLayerId.isNull()) frontList.append(hatchLayerId);
  record.m_frontViewportLayer = kFrontViewportLayer;
  layers.AddLayer(kFrontViewportLayer);
  // The clip outline is centred on the viewport, so it lies on the border only when it is
  // centred where the border is. A buffer or a converted outline need not be (a sharp
  // corner reaches further out than a blunt one; an ellipse's points fall inside it): the
  // front viewport then moves with it, view and frame alike, and still shows the model
  // exactly where the background does.
  AcGeVector3d shift;
  if (temporary && scale > 0) {
    AcDbExtents ext;
    if (CAcadAcDbEntityMgr().GetExtends(clipId, ext) == Acad::eOk) {
      shift = AcGeVector3d((ext.minPoint().x + ext.maxPoint().x - modelMin.x - modelMax.x) * 0.5,
                           (ext.minPoint().y + ext.maxPoint().y - modelMin.y - modelMax.y) * 0.5, 0);
    }
  }
  const AcGeVector3d paperShift = shift * (1000.0 / (scale > 0 ? scale : 1));
  const AcGeVector2d modelShift(shift.x, shift.y);
  CViewportParam front;
  front.Init(kFrontViewportLayer, scale, paperMax + paperShift, paperMin + paperShift, modelMin + modelShift,
             modelMax + modelShift, clipId, frontList);
  viewports.DrawViewport(record.m_layoutBlockId, front);
  if (temporary) eraseOutline(clipId);  // the viewport drew its own copy

  // Position: a key map of a wider area with the sheet hatched over it.
  if (templ.m_hasPosWindow != 1 || templ.m_hasPosHatch != 1) return;
  AcGePoint3d lo, hi;
  GetPositionWindow(record, lo, hi);
  const double positionScale = GetPositionScale(lo, hi, templ);
  if (!(positionScale > 0)) return;  // no window to fit into, or none to show
  const AcDbObjectIdArray positionList = freezeList(borderLayers.m_positionLayers, false, AcDbObjectId::kNull);
  layers.AddLayer(kPositionViewportLayer);
  g_acadFunManager.modifyLayer(kPositionViewportLayer, 0, 1, 0, -1, nullptr);
  record.m_positionViewportLayer = kPositionViewportLayer;
  CViewportParam position;
  position.Init(kPositionViewportLayer, positionScale, paper.Place(templ.m_posMaxPoint),
                paper.Place(templ.m_posMinPoint), AcGePoint2d(lo.x, lo.y), AcGePoint2d(hi.x, hi.y), noClip,
                positionList);
  viewports.DrawViewport(record.m_layoutBlockId, position);
  CreatePosHatch(templ, record, position);
  positionFlag = 1;
}
