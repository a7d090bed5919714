#include "services/acad_layer_mgr.h"

#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/linetype_table_record.h"
#include "services/acad_fun_manager.h"

namespace {

AcDbDatabase* orWorking(AcDbDatabase* db) {
  return db != nullptr ? db : acdbHostApplicationServices()->workingDatabase();
}

AcDbObjectId findLinetype(AcDbDatabase* db, const CString& name) {
  AcDbLinetypeTable* table = nullptr;
  if (db->getLinetypeTable(table, AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
  AcDbObjectId id;
  if (table->getAt(name, id) != Acad::eOk) id.setNull();
  table->close();
  return id;
}

}  // namespace

int CAcadLayerMgr::GetLayerId(const CString& name, AcDbObjectId& id, AcDbDatabase* db) {
  return g_acadFunManager.FindLayerIdByName(name, id, db);
}

int CAcadLayerMgr::AddLayer(const CString& name, AcDbDatabase* db) {
  return AddLayer(CLayerConfig(name), db);
}

int CAcadLayerMgr::AddLayer(const CLayerConfig& cfg, AcDbDatabase* db) {
  db = orWorking(db);
  if (db == nullptr || cfg.m_layerName.IsEmpty()) return 0;
  AcDbObjectId existing;
  if (g_acadFunManager.FindLayerIdByName(cfg.m_layerName, existing, db)) return 1;

  AcDbObjectId linetype = cfg.m_linetype.IsEmpty() ? AcDbObjectId::kNull : findLinetype(db, cfg.m_linetype);
  if (linetype.isNull()) linetype = db->continuousLinetype();
  AcDbLayerTableRecord* layer = new AcDbLayerTableRecord;
  AcCmColor color;
  const int index = cfg.m_colorIndex >= 1 && cfg.m_colorIndex <= 255 ? cfg.m_colorIndex : 7;
  color.setColorIndex(static_cast<Adesk::UInt16>(index));
  layer->setColor(color);
  bool ok = layer->setName(cfg.m_layerName) == Acad::eOk;
  ok = ok && layer->setIsPlottable(cfg.m_plottable != 0) == Acad::eOk;
  if (!linetype.isNull()) ok = ok && layer->setLinetypeObjectId(linetype) == Acad::eOk;
  AcDbLayerTable* table = nullptr;
  if (!ok || db->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) {
    delete layer;
    return 0;
  }
  AcDbObjectId id;
  const Acad::ErrorStatus es = table->add(id, layer);
  table->close();
  if (es != Acad::eOk) {
    delete layer;   // never made resident: still ours
    return 0;
  }
  layer->close();
  return 1;
}

int CAcadLayerMgr::GetLayerColor(const CString& name, AcCmColor& color, AcDbDatabase* db) {
  AcDbObjectId id;
  if (!g_acadFunManager.FindLayerIdByName(name, id, db)) return 0;
  AcDbLayerTableRecord* layer = nullptr;
  if (acdbOpenObject(layer, id, AcDb::kForRead) != Acad::eOk) return 0;
  color = layer->color();
  layer->close();
  return 1;
}
