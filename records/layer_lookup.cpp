/*
 * Resolves a layer name to an id by walking the working database's layer table record by record
 * and stopping at the first match.
 */
#include "records/layer_lookup.h"

#include <memory>

#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/symbol_table_pointer.h"
#include "platform/mbcs/mbcs.h"

int FindLayerByName(const CString& layerName, AcDbObjectId& id) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return 0;
  AcDbLayerTablePointer table(db, AcDb::kForRead);
  if (table.openStatus() != Acad::eOk) return 0;
  AcDbLayerTableIterator* raw = nullptr;
  const Acad::ErrorStatus es = table->newIterator(raw, true, true);
  // The iterator is the caller's to delete, so the unique_ptr frees it both on a match and at the
  // end of the walk; a failed creation skips the loop and gives 0.
  std::unique_ptr<AcDbLayerTableIterator> it(raw);
  for (; es == Acad::eOk && it && !it->done(); it->step()) {
    AcDbObjectId recId;
    it->getRecordId(recId);
    AcDbLayerTableRecordPointer rec(recId, AcDb::kForRead);
    if (rec.openStatus() != Acad::eOk) continue;  // refused: not this one
    if (_mbsicmp(rec->name(), layerName) == 0) {
      id = recId;
      return 1;
    }
  }
  return 0;
}
