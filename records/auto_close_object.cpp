/*
 * Replaces or releases the one object a holder owns. Both assignments go through CloseObject,
 * which empties the holder before closing, so nothing is closed twice.
 */
#include "records/auto_close_object.h"

#include "platform/db/object.h"

AutoCloseObject& AutoCloseObject::operator=(AutoCloseObject&& other) noexcept {
  if (this != &other) {
    CloseObject();
    m_obj = other.m_obj;
    other.m_obj = nullptr;
  }
  return *this;
}

AutoCloseObject& AutoCloseObject::operator=(AcDbObject* obj) {
  if (obj != m_obj) {
    CloseObject();
    m_obj = obj;
  }
  return *this;
}

void AutoCloseObject::CloseObject() {
  if (m_obj != nullptr) {
    AcDbObject* obj = m_obj;
    m_obj = nullptr;
    obj->close();
  }
}
