#pragma once
#include "platform/ge/adesk.h"
#include "platform/mfc/cstring.h"

// The CAD look of a GIS layer: what its features look like on the map and in the legend.
class CCADLayerInfo {
 public:
  CString m_caption;  // the label of the layer's legend entry
  // Point layers: the symbol block's name; line layers: a linetype name and a linetype
  // scale joined by ";" ("DASHED;2").
  CString m_styleText;
  Adesk::Int32 m_colorIndex = 7;  // negative: no sample line
  double m_lineWidth = 0;
  CString m_hatchPattern;  // the fill of the legend box; empty for none
  CString m_textStyle;     // the text style of the layer's texts (a style of the drawing)

  bool operator==(const CCADLayerInfo& o) const {
    return m_caption == o.m_caption && m_styleText == o.m_styleText && m_colorIndex == o.m_colorIndex &&
           m_lineWidth == o.m_lineWidth && m_hatchPattern == o.m_hatchPattern && m_textStyle == o.m_textStyle;
  }
};
