// Block references and the blocks of dimensions: the block's entities through the
// reference's transform, nested to any depth; a block met again inside itself is not
// entered again (it is drawn once and reported).
#include <algorithm>
#include <cmath>
#include "platform/db/attribute.h"
#include "platform/db/block_reference.h"
#include "platform/db/block_table_record.h"
#include "platform/db/entity.h"
#include "platform/db/symbol_table_pointer.h"
#include "plot/painter.h"
#include "plot/plot_report.h"

void TzPainter::drawBlock(AcDbObjectId blockId, const AcGeMatrix3d& xform, const AcDbEntity* holder,
                          AcDbObjectId layer, const TzDrawState& s) {
  TzPlotReport& report = *m_shared.report;
  if (std::find(s.blocks.begin(), s.blocks.end(), blockId) != s.blocks.end()) {
    AcDbBlockTableRecordPointer block(blockId, AcDb::kForRead);
    if (block) {
      const std::string name = block->name().str();
      if (std::find(report.selfInserting.begin(), report.selfInserting.end(), name) == report.selfInserting.end())
        report.selfInserting.push_back(name);
    }
    return;
  }
  std::vector<AcDbObjectId> ids;
  {
    AcDbBlockTableRecordPointer block(blockId, AcDb::kForRead);
    if (!block) return;
    ids = block->entityIds();
  }  // closed before its entities are drawn
  TzDrawState inner = s;
  inner.toPage = s.toPage * xform;
  inner.scale = tzPlaneScale(inner.toPage);
  // What the block's ByBlock and layer-0 entities take from the reference.
  AcCmColor color = holder->color();
  if (color.isByLayer()) color = m_shared.styles->layer(layer).color;
  else if (color.isByBlock()) color = s.byBlockColor;
  inner.byBlockColor = color;
  int weight = holder->lineWeight();
  if (weight == AcDb::kLnWtByLayer) weight = m_shared.styles->layer(layer).weight;
  else if (weight == AcDb::kLnWtByBlock) weight = s.byBlockWeight;
  inner.byBlockWeight = weight;
  AcDbObjectId linetype = holder->linetypeId();
  if (linetype.isNull() || linetype == m_shared.styles->byLayerLinetype())
    linetype = m_shared.styles->layer(layer).linetype;
  else if (linetype == m_shared.styles->byBlockLinetype()) linetype = s.byBlockLinetype;
  inner.byBlockLinetype = linetype;
  inner.layerForZero = layer;
  inner.blocks.push_back(blockId);
  for (AcDbObjectId id : ids) drawById(id, inner);
}

void TzPainter::drawReference(const AcDbBlockReference* ref, AcDbObjectId layer, const TzDrawState& s) {
  drawBlock(ref->blockTableRecord(), ref->blockTransform(), ref, layer, s);
  // The attributes are the reference's own, placed in the reference's space already.
  for (AcDbObjectId id : ref->attributeIds()) drawById(id, s);
  ++m_shared.report->drawn;
}
