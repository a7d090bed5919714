#pragma once
// What the plot reads from the drawing's tables, once per plot run: each layer's look and
// whether it prints, each linetype's dashes, the drawing's linetype scale.
#include <cstdint>
#include <unordered_map>
#include <vector>
#include "platform/db/color.h"
#include "platform/db/object_id.h"

class AcDbDatabase;

struct TzLayerLook {
  bool prints = true;  // not frozen, not off, plottable
  AcCmColor color;
  AcDbObjectId linetype;
  int weight = -3;  // hundredths of a millimetre, or the default (-3)
};

// A dash pattern as the linetype table holds it: > 0 a dash, < 0 a gap, 0 a dot.
struct TzDashes {
  std::vector<double> lengths;  // empty: continuous
};

class TzPlotStyles {
 public:
  explicit TzPlotStyles(AcDbDatabase* db);
  const TzLayerLook& layer(AcDbObjectId layerId);
  const TzDashes& dashes(AcDbObjectId linetypeId);
  AcDbObjectId layerZero() const { return m_layerZero; }
  AcDbObjectId byLayerLinetype() const { return m_byLayer; }
  AcDbObjectId byBlockLinetype() const { return m_byBlock; }
  double ltscale() const { return m_ltscale; }  // $LTSCALE, 1 when not given

 private:
  std::unordered_map<AcDbObjectId, TzLayerLook> m_layers;
  std::unordered_map<AcDbObjectId, TzDashes> m_dashes;
  TzLayerLook m_missing;
  TzDashes m_continuous;
  AcDbObjectId m_layerZero, m_byLayer, m_byBlock;
  double m_ltscale = 1;
};

// What an entity is drawn with, in page units (millimetres).
struct TzInk {
  double r = 0, g = 0, b = 0;
  double widthMm = 0.25;
  std::vector<double> dashMm;  // cairo's on/off form; empty: continuous
  double dashOffsetMm = 0;
};

// The printed colour of a resolved colour (an index or a true colour): colour 7, white on
// a dark screen, prints black on white paper.
std::uint32_t tzPrintedRgb(const AcCmColor& color);
