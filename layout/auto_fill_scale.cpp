#include <cmath>
#include "layout/auto_fill_scale.h"

#include <memory>

#include "layout/border_buffer.h"
#include "platform/db/object_pointer.h"
#include "platform/db/polyline.h"
#include "services/acad_entity_mgr.h"
#include "services/acad_fun_manager.h"
#include "services/common_fun_manager.h"
#include "template/template_param.h"

namespace {

// A temporary outline of the border widened by half its width, in model space; null when
// the border is no polyline of constant width > 0 or cannot be buffered.
AcDbObjectId addBufferedOutline(const AcDbObjectId& borderId) {
  std::unique_ptr<AcDbPolyline> outline;  // ours until appended (which closes it)
  {
    AcDbObjectPointer<AcDbPolyline> border(borderId, AcDb::kForRead);
    if (border.openStatus() != Acad::eOk) return AcDbObjectId::kNull;
    const double distance = BorderBufferDistance(border.object());
    if (distance > 0) outline.reset(NewBufferedOutline(border.object(), distance));
  }
  if (outline == nullptr) return AcDbObjectId::kNull;
  AcDbObjectId id;
  if (g_acadFunManager.appendToPaperOrModelSpace(outline.get(), 0, id, nullptr, 1) != Acad::eOk)
    return AcDbObjectId::kNull;
  outline.release();
  return id;
}

}  // namespace

int GetAutoFillViewScale(CString& scaleText, const AcDbObjectId& borderId, const CTemplateParam& templ) {
  const double w = templ.m_maxPoint.x - templ.m_minPoint.x;
  const double h = templ.m_maxPoint.y - templ.m_minPoint.y;
  if (!(w > 0 && h > 0)) return 0;

  const AcDbObjectId outlineId = addBufferedOutline(borderId);
  AcDbExtents ext;
  CAcadAcDbEntityMgr().GetExtends(outlineId.isNull() ? borderId : outlineId, ext);
  if (!outlineId.isNull()) g_acadFunManager.EraseAcDbObject(outlineId, 1, "");
  // No extents, no scale: a number made of the empty box would be no scale at all.
  if (ext.isEmpty()) return 0;

  const double sx = (ext.maxPoint().x - ext.minPoint().x) / w * 1000.0;
  const double sy = (ext.maxPoint().y - ext.minPoint().y) / h * 1000.0;
  const double s = sx > sy ? sx : sy;
  const double n = 100.0 * g_commonFunManager.Round(g_commonFunManager.Round(s + 0.5, 2, 1) * 0.01 + 0.5, 0, 1);
  // A border too large or too far out for any scale a plot can show (coordinates near
  // 1e308 give inf) has no scale.
  if (!std::isfinite(n) || n < 1 || n > 10000000) return 0;
  scaleText.Format("%.0f", n);
  return 1;
}
