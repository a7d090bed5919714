#include "services/label_symbol_mgr.h"

#include "platform/db/entity.h"
#include "services/entity_property.h"
#include "services/gis_core.h"

int CLabelSymbolMgr::GetSymbolConfig(const AcDbObjectId& featureId, CArray<_S_BlockCfg, _S_BlockCfg&>& cfgs) const {
  cfgs.RemoveAll();
  AcDbEntity* ent = nullptr;
  if (acdbOpenAcDbEntity(ent, featureId, AcDb::kForRead) != Acad::eOk) return 0;
  CFigureInfo info;
  const int found = ReadEntityProperty(ent, info, 0);
  AcDbDatabase* db = ent->database();
  ent->close();
  if (!found) return 0;
  const CGHGISLayer* layer = getLayer(info.GetLayerId(), 0, db, 0);
  if (layer == nullptr || layer->GetGeometryType() != kGisLineLayer || layer->GetLabelSymbol() == nullptr) return 0;
  _S_BlockCfg cfg = *layer->GetLabelSymbol();
  cfgs.Add(cfg);
  return 1;
}
