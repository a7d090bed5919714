#pragma once
#include <vector>

#include "platform/ge/adesk.h"
#include "platform/mfc/cstring.h"
#include "services/block_cfg.h"
#include "services/cad_layer_info.h"
#include "services/gis_field_info.h"

// Geometry kinds of a GIS layer.
enum : int { kGisPointLayer = 0, kGisLineLayer = 1, kGisAreaLayer = 2 };

// A GIS layer's default legend style: the four settings of a legend entry the catalogue
// keeps (the legend turns them into its own style record).
struct CGISLegendStyle {
  int m_drawFrame = 1;   // 1: a frame around the sample box
  int m_drawSymbol = 0;  // non-zero: the symbol block in the box
  int m_selected = 1;    // non-zero: the layer takes part in the legend
  int m_fillMode = 0;    // 0 none, 1 solid, 2 the layer's hatch pattern
  bool operator==(const CGISLegendStyle& o) const {
    return m_drawFrame == o.m_drawFrame && m_drawSymbol == o.m_drawSymbol && m_selected == o.m_selected &&
           m_fillMode == o.m_fillMode;
  }
};

// A figure layer of a GIS layer: how its features are drawn; here only its text layer,
// whose text style labels the layer's features.
class CFigureLayer {
 public:
  // The text layer's look (its m_textStyle names the text style), or null when the layer
  // has no text style. Owned by the figure layer.
  CCADLayerInfo* GetTextLayerInfo() { return m_hasTextLayer ? &m_textLayer : nullptr; }
  const CCADLayerInfo* GetTextLayerInfo() const { return m_hasTextLayer ? &m_textLayer : nullptr; }

  CCADLayerInfo m_textLayer;
  bool m_hasTextLayer = false;
};

// A planning GIS layer of the catalogue.
class CGHGISLayer {
 public:
  Adesk::Int32 GetLayerId() const { return m_layerId; }
  const CString& GetLayerName() const { return m_layerName; }
  int GetGeometryType() const { return m_geometryType; }  // kGisPointLayer, kGisLineLayer, kGisAreaLayer
  // The standard CAD layers as a layer filter: their names joined by ",". The argument
  // is reserved (pass 0).
  CString GetStandLayers(int reserved = 0) const;
  // Figure layer 0 (the only one), null for any other index. Owned by the layer.
  CFigureLayer* GetFigureLayer(int index);
  const CFigureLayer* GetFigureLayer(int index) const;
  // The CAD look, the fields in the order feature attributes hold their values, and the
  // label symbol of a line layer (null when it has none).
  const CCADLayerInfo& GetCADLayerInfo() const { return m_cadLayerInfo; }
  const std::vector<CGISFieldInfo>& GetFields() const { return m_fields; }
  const _S_BlockCfg* GetLabelSymbol() const { return m_hasLabelSymbol ? &m_labelSymbol : nullptr; }
  const CGISLegendStyle& GetLegendStyle() const { return m_legendStyle; }
  // Whether name is one of the standard CAD layers (ignoring case).
  bool HasStandLayer(const char* name) const;

  bool operator==(const CGHGISLayer& o) const;

  Adesk::Int32 m_layerId = -1;
  CString m_layerName;
  int m_geometryType = kGisAreaLayer;
  std::vector<CString> m_standLayers;
  CCADLayerInfo m_cadLayerInfo;
  std::vector<CGISFieldInfo> m_fields;
  _S_BlockCfg m_labelSymbol;
  bool m_hasLabelSymbol = false;
  CGISLegendStyle m_legendStyle;
  CFigureLayer m_figureLayer;
};
