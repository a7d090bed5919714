/*
 * Chooses the key map's model window, then works out the scale for it. The margin is added once at
 * the end, whichever source gave the corners, so the scale has to be taken from the widened
 * corners.
 */
#include "layout/position_window.h"

#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "records/layout_xrecord.h"
#include "services/acad_entity_mgr.h"
#include "template/template_param.h"

void GetPositionWindow(const CLayoutXrecord& record, AcGePoint3d& lo, AcGePoint3d& hi) {
  bool fromRange = false;
  if (!record.m_positionRangeId.isNull()) {
    AcDbExtents ext;
    if (CAcadAcDbEntityMgr().GetExtends(record.m_positionRangeId, ext) == Acad::eOk && !ext.isEmpty()) {
      lo = ext.minPoint();
      hi = ext.maxPoint();
      fromRange = true;
    }
  }
  if (!fromRange) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const AcGePoint3d dmin = db != nullptr ? db->extmin() : AcGePoint3d::kOrigin;
    const AcGePoint3d dmax = db != nullptr ? db->extmax() : AcGePoint3d::kOrigin;
    if (record.m_positionWindowMode == 0 || record.m_positionWindowMode == 2) {
      lo = record.m_positionWindowMin;
      hi = record.m_positionWindowMax;
      // One coordinate outside replaces both: a stored corner (-5, 40) against extents starting at
      // (0, 0) becomes (0, 0), not (0, 40).
      if (lo.x < dmin.x || lo.y < dmin.y) lo = dmin;
      if (hi.x > dmax.x || hi.y > dmax.y) hi = dmax;
    } else {
      lo = dmin;
      hi = dmax;
    }
  }
  lo = AcGePoint3d(lo.x - kPositionWindowMargin, lo.y - kPositionWindowMargin, lo.z);
  hi = AcGePoint3d(hi.x + kPositionWindowMargin, hi.y + kPositionWindowMargin, hi.z);
}

double GetPositionScale(const AcGePoint3d& lo, const AcGePoint3d& hi, const CTemplateParam& templ) {
  const double w = templ.m_posMaxPoint.x - templ.m_posMinPoint.x;
  const double h = templ.m_posMaxPoint.y - templ.m_posMinPoint.y;
  if (!(w > 0 && h > 0)) return 0;
  const double rx = (hi.x - lo.x) / w;
  const double ry = (hi.y - lo.y) / h;
  // The larger ratio makes both sides fit: 2000 by 1000 units in a 100 by 100 window gives ratios
  // 20 and 10, so 20000.
  return 1000.0 * (rx > ry ? rx : ry);
}
