#pragma once
// One viewport of a sheet, completely: where it lies on the paper, which model window it
// shows at which scale, which outline clips it and which layers it freezes.
#include "platform/db/object_id.h"
#include "platform/ge/ge_point2d.h"
#include "platform/ge/ge_point3d.h"
#include "platform/mfc/cstring.h"

class CViewportParam {
 public:
  CViewportParam();
  CViewportParam(const CViewportParam& other);
  CViewportParam& operator=(const CViewportParam& other);
  ~CViewportParam();

  // Sets every field but the two reserved values; the frozen list is replaced by a copy.
  void Init(CString layerName, double scale, const AcGePoint3d& paperMaxPoint, const AcGePoint3d& paperMinPoint,
            const AcGePoint2d& modelMinPoint, const AcGePoint2d& modelMaxPoint, const AcDbObjectId& clipBoundaryId,
            const AcDbObjectIdArray& frozenLayerIds);

  CString m_layerName;          // empty: the viewport stays on the current layer
  double m_scale;               // denominator N of 1:N; custom scale 1000 / N when N > 0
  AcGePoint3d m_paperMaxPoint;  // upper-right corner on the paper
  AcGePoint3d m_paperMinPoint;  // lower-left corner on the paper
  AcGePoint2d m_modelMinPoint;  // the model window shown
  AcGePoint2d m_modelMaxPoint;
  AcDbObjectId m_clipBoundaryId;  // a lightweight polyline in model space, or null
  double m_reservedValue1;        // only copied
  double m_reservedValue2;
  AcDbObjectIdArray m_frozenLayerIds;
};
