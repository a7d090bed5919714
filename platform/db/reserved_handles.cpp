/*
 * Hands out handles from the database's seed and moves a nonzero seed past any handle noted as in
 * use.
 */
#include "platform/db/reserved_handles.h"
#include "platform/db/database_impl.h"

AcDbHandle tzReserveHandle(AcDbDatabase* db) {
  AcDbDatabase::Impl& m = db->impl();
  if (m.deferPartHandles || m.seed == 0) return AcDbHandle();
  const std::uint64_t h = m.seed;
  tzNoteHandleInUse(db, AcDbHandle(h));
  return AcDbHandle(h);
}

void tzNoteHandleInUse(AcDbDatabase* db, const AcDbHandle& h) {
  if (db == nullptr || h.isNull()) return;
  AcDbDatabase::Impl& m = db->impl();
  if (h.value() > m.maxHandle) m.maxHandle = h.value();
  // With seed 16, noting 20 makes it 21; noting 9 leaves it at 16.
  if (m.seed != 0 && h.value() >= m.seed) m.seed = h.value() + 1;  // 0: no handle is left
}
