#pragma once
// How the legend draws one GIS layer, as the host chooses it, and the kind of a
// feature's layer.
#include "platform/ge/adesk.h"

// The kind of a feature's GIS layer (its geometry kind).
enum _enumEntityType : int {
  kPointEntity = 0,  // block references: the symbol block is always drawn
  kLineEntity = 1,   // lightweight polylines: a sample line and its label symbol
  kAreaEntity = 2,   // closed lightweight polylines
};

// The host's legend style of one GIS layer: six integers, copied whole. The host fills
// it; the library never makes one up (a default-constructed one draws nothing extra and
// takes no part).
class CCutlineStyle {
 public:
  Adesk::Int32 m_layerId = -1;  // the GIS layer this style is for
  int m_drawFrame = 0;          // exactly 1: an outline around the sample box
  int m_reservedFlag = 0;       // the host's; not read here
  int m_drawSymbol = 0;         // non-zero: the symbol block in the box (point layers always)
  int m_selected = 0;           // non-zero: the layer takes part in the legend
  int m_fillMode = 0;           // 0 none, 2 the layer's hatch pattern, any other value solid
};
