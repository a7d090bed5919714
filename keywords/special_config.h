#pragma once
// The calling module's container of layer label configurations.
#include "keywords/cad_layer_confige.h"
#include "platform/ge/adesk.h"
#include "platform/mfc/carray.h"

class CSpecialConfig {
 public:
  CSpecialConfig();
  CSpecialConfig(const CSpecialConfig& other);
  CSpecialConfig& operator=(const CSpecialConfig& other);
  ~CSpecialConfig();

  // The calling module's value; starts at 0 so that copying a fresh record never reads
  // an unset value.
  Adesk::Int32 m_callerValue = 0;
  CArray<CCADLayerConfige, CCADLayerConfige&> m_layerConfigs;
};
