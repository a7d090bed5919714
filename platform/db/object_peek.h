#pragma once
#include "platform/db/object.h"
#include "platform/db/stub.h"

// Internal to the platform: the object behind an id without opening it, for lookups the
// platform makes on its own behalf (a record's name, a table entry) that must not count as
// opens of the caller. Null for a null id or a slot without an object.
inline AcDbObject* tzPeekObject(AcDbObjectId id) { return id.stub() == nullptr ? nullptr : id.stub()->object; }

// Lets the platform read an object through its checked accessors without the read
// counting as an open of the caller's: the object counts one more reader while it lives.
class TzPeekRead {
 public:
  explicit TzPeekRead(const AcDbObject* obj) : m_stub(obj == nullptr ? nullptr : obj->stub()) {
    if (m_stub != nullptr) ++m_stub->readers;
  }
  ~TzPeekRead() {
    if (m_stub != nullptr) --m_stub->readers;
  }
  TzPeekRead(const TzPeekRead&) = delete;
  TzPeekRead& operator=(const TzPeekRead&) = delete;

 private:
  AcDbStub* m_stub;
};

// Sets the owner of a resident object whatever its open state: directly when it is open
// for write (or not resident), else through a write open of its own.
Acad::ErrorStatus tzSetOwnerOf(AcDbObjectId id, AcDbObjectId owner);
