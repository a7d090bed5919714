#pragma once
#include "platform/db/object_id.h"
#include "platform/mfc/cstring.h"

class AcDbDatabase;
class AcCmColor;

// What a new layer is made with.
class CLayerConfig {
 public:
  CLayerConfig() = default;
  explicit CLayerConfig(const CString& layerName) : m_layerName(layerName) {}
  explicit CLayerConfig(const char* layerName) : m_layerName(layerName) {}

  CString m_layerName;
  int m_plottable = 1;   // 0: the layer does not print
  int m_colorIndex = 7;  // 1..255
  CString m_linetype = "Continuous";
};

// Layers of a drawing (the one given, else the working database). Names are compared
// ignoring case. Results: 1 success, 0 failure.
class CAcadLayerMgr {
 public:
  // 1 and the layer's id when there is a layer of that name; else 0 and a null id.
  int GetLayerId(const CString& name, AcDbObjectId& id, AcDbDatabase* db = nullptr);
  // Makes the layer when it is missing (colour 7, Continuous); a layer that exists is left
  // as it is. 1 when the layer exists afterwards.
  int AddLayer(const CString& name, AcDbDatabase* db = nullptr);
  // The same with the settings of cfg for a new layer: plottable flag, colour (an index
  // outside 1..255 gives 7) and linetype (one the drawing does not have gives Continuous).
  int AddLayer(const CLayerConfig& cfg, AcDbDatabase* db = nullptr);
  // 1 and the layer's colour; 0 when there is no such layer.
  int GetLayerColor(const CString& name, AcCmColor& color, AcDbDatabase* db = nullptr);
};
