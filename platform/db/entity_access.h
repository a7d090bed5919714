#pragma once
#include "platform/db/object.h"

// An open the platform makes on its own behalf (extents of a block's entities, the
// attributes of a reference), closed when it goes. An object the caller holds open for
// write cannot be opened again; it is then used as it is, since the platform runs in
// the caller's thread and the caller is not using it at that moment.
class TzEntityAccess {
 public:
  TzEntityAccess() = default;
  ~TzEntityAccess() { release(); }
  TzEntityAccess(const TzEntityAccess&) = delete;
  TzEntityAccess& operator=(const TzEntityAccess&) = delete;

  // Any other refusal (an erased object, a fault armed by a test) is returned.
  Acad::ErrorStatus open(AcDbObjectId id, AcDb::OpenMode mode);
  AcDbObject* object() const { return m_obj; }
  void release();

 private:
  AcDbObject* m_obj = nullptr;
  bool m_opened = false;  // by us: close it; else borrowed from the caller's write open
};
