#pragma once
// Where the template lies on the paper. The host owns and fills this record; the
// composition reads only the origin: a template point is placed on the paper by
// subtracting (m_originX, m_originY) and setting z to 0.
#include "platform/ge/ge_point3d.h"
#include "platform/mfc/cstring.h"

class CPaperSpatialConfig {
 public:
  CString m_paperName;   // the host's own settings; not read by the composition
  double m_originX = 0;  // the template point that lies at the paper origin
  double m_originY = 0;

  AcGePoint3d Place(const AcGePoint3d& templatePoint) const {
    return AcGePoint3d(templatePoint.x - m_originX, templatePoint.y - m_originY, 0.0);
  }
};
