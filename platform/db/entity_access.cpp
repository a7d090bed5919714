#include "platform/db/entity_access.h"
#include "platform/db/object_peek.h"
#include "platform/db/stub.h"

Acad::ErrorStatus TzEntityAccess::open(AcDbObjectId id, AcDb::OpenMode mode) {
  release();
  // Opening an object the caller holds open for write would be a violation of its own.
  AcDbObject* held = tzPeekObject(id);
  if (held != nullptr && held->stub() != nullptr && held->stub()->writer && !id.isErased()) {
    m_obj = held;
    m_opened = false;
    return Acad::eOk;
  }
  AcDbObject* obj = nullptr;
  Acad::ErrorStatus es = acdbOpenAcDbObject(obj, id, mode);
  if (es != Acad::eOk) return es;
  m_obj = obj;
  m_opened = true;
  return es;
}

void TzEntityAccess::release() {
  if (m_obj != nullptr && m_opened) m_obj->close();
  m_obj = nullptr;
  m_opened = false;
}
