#pragma once
// One single-line text to be made: what CQNTextManager needs to create it.
#include "platform/db/db_types.h"
#include "platform/db/object_id.h"
#include "platform/ge/ge_point3d.h"
#include "platform/mfc/cstring.h"

class CAcadAcDbText {
 public:
  CAcadAcDbText();
  CAcadAcDbText(const CAcadAcDbText& other);
  CAcadAcDbText& operator=(const CAcadAcDbText& other);
  virtual ~CAcadAcDbText();

  AcGePoint3d m_position;  // insertion point, or the alignment point when centred
  CString m_layerName;
  CString m_textString;
  AcDbObjectId m_styleId;
  double m_height = 2.5;
  double m_rotation = 0;            // radians
  double m_widthFactor = 0;         // 0 or less keeps the new text's default
  Adesk::Int32 m_colorIndex = 256;  // by layer
  AcDb::TextHorzMode m_horzMode = AcDb::kTextLeft;
  AcDb::TextVertMode m_vertMode = AcDb::kTextBase;
};
