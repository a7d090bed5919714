#pragma once
#include <cstddef>
#include <functional>
#include "platform/db/handle.h"
#include "platform/mfc/ac_array.h"

class AcDbDatabase;
class AcDbObject;
struct AcDbStub;

// The id of a database object: a reference to the object's slot in its database.
// An id stays valid (and keeps naming its object, erased or not) for the life of the database.
class AcDbObjectId {
 public:
  static const AcDbObjectId kNull;

  AcDbObjectId() = default;
  explicit AcDbObjectId(AcDbStub* stub) : m_stub(stub) {}

  bool isNull() const { return m_stub == nullptr; }
  void setNull() { m_stub = nullptr; }
  // Not null and the object exists (it may be erased).
  bool isValid() const;
  bool isErased() const;
  AcDbHandle handle() const;
  AcDbDatabase* database() const;
  AcDbStub* stub() const { return m_stub; }

  bool operator==(const AcDbObjectId& o) const { return m_stub == o.m_stub; }
  bool operator!=(const AcDbObjectId& o) const { return m_stub != o.m_stub; }
  // Ordered by handle, so sorted containers of ids are reproducible.
  bool operator<(const AcDbObjectId& o) const;
  bool operator>(const AcDbObjectId& o) const { return o < *this; }

 private:
  AcDbStub* m_stub = nullptr;
};

using AcDbObjectIdArray = AcArray<AcDbObjectId>;

namespace std {
template <>
struct hash<AcDbObjectId> {
  size_t operator()(const AcDbObjectId& id) const noexcept { return std::hash<const void*>()(id.stub()); }
};
}  // namespace std
