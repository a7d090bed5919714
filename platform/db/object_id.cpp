/*
 * Answers queries about an id from the slot it points to, with a neutral answer for a null id.
 * Ordering compares handles first.
 */
#include "platform/db/object_id.h"
#include "platform/db/stub.h"

const AcDbObjectId AcDbObjectId::kNull;

bool AcDbObjectId::isValid() const { return m_stub != nullptr && m_stub->object != nullptr; }

bool AcDbObjectId::isErased() const { return m_stub != nullptr && m_stub->erased; }

AcDbHandle AcDbObjectId::handle() const { return m_stub == nullptr ? AcDbHandle() : AcDbHandle(m_stub->handle); }

AcDbDatabase* AcDbObjectId::database() const { return m_stub == nullptr ? nullptr : m_stub->db; }

bool AcDbObjectId::operator<(const AcDbObjectId& o) const {
  // A null id counts as handle 0, so it sorts before ids with a nonzero handle.
  const std::uint64_t a = m_stub == nullptr ? 0 : m_stub->handle;
  const std::uint64_t b = o.m_stub == nullptr ? 0 : o.m_stub->handle;
  if (a != b) return a < b;
  // Equal handles of different databases still need a strict order.
  return std::less<const AcDbStub*>()(m_stub, o.m_stub);
}
