/*
 * Walks the layout's block once and moves each invisible text to the marker layer. The layer is
 * looked up or made when the first such text turns up, so a sheet with no hidden text does not
 * gain it. The step returns kNone on every path, so a failure here does not stop the sheet.
 */
#include "layout/keyword_marker_layer.h"

#include <memory>
#include "layout/sheet_step.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/object_pointer.h"
#include "platform/db/symbol_table_pointer.h"
#include "platform/db/text.h"

const char* const kKeywordMarkerLayer = "TZ-KEYWORD-NOPLOT";

namespace {

// The layer's id, made not plotted when missing; null when it cannot be had.
AcDbObjectId markerLayer(AcDbDatabase* db) {
  AcDbLayerTablePointer layers(db, AcDb::kForRead);
  if (layers.openStatus() != Acad::eOk) return AcDbObjectId::kNull;
  AcDbObjectId id;
  // A layer already there is used as found; its plot setting is not changed.
  if (layers->getAt(kKeywordMarkerLayer, id) == Acad::eOk) return id;
  if (layers->upgradeOpen() != Acad::eOk) return AcDbObjectId::kNull;
  AcDbLayerTableRecordPointer layer;
  layer.create();  // deleted unless the table takes it
  layer->setName(kKeywordMarkerLayer);
  layer->setIsPlottable(false);
  if (layers->add(id, layer.object()) != Acad::eOk) return AcDbObjectId::kNull;
  return id;
}

}  // namespace

SheetError tzHideKeywordMarkers(SheetWork& w) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTableRecordPointer block(w.record.m_layoutBlockId, AcDb::kForRead);
  if (block.openStatus() != Acad::eOk) return SheetError::kNone;
  AcDbBlockTableRecordIterator* raw = nullptr;
  if (block->newIterator(raw) != Acad::eOk) return SheetError::kNone;
  std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
  AcDbObjectId layer;
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    if (it->getEntityId(id) != Acad::eOk) continue;
    AcDbObjectPointer<AcDbText> text(id, AcDb::kForRead);
    // An entity that is not a text fails to open as AcDbText, so this test skips it too.
    if (text.openStatus() != Acad::eOk || text->visibility() != AcDb::kInvisible) continue;
    if (layer.isNull()) layer = markerLayer(db);
    if (layer.isNull()) return SheetError::kNone;  // no layer to be had: the flag alone hides them
    // Only texts that must move are upgraded to write; if one refuses, the loop goes on.
    if (text->upgradeOpen() == Acad::eOk) text->setLayer(layer);
  }
  return SheetError::kNone;
}
