#include "layout/buffer_outline.h"

#include <memory>

#include "layout/border_buffer.h"
#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/object_pointer.h"
#include "platform/db/polyline.h"
#include "platform/db/symbol_table_pointer.h"
#include "records/layout_xrecord.h"
#include "records/system_names.h"
#include "services/acad_fun_manager.h"
#include "services/acad_layer_mgr.h"

namespace {

// Gives the layer of that name (ignoring case) the colour and the linetype. Layer names are
// unique ignoring case, so the table's own lookup finds the one record a walk would.
bool restyleLayer(const CString& name, const AcCmColor* color, AcDbObjectId linetypeId) {
  AcDbLayerTablePointer table(acdbHostApplicationServices()->workingDatabase(), AcDb::kForRead);
  if (table.openStatus() != Acad::eOk) return false;
  AcDbLayerTableRecord* raw = nullptr;
  if (table->getAt(name, raw, AcDb::kForWrite) != Acad::eOk) return true;
  AcDbLayerTableRecordPointer rec;
  rec.acquire(raw);
  if (color != nullptr) rec->setColor(*color);
  if (!linetypeId.isNull()) rec->setLinetypeObjectId(linetypeId);
  return true;
}

// The linetype the border is drawn with: its own, or its layer's when it has it by layer. A
// layer cannot take "ByLayer" or "ByBlock" as its linetype: null for by block.
AcDbObjectId drawnLinetype(const AcDbPolyline* border) {
  AcDbDatabase* db = border->database();
  const AcDbObjectId own = border->linetypeId();
  if (db == nullptr) return own;
  if (own == db->byBlockLinetype()) return AcDbObjectId::kNull;
  if (own != db->byLayerLinetype()) return own;
  AcDbLayerTableRecordPointer layer(border->layerId(), AcDb::kForRead);
  return layer.openStatus() == Acad::eOk ? layer->linetypeObjectId() : AcDbObjectId::kNull;
}

}  // namespace

int CreateBufferID(const CLayoutXrecord& record, AcDbObjectId& bufferId) {
  AcDbObjectPointer<AcDbPolyline> border(record.m_borderId, AcDb::kForRead);
  if (border.openStatus() != Acad::eOk) return 0;
  const CString borderLayer = border->layer();
  AcCmColor layerColor;
  const bool hasColor = CAcadLayerMgr().GetLayerColor(borderLayer, layerColor) == 1;
  const AcDbObjectId linetypeId = drawnLinetype(border.object());
  const double distance = BorderBufferDistance(border.object());
  if (distance <= 0) return 0;
  // The outline is ours until it is appended (which closes it).
  std::unique_ptr<AcDbPolyline> outline(NewBufferedOutline(border.object(), distance));
  if (outline == nullptr) return 0;

  const CString layerName = tzNotPrintLayerName(record.m_layoutName);
  CLayerConfig config(layerName);
  config.m_plottable = 0;
  CAcadLayerMgr().AddLayer(config);
  if (!restyleLayer(layerName, hasColor ? &layerColor : nullptr, linetypeId)) return 0;

  outline->setLayer(layerName);
  AcDbObjectId id;
  if (g_acadFunManager.appendToBlock(outline.get(), id, record.m_layoutBlockId, 1) != Acad::eOk) return 0;
  outline.release();
  bufferId = id;
  return 1;
}
