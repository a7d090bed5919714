#include "records/layer_lookup.h"

#include <memory>

#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/layer_table_record.h"
#include "platform/mbcs/mbcs.h"

int FindLayerByName(const CString& layerName, AcDbObjectId& id) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return 0;
  AcDbLayerTable* table = nullptr;
  if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return 0;
  AcDbLayerTableIterator* raw = nullptr;
  const Acad::ErrorStatus es = table->newIterator(raw, true, true);
  std::unique_ptr<AcDbLayerTableIterator> it(raw);
  int found = 0;
  for (; es == Acad::eOk && it && !it->done() && !found; it->step()) {
    AcDbLayerTableRecord* rec = nullptr;
    if (it->getRecord(rec, AcDb::kForRead) != Acad::eOk) continue;   // refused: not this one
    if (_mbsicmp(rec->name(), layerName) == 0) {
      id = rec->objectId();
      found = 1;
    }
    rec->close();
  }
  table->close();
  return found;
}
