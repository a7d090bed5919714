/*
 * Maps attribute field types to extended-data group codes, and gives GIS layers their filter text,
 * name matching and comparison.
 */
#include "services/gis_layer.h"

#include "platform/mbcs/mbcs.h"

// Rests on 0 standing for no known type, so a new type needs only its case in GisFieldGroupCode.
bool IsGisFieldType(int type) { return GisFieldGroupCode(type) != 0; }

int GisFieldGroupCode(int type) {
  switch (type) {
    case kGisFieldText: return 1000;
    case kGisFieldInteger: return 1071;
    case kGisFieldRoundedReal:
    case kGisFieldReal: return 1040;
    default: return 0;
  }
}

CString CGHGISLayer::GetStandLayers(int) const {
  CString list;
  for (const CString& name : m_standLayers) {
    if (!list.IsEmpty()) list += ",";
    list += name;
  }
  return list;
}

CFigureLayer* CGHGISLayer::GetFigureLayer(int index) { return index == 0 ? &m_figureLayer : nullptr; }
const CFigureLayer* CGHGISLayer::GetFigureLayer(int index) const { return index == 0 ? &m_figureLayer : nullptr; }

bool CGHGISLayer::HasStandLayer(const char* name) const {
  for (const CString& layer : m_standLayers)
    if (_mbsicmp(reinterpret_cast<const unsigned char*>(layer.GetString()),
                 reinterpret_cast<const unsigned char*>(name)) == 0)
      return true;
  return false;
}

// Order counts in the standard layers and fields, as the vectors are compared element by element.
// A label symbol is compared only when both layers have one, so values left behind a false flag do
// not matter; the text layer is compared whatever its flag says.
bool CGHGISLayer::operator==(const CGHGISLayer& o) const {
  return m_layerId == o.m_layerId && m_layerName == o.m_layerName && m_geometryType == o.m_geometryType &&
         m_standLayers == o.m_standLayers && m_cadLayerInfo == o.m_cadLayerInfo && m_fields == o.m_fields &&
         m_hasLabelSymbol == o.m_hasLabelSymbol && (!m_hasLabelSymbol || m_labelSymbol == o.m_labelSymbol) &&
         m_legendStyle == o.m_legendStyle && m_figureLayer.m_hasTextLayer == o.m_figureLayer.m_hasTextLayer &&
         m_figureLayer.m_textLayer == o.m_figureLayer.m_textLayer;
}
