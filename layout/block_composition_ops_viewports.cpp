// The viewport operations of a composed sheet: freezing and thawing layers in one
// viewport, reading its frozen layers, new scale or twist for the viewports of a layer.
#include <cmath>
#include <memory>

#include "layout/viewport_candidates.h"
#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/object_pointer.h"
#include "platform/db/symbol_table_pointer.h"
#include "platform/db/viewport.h"
#include "platform/mbcs/mbcs.h"
#include "records/system_names.h"
#include "layout/block_composition_ops.h"

namespace {

// Applies one freeze or thaw call to the first candidate; 1 when there was one.
int actOnFirst(const AcDbObjectId& blockId, const CString& layerName,
               const std::function<void(AcDbViewport*)>& act) {
  bool found = false;
  WalkViewportCandidates(blockId, layerName, [&](AcDbViewport* vp) {
    act(vp);
    found = true;
    return true;
  });
  return found ? 1 : 0;
}

// The layers of the working database whose name contains "QNPRINTHATCH" (case
// sensitive), the position-hatch layers of every layout. false when the layer table
// cannot be read.
bool hatchLayerIds(AcDbObjectIdArray& ids) {
  AcDbLayerTablePointer table(acdbHostApplicationServices()->workingDatabase(), AcDb::kForRead);
  if (table.openStatus() != Acad::eOk) return false;
  AcDbLayerTableIterator* raw = nullptr;
  if (table->newIterator(raw) != Acad::eOk) return true;
  for (std::unique_ptr<AcDbLayerTableIterator> it(raw); !it->done(); it->step()) {
    AcDbObjectId id;
    it->getRecordId(id);
    AcDbLayerTableRecordPointer rec(id, AcDb::kForRead);
    if (rec.openStatus() != Acad::eOk) continue;
    if (_mbsstr(static_cast<LPCTSTR>(rec->name()), kPrintHatchLayerMark) != nullptr) ids.append(id);
  }
  return true;
}

}  // namespace

int CBlockCompositionOps::FreezeLayersInViewport(const AcDbObjectId& blockId, const CString& layerName,
                                                 const AcDbObjectIdArray& layerIds) {
  return actOnFirst(blockId, layerName, [&](AcDbViewport* vp) { vp->freezeLayersInViewport(layerIds); });
}

int CBlockCompositionOps::ThawViewportLayers(const AcDbObjectId& blockId, const CString& layerName,
                                             const AcDbObjectIdArray& layerIds) {
  return actOnFirst(blockId, layerName, [&](AcDbViewport* vp) { vp->thawLayersInViewport(layerIds); });
}

int CBlockCompositionOps::freezeLayersInViewport(const AcDbObjectId& blockId, const CString& layerName,
                                                 const AcDbObjectIdArray& layerIds, int alsoHatchLayers) {
  const int found = FreezeLayersInViewport(blockId, layerName, layerIds);
  if (alsoHatchLayers != 1) return found;
  AcDbObjectIdArray hatchLayers;
  if (!hatchLayerIds(hatchLayers)) return 0;
  if (hatchLayers.length() > 0) FreezeLayersInViewport(blockId, layerName, hatchLayers);
  return found;
}

int CBlockCompositionOps::getFrozenLayerList(const AcDbObjectId& blockId, const CString& layerName,
                                             AcDbObjectIdArray& ids) const {
  bool read = false;
  WalkViewportCandidates(blockId, layerName, [&](AcDbViewport* vp) {
    AcDbObjectIdArray list;
    if (vp->getFrozenLayerList(list) != Acad::eOk) return false;  // try the next candidate
    ids = list;
    read = true;
    return true;
  });
  return read ? 1 : 0;
}

int CBlockCompositionOps::ThawViewportAllLayers(const AcDbObjectId& blockId, const CString& layerName) {
  bool thawed = false;
  WalkViewportCandidates(blockId, layerName, [&](AcDbViewport* vp) {
    thawed = vp->thawAllLayersInViewport() == Acad::eOk;
    return thawed;
  });
  return thawed ? 1 : 0;
}

int CBlockCompositionOps::RefreshViewportScale(const AcDbObjectId& blockId, const CString& layerName,
                                               const double& oldScale, const double& newScale) {
  if (!(newScale > 0)) return 0;
  const double oldValue = oldScale, newValue = newScale;  // the caller's may alias
  int result = 0;
  WalkViewportCandidates(blockId, layerName, [&](AcDbViewport* vp) {
    const AcGePoint3d centre = vp->centerPoint();
    const AcDbObjectId clipId = vp->nonRectClipEntityId();
    if (!clipId.isNull() && oldValue > 0) {
      // The clip outline was drawn at 1000 / old paper units per model unit; the frame
      // follows it, so the viewport keeps showing what its outline encloses.
      const AcGeMatrix3d resize = AcGeMatrix3d::scaling(oldValue / newValue, centre);
      AcDbEntityPointer clip(clipId, AcDb::kForWrite);
      if (clip.openStatus() == Acad::eOk) clip->transformBy(resize);
      vp->transformBy(resize);
    }
    if (vp->setCustomScale(1000.0 / newValue) == Acad::eOk) result = 1;
    return false;
  });
  return result;
}

int CBlockCompositionOps::RefreshViewportAngle(const AcDbObjectId& blockId, const CString& layerName,
                                               double& angle) {
  if (!(angle > 0)) return 0;
  const double twist = angle;
  WalkViewportCandidates(blockId, layerName, [&](AcDbViewport* vp) {
    if (vp->nonRectClipEntityId().isNull()) vp->setTwistAngle(twist);
    return false;
  });
  return 0;
}

int CBlockCompositionOps::TwistViewports(const AcDbObjectId& blockId, const CString& layerName, double angle) {
  if (!std::isfinite(angle)) return 0;
  int result = 0;
  WalkViewportCandidates(blockId, layerName, [&](AcDbViewport* vp) {
    const double before = vp->twistAngle();
    if (vp->setTwistAngle(angle) != Acad::eOk) return false;
    const double turn = vp->twistAngle() - before;
    // A view twisted by t shows model space turned by -t: the display coordinates of the
    // centre's model point turn by -turn, and so does the paper image about the centre.
    const AcGePoint2d c = vp->viewCenter();
    const double cs = std::cos(turn), sn = std::sin(turn);
    vp->setViewCenter(AcGePoint2d(c.x * cs + c.y * sn, -c.x * sn + c.y * cs));
    const AcDbObjectId clipId = vp->nonRectClipEntityId();
    if (!clipId.isNull()) {
      AcDbEntityPointer clip(clipId, AcDb::kForWrite);
      if (clip.openStatus() == Acad::eOk)
        clip->transformBy(AcGeMatrix3d::rotation(-turn, AcGeVector3d::kZAxis, vp->centerPoint()));
    }
    result = 1;
    return false;
  });
  return result;
}
