#pragma once
// The configuration of one print border: its name and two texts the calling print module
// keeps with it. Stored in the border's "BorderXrecord" (name, text 2, text 1, each trimmed);
// the ids are the caller's and never stored.
#include "platform/db/object_id.h"
#include "platform/mfc/cstring.h"

class CBorderConfig {
 public:
  CString m_callerText1;
  AcDbObjectId m_callerId;
  CString m_borderName;
  CString m_callerText2;
  AcDbObjectIdArray m_callerIds1;
  AcDbObjectIdArray m_callerIds2;
  AcDbObjectIdArray m_callerIds3;
  AcDbObjectIdArray m_callerIds4;
  AcDbObjectIdArray m_callerIds5;
  AcDbObjectIdArray m_callerIds6;
};
