#pragma once
// Preview information of a border, stored under a key the caller chooses:
// code (32-bit), two texts kept as they are, and a flag (16-bit 0 or 1).
#include "platform/db/object_id.h"
#include "platform/ge/adesk.h"
#include "platform/mfc/cstring.h"

struct stuPreviewBorderInfo {
  AcDbObjectId m_borderId;  // set by the read to the border it read from
  Adesk::Int32 m_previewCode = 0;
  CString m_previewText1;
  CString m_previewText2;
  bool m_previewFlag = false;
};
