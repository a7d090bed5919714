#pragma once
// A typed pointer that holds one open of a database object and ends it on every path out
// of its scope: a resident object is closed, an object that never joined a database is
// deleted (its maker owns it). The open/close accounting of the database sees exactly the
// opens and closes a careful caller would make by hand.
//
//   AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
//   if (pl.openStatus() != Acad::eOk) return;
//   pl->numVerts();
//
// The pointer is moved, never copied: two holders of one open would close it twice.
#include <utility>

#include "platform/db/object.h"

template <class T>
class AcDbObjectPointer {
 public:
  AcDbObjectPointer() = default;
  AcDbObjectPointer(AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) { open(id, mode, openErased); }
  ~AcDbObjectPointer() { end(); }
  AcDbObjectPointer(const AcDbObjectPointer&) = delete;
  AcDbObjectPointer& operator=(const AcDbObjectPointer&) = delete;
  AcDbObjectPointer(AcDbObjectPointer&& other) noexcept
      : m_obj(std::exchange(other.m_obj, nullptr)),
        m_status(std::exchange(other.m_status, Acad::eNullObjectPointer)) {}
  AcDbObjectPointer& operator=(AcDbObjectPointer&& other) noexcept {
    if (this != &other) {
      end();
      m_obj = std::exchange(other.m_obj, nullptr);
      m_status = std::exchange(other.m_status, Acad::eNullObjectPointer);
    }
    return *this;
  }

  // eOk while an object is held; otherwise why not (the open's refusal, or
  // eNullObjectPointer for a pointer that holds nothing).
  Acad::ErrorStatus openStatus() const { return m_status; }

  // Ends what is held, then opens the object of that id as T (an object of another
  // class gives eNotThatKindOfClass and is not left open).
  Acad::ErrorStatus open(AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
    end();
    T* obj = nullptr;
    m_status = acdbOpenObject(obj, id, mode, openErased);
    m_obj = obj;
    return m_status;
  }
  // Ends what is held and holds a new object of its own (not in a database).
  Acad::ErrorStatus create() {
    end();
    m_obj = new T;
    return m_status = Acad::eOk;
  }
  // Ends what is held and takes over obj (open, or not in a database); obj becomes null.
  Acad::ErrorStatus acquire(T*& obj) {
    if (obj == nullptr) return Acad::eNullObjectPointer;
    end();
    m_obj = std::exchange(obj, nullptr);
    return m_status = Acad::eOk;
  }
  // Gives up the object without ending its open: the caller now closes or deletes it.
  Acad::ErrorStatus release(T*& obj) {
    if (m_obj == nullptr) return Acad::eNullObjectPointer;
    obj = std::exchange(m_obj, nullptr);
    m_status = Acad::eNullObjectPointer;
    return Acad::eOk;
  }
  // Ends the open now (close, or delete when not in a database); what close() answered.
  Acad::ErrorStatus close() {
    if (m_obj == nullptr) return Acad::eNullObjectPointer;
    return end();
  }

  T* object() const { return m_obj; }
  T* operator->() const { return m_obj; }
  explicit operator bool() const { return m_obj != nullptr; }

 protected:
  // Ends what is held and keeps es as the open's refusal (for opens by other means).
  Acad::ErrorStatus refuse(Acad::ErrorStatus es) {
    end();
    return m_status = es;
  }

 private:
  Acad::ErrorStatus end() {
    Acad::ErrorStatus es = Acad::eOk;
    if (AcDbObject* obj = std::exchange(m_obj, nullptr)) {
      if (obj->isDatabaseResident()) es = obj->close();
      else delete obj;
    }
    m_status = Acad::eNullObjectPointer;
    return es;
  }

  T* m_obj = nullptr;
  Acad::ErrorStatus m_status = Acad::eNullObjectPointer;
};

class AcDbEntity;
using AcDbEntityPointer = AcDbObjectPointer<AcDbEntity>;
