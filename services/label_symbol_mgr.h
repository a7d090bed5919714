#pragma once
#include "platform/db/object_id.h"
#include "platform/mfc/carray.h"
#include "services/block_cfg.h"

// Label symbols of the piping library: the blocks set along line features.
class CLabelSymbolMgr {
 public:
  // The label symbols of a feature (replacing what cfgs held): the label symbol its GIS
  // layer has in the catalogue, for a feature of a line layer. Returns how many (0 for an
  // entity that is no feature, of a layer that is not a line layer or has no label symbol).
  int GetSymbolConfig(const AcDbObjectId& featureId, CArray<_S_BlockCfg, _S_BlockCfg&>& cfgs) const;
};
