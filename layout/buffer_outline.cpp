#include "layout/buffer_outline.h"

#include "layout/border_buffer.h"
#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/polyline.h"
#include "records/layout_xrecord.h"
#include "services/acad_fun_manager.h"
#include "services/acad_layer_mgr.h"

namespace {

// Gives the layer of that name (ignoring case) the colour and the linetype. Layer names are
// unique ignoring case, so the table's own lookup finds the one record a walk would.
bool restyleLayer(const CString& name, const AcCmColor* color, AcDbObjectId linetypeId) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbLayerTable* table = nullptr;
  if (db == nullptr || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return false;
  AcDbLayerTableRecord* rec = nullptr;
  if (table->getAt(name, rec, AcDb::kForWrite) == Acad::eOk) {
    if (color != nullptr) rec->setColor(*color);
    if (!linetypeId.isNull()) rec->setLinetypeObjectId(linetypeId);
    rec->close();
  }
  table->close();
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
  AcDbLayerTableRecord* layer = nullptr;
  if (acdbOpenObject(layer, border->layerId(), AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
  const AcDbObjectId byLayer = layer->linetypeObjectId();
  layer->close();
  return byLayer;
}

}  // namespace

int CreateBufferID(const CLayoutXrecord& record, AcDbObjectId& bufferId) {
  AcDbPolyline* border = nullptr;
  if (acdbOpenObject(border, record.m_borderId, AcDb::kForRead) != Acad::eOk) return 0;
  const CString borderLayer = border->layer();
  AcCmColor layerColor;
  const bool hasColor = CAcadLayerMgr().GetLayerColor(borderLayer, layerColor) == 1;
  const AcDbObjectId linetypeId = drawnLinetype(border);
  const double distance = BorderBufferDistance(border);
  if (distance <= 0) {
    border->close();
    return 0;
  }
  AcDbPolyline* outline = NewBufferedOutline(border, distance);
  if (outline == nullptr) {
    border->close();
    return 0;
  }

  CString layerName;
  layerName.Format("QN-NOTPRINT-%s", static_cast<LPCTSTR>(record.m_layoutName));
  CLayerConfig config(layerName);
  config.m_plottable = 0;
  CAcadLayerMgr().AddLayer(config);
  if (!restyleLayer(layerName, hasColor ? &layerColor : nullptr, linetypeId)) {
    delete outline;
    border->close();
    return 0;
  }

  outline->setLayer(layerName);
  AcDbObjectId id;
  const bool appended = g_acadFunManager.appendToBlock(outline, id, record.m_layoutBlockId, 1) == Acad::eOk;
  if (appended) bufferId = id;
  else delete outline;
  border->close();
  return appended ? 1 : 0;
}
