#pragma once
// A plain record the print module exchanges about a set of borders. Nothing here uses
// it; its members initialise themselves, so a default-made one holds no garbage.
#include "platform/db/object_id.h"
#include "platform/mfc/cstring.h"

class CBordersInfo {
 public:
  CBordersInfo() {}
  CBordersInfo& operator=(const CBordersInfo& other) = default;
  CBordersInfo(const CBordersInfo& other) = default;

  AcDbObjectIdArray m_borderIds;
  CString m_borderNames;
};
