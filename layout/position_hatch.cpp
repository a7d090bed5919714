#include "layout/position_hatch.h"

#include <memory>

#include "layout/leading_number.h"
#include "layout/transfer_matrix.h"
#include "layout/viewport_param.h"
#include "platform/db/hatch.h"
#include "platform/db/object_pointer.h"
#include "records/layout_xrecord.h"
#include "records/system_names.h"
#include "services/acad_fun_manager.h"
#include "services/acad_layer_mgr.h"
#include "layout/acad_block_table_mgr.h"
#include "template/template_param.h"

namespace {

constexpr double kDegreesToRadians = 0.017453292222222222;  // pi taken as 3.1415926
constexpr double kFallbackAngle = 0.5235987666666667;       // 30 degrees by the same factor
constexpr double kFallbackScale = 1.0;
const char* const kFallbackPattern = "ANSI31";

// A copy of the border in model space carried through the mapping, closed; null when the
// border cannot be opened or copied or the copy cannot be added.
AcDbObjectId carryBorder(const AcDbObjectId& borderId, const AcGeMatrix3d& toPaper) {
  AcDbObject* copy = nullptr;
  {
    AcDbObjectPointer<AcDbObject> source(borderId, AcDb::kForRead);
    if (source.openStatus() != Acad::eOk) return AcDbObjectId::kNull;
    copy = source->clone();
  }
  AcDbEntity* raw = AcDbEntity::cast(copy);
  if (raw == nullptr) {
    delete copy;
    return AcDbObjectId::kNull;
  }
  AcDbEntityPointer ent;
  ent.acquire(raw);  // deleted unless appended, closed once it is (left open by the append)
  AcDbObjectId id;
  if (g_acadFunManager.appendToPaperOrModelSpace(ent.object(), 0, id, nullptr, 0) != Acad::eOk)
    return AcDbObjectId::kNull;
  ent->transformBy(toPaper);
  return id;
}

}  // namespace

void CreatePosHatch(const CTemplateParam& templ, const CLayoutXrecord& record, const CViewportParam& viewport) {
  AcGeMatrix3d toPaper;
  if (GetTransferMatrix(viewport, toPaper) == 0) return;

  std::unique_ptr<AcDbHatch> hatch(new AcDbHatch);  // ours until appended (which closes it)
  hatch->setNormal(AcGeVector3d(0, 0, 1));
  hatch->setElevation(0.0);
  hatch->setAssociative(false);
  hatch->setHatchStyle(AcDbHatch::kNormal);
  hatch->setColor(templ.m_posHatchColor);
  const double angle = LeadingNumber(templ.m_posHatchAngle) * kDegreesToRadians;
  const double scale = LeadingNumber(templ.m_posHatchScale);
  if (hatch->setPatternAngle(angle) != Acad::eOk) hatch->setPatternAngle(kFallbackAngle);
  if (hatch->setPatternScale(scale) != Acad::eOk) hatch->setPatternScale(kFallbackScale);
  if (hatch->setPattern(AcDbHatch::kPreDefined, templ.m_posHatchPattern) != Acad::eOk)
    hatch->setPattern(AcDbHatch::kPreDefined, kFallbackPattern);

  const CString layerName = tzPrintHatchLayerName(record.m_layoutName);
  CAcadLayerMgr().AddLayer(layerName);
  CAcadBlockTableMgr().DeleteAcDbEntity(record.m_layoutBlockId, layerName);  // the earlier hatch
  hatch->setLayer(layerName);

  const AcDbObjectId carried = carryBorder(record.m_borderId, toPaper);
  bool looped = false;
  if (!carried.isNull()) {
    AcDbObjectIdArray loop;
    loop.append(carried);
    looped = hatch->appendLoop(AcDbHatch::kExternal, loop) == Acad::eOk;
    if (looped) {
      // The hatch keeps its own copy of the loop; the copy it was read from goes at once.
      hatch->setAssocObjIdsAt(0, AcDbObjectIdArray());
      hatch->evaluateHatch();
    }
    g_acadFunManager.EraseAcDbObject(carried, 1, kEraseTag);
  }
  // A hatch without its loop would hatch nothing: it is not added.
  AcDbObjectId hatchId;
  if (looped && g_acadFunManager.appendToBlock(hatch.get(), hatchId, record.m_layoutBlockId, 1) == Acad::eOk)
    hatch.release();
}
