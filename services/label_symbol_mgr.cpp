/*
 * Finds a line feature's label symbol by reading the layer id from the entity and asking getLayer
 * for that layer in the entity's own database.
 */
#include "services/label_symbol_mgr.h"

#include "platform/db/entity.h"
#include "platform/db/object_pointer.h"
#include "services/entity_property.h"
#include "services/gis_core.h"

int CLabelSymbolMgr::GetSymbolConfig(const AcDbObjectId& featureId,
                                     CArray<_S_BlockCfg, _S_BlockCfg&>& cfgs) const {
  cfgs.RemoveAll();
  CFigureInfo info;
  AcDbDatabase* db = nullptr;
  {
    AcDbEntityPointer ent(featureId, AcDb::kForRead);
    if (ent.openStatus() != Acad::eOk || !ReadEntityProperty(ent.object(), info, 0)) return 0;
    db = ent->database();
  }
  const CGHGISLayer* layer = getLayer(info.GetLayerId(), 0, db, 0);
  if (layer == nullptr || layer->GetGeometryType() != kGisLineLayer || layer->GetLabelSymbol() == nullptr)
    return 0;
  // Add takes a non-const reference, so the catalogue's symbol is copied first and the caller gets
  // its own.
  _S_BlockCfg cfg = *layer->GetLabelSymbol();
  cfgs.Add(cfg);
  return 1;
}
