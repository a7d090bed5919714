/*
 * Caches what a plot looks up in the drawing's tables, so a layer that opens is read once however
 * many entities use it. The constructor takes the fixed ids and the linetype scale; layer() and
 * dashes() fill their maps on first request. A later change in the drawing does not reach an entry
 * already held.
 */
#include "plot/plot_styles.h"
#include <cmath>
#include <cstdlib>
#include "platform/db/database.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/linetype_table_record.h"
#include "platform/db/symbol_table_pointer.h"
#include "plot/aci_colors.h"

TzPlotStyles::TzPlotStyles(AcDbDatabase* db) {
  m_layerZero = db->layerZero();
  m_byLayer = db->byLayerLinetype();
  m_byBlock = db->byBlockLinetype();
  const RawTags& header = db->unmodelledHeader();
  for (std::size_t i = 0; i + 1 < header.size(); ++i)
    if (header[i].code == 9 && header[i].value == "$LTSCALE" && header[i + 1].code == 40) {
      const double v = std::strtod(header[i + 1].value.c_str(), nullptr);
      // Text that is not a number parses as 0 and, like a negative scale, leaves the default of 1.
      if (std::isfinite(v) && v > 0) m_ltscale = v;
    }
}

const TzLayerLook& TzPlotStyles::layer(AcDbObjectId layerId) {
  auto found = m_layers.find(layerId);
  if (found != m_layers.end()) return found->second;
  AcDbLayerTableRecordPointer rec(layerId, AcDb::kForRead);
  // The default look prints; it is not cached, so the next call tries the layer again.
  if (!rec) return m_missing;
  TzLayerLook look;
  look.prints = !rec->isFrozen() && !rec->isOff() && rec->isPlottable();
  look.color = rec->color();
  look.linetype = rec->linetypeObjectId();
  look.weight = rec->lineWeight();
  return m_layers.emplace(layerId, look).first->second;
}

const TzDashes& TzPlotStyles::dashes(AcDbObjectId linetypeId) {
  if (linetypeId.isNull()) return m_continuous;
  auto found = m_dashes.find(linetypeId);
  if (found != m_dashes.end()) return found->second;
  TzDashes d;
  AcDbLinetypeTableRecordPointer rec(linetypeId, AcDb::kForRead);
  if (rec) {
    double total = 0;
    for (int i = 0; i < rec->numDashes(); ++i) {
      const double v = rec->dashLengthAt(i);
      if (!std::isfinite(v)) {
        d.lengths.clear();
        break;
      }
      d.lengths.push_back(v);
      total += std::fabs(v);
    }
    if (!(total > 0)) d.lengths.clear();  // nothing but dots or zeros: drawn continuous
  }
  // A linetype that does not open is cached too, as an empty pattern.
  return m_dashes.emplace(linetypeId, d).first->second;
}

std::uint32_t tzPrintedRgb(const AcCmColor& color) {
  if (color.isByColor()) return color.rgb() & 0xFFFFFF;
  const int index = color.colorIndex();
  // Index 0 (by block) and 256 (by layer) name no colour themselves and fall to black.
  if (index == 7 || index < 1 || index > 255) return 0;
  return tzAciRgb(index);
}
