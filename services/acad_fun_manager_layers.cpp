#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/symbol_table_pointer.h"
#include "services/acad_fun_manager.h"

namespace {

AcDbDatabase* orWorking(AcDbDatabase* db) {
  return db != nullptr ? db : acdbHostApplicationServices()->workingDatabase();
}

}  // namespace

int CAcadFunManager::FindLayerIdByName(const CString& name, AcDbObjectId& id, AcDbDatabase* db) {
  id.setNull();
  db = orWorking(db);
  if (db == nullptr || name.IsEmpty()) return 0;
  AcDbLayerTablePointer table(db, AcDb::kForRead);
  if (table.openStatus() != Acad::eOk) return 0;
  if (table->getAt(name, id) != Acad::eOk) id.setNull();
  return id.isNull() ? 0 : 1;
}

int CAcadFunManager::modifyLayer(const CString& name, int frozen, int on, int locked, int colorIndex,
                                 AcDbDatabase* db) {
  if (colorIndex != -1 && (colorIndex < 1 || colorIndex > 255)) return 0;
  db = orWorking(db);
  AcDbObjectId id;
  if (!FindLayerIdByName(name, id, db)) return 0;
  // The current layer cannot be frozen: what is drawn next would not show.
  if (frozen > 0 && id == db->clayer()) return 0;
  AcDbLayerTableRecordPointer layer(id, AcDb::kForWrite);
  if (layer.openStatus() != Acad::eOk) return 0;
  // Freezing is the one setting a layer may refuse, so it goes first: a refusal leaves
  // the layer as it was.
  if (frozen >= 0 && layer->setIsFrozen(frozen != 0) != Acad::eOk) return 0;
  if (on >= 0) layer->setIsOff(on == 0);
  if (locked >= 0) layer->setIsLocked(locked != 0);
  if (colorIndex != -1) {
    AcCmColor color;
    color.setColorIndex(static_cast<Adesk::UInt16>(colorIndex));
    layer->setColor(color);
  }
  return 1;
}
