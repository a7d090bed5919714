/*
 * Looks up layers, creates missing ones and reads their colour, with name lookups going through
 * g_acadFunManager. AddLayer by name wraps the name in a default CLayerConfig and passes it to the
 * full overload, which fills a new record completely before the layer table is opened for write.
 */
#include "services/acad_layer_mgr.h"

#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/linetype_table_record.h"
#include "platform/db/symbol_table_pointer.h"
#include "services/acad_fun_manager.h"

namespace {

AcDbDatabase* orWorking(AcDbDatabase* db) {
  return db != nullptr ? db : acdbHostApplicationServices()->workingDatabase();
}

AcDbObjectId findLinetype(AcDbDatabase* db, const CString& name) {
  AcDbLinetypeTablePointer table(db, AcDb::kForRead);
  AcDbObjectId id;
  // The id is nulled on failure so that callers can test isNull() alone.
  if (table.openStatus() != Acad::eOk || table->getAt(name, id) != Acad::eOk) id.setNull();
  return id;
}

}  // namespace

int CAcadLayerMgr::GetLayerId(const CString& name, AcDbObjectId& id, AcDbDatabase* db) {
  return g_acadFunManager.FindLayerIdByName(name, id, db);
}

int CAcadLayerMgr::AddLayer(const CString& name, AcDbDatabase* db) { return AddLayer(CLayerConfig(name), db); }

int CAcadLayerMgr::AddLayer(const CLayerConfig& cfg, AcDbDatabase* db) {
  // Resolved up front because the linetype search and the layer table below need an actual
  // database.
  db = orWorking(db);
  if (db == nullptr || cfg.m_layerName.IsEmpty()) return 0;
  AcDbObjectId existing;
  if (g_acadFunManager.FindLayerIdByName(cfg.m_layerName, existing, db)) return 1;

  AcDbObjectId linetype = cfg.m_linetype.IsEmpty() ? AcDbObjectId::kNull : findLinetype(db, cfg.m_linetype);
  // Covers both an empty linetype name and one that was not found. Should this id be null as well,
  // the setter below is skipped and the record keeps its own default.
  if (linetype.isNull()) linetype = db->continuousLinetype();
  AcDbLayerTableRecordPointer layer;
  layer.create();  // deleted unless the table takes it
  AcCmColor color;
  // The range is checked before the cast to 16 bits, where -1 would turn into 65535; 0 and 256
  // both give 7.
  const int index = cfg.m_colorIndex >= 1 && cfg.m_colorIndex <= 255 ? cfg.m_colorIndex : 7;
  color.setColorIndex(static_cast<Adesk::UInt16>(index));
  layer->setColor(color);
  bool ok = layer->setName(cfg.m_layerName) == Acad::eOk;
  ok = ok && layer->setIsPlottable(cfg.m_plottable != 0) == Acad::eOk;
  if (!linetype.isNull()) ok = ok && layer->setLinetypeObjectId(linetype) == Acad::eOk;
  // Leaving here drops the unowned record without the layer table having been touched.
  if (!ok) return 0;
  AcDbLayerTablePointer table(db, AcDb::kForWrite);
  AcDbObjectId id;
  return table.openStatus() == Acad::eOk && table->add(id, layer.object()) == Acad::eOk ? 1 : 0;
}

int CAcadLayerMgr::GetLayerColor(const CString& name, AcCmColor& color, AcDbDatabase* db) {
  AcDbObjectId id;
  if (!g_acadFunManager.FindLayerIdByName(name, id, db)) return 0;
  AcDbLayerTableRecordPointer layer(id, AcDb::kForRead);
  // On a failure color keeps the value the caller gave it.
  if (layer.openStatus() != Acad::eOk) return 0;
  color = layer->color();
  return 1;
}
