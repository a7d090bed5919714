#pragma once
// Holds one open database object and closes it on every path out of a scope: the print
// records' name for the platform's object pointer (an object that never joined a database
// is deleted instead, as the pointer does).
//
// A holder is moved, never copied: two holders of one pointer would close the object
// twice. Assigning a holder (or a pointer) closes what this one held before.
#include "platform/db/object_pointer.h"

class AutoCloseObject {
 public:
  explicit AutoCloseObject(AcDbObject* obj = nullptr) { m_held.acquire(obj); }
  AutoCloseObject(AutoCloseObject&& other) noexcept = default;
  AutoCloseObject& operator=(AutoCloseObject&& other) noexcept = default;
  AutoCloseObject& operator=(AcDbObject* obj) {
    if (obj != m_held.object()) {
      m_held.close();
      m_held.acquire(obj);
    }
    return *this;
  }

  // Closes the held object, if any, and forgets it.
  void CloseObject() { m_held.close(); }
  AcDbObject* Object() const { return m_held.object(); }

 private:
  AcDbObjectPointer<AcDbObject> m_held;
};
