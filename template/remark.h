#pragma once
// One remark place of a template: a field remark "[RM=" (a GIS layer and one attribute
// field of its features, type 1) or a plain remark "[ORM=" (three numbers, type 2),
// with where its keyword text stands. The numbers are the host's; nothing here reads them.
#include "platform/ge/adesk.h"
#include "platform/ge/ge_point3d.h"
#include "platform/mfc/cstring.h"

class CRemark {
 public:
  CRemark();
  CRemark(const CRemark&) = default;
  CRemark& operator=(const CRemark&) = default;
  ~CRemark();

  Adesk::Int32 m_layerId = 0;  // number of a planning GIS layer
  CString m_fieldName;         // attribute field of that layer
  double m_value1 = 0;
  double m_value2 = 0;
  double m_value3 = 0;
  Adesk::Int32 m_intValue1 = 0;
  AcGePoint3d m_position;
  Adesk::Int32 m_remarkType = 1;  // 1 field remark, 2 plain remark
  Adesk::Int32 m_intValue2 = 0;
  Adesk::Int32 m_intValue3 = -1;
  Adesk::Int32 m_intValue4 = 0;
};
