#pragma once
#include "platform/db/object_id.h"

// Switching the current space through the host's layout manager. Results: 1 success,
// 0 failure. The former layout is not restored afterwards.
class CAcadLayoutMgr {
 public:
  // Makes that layout (model or paper) current in its drawing.
  int SetCurrentLayoutId(const AcDbObjectId& layoutId);
  // Makes model space current in the working database.
  int ChangeToModelSpace();
};
