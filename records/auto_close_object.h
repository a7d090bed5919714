#pragma once
// Holds one open database object and closes it on every path out of a scope.
//
// A holder is moved, never copied: two holders of one pointer would close the object
// twice. Assigning a holder (or a pointer) closes what this one held before.
class AcDbObject;

class AutoCloseObject {
 public:
  explicit AutoCloseObject(AcDbObject* obj = nullptr) : m_obj(obj) {}
  AutoCloseObject(AutoCloseObject&& other) noexcept : m_obj(other.m_obj) { other.m_obj = nullptr; }
  AutoCloseObject& operator=(AutoCloseObject&& other) noexcept;
  AutoCloseObject& operator=(AcDbObject* obj);
  AutoCloseObject(const AutoCloseObject&) = delete;
  AutoCloseObject& operator=(const AutoCloseObject&) = delete;
  ~AutoCloseObject() { CloseObject(); }

  // Closes the held object, if any, and forgets it.
  void CloseObject();
  AcDbObject* Object() const { return m_obj; }

 private:
  AcDbObject* m_obj;
};
