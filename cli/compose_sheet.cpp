/*
 * Makes one sheet from a request and a loaded template. The layout comes first because the later
 * steps write into its block; the scale, the template copy with its keywords and the viewports
 * follow, and the print record is stored last, once those steps have filled it. One CLayoutXrecord
 * runs through the whole path and collects the ids and settings. A failing step returns at once
 * with a message and undoes nothing that was already done to the drawing.
 */
#include "cli/compose_sheet.h"

#include "cli/cli_messages.h"
#include "cli/compose_template.h"
#include "cli/sheet_reset.h"
#include "keywords/replace_key_config.h"
#include "layout/auto_fill_scale.h"
#include "layout/layout_viewport.h"
#include "layout/paper_spatial_config.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/host_services.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/layout_manager.h"
#include "records/acad_layout_xrecord_mgr.h"
#include "records/layout_xrecord.h"
#include "template/acad_block_table_mgr.h"
#include "template/template_param.h"

namespace {
// Tells a composed layout from another paper layout by the "TZPrintConfig" entry in its extension
// dictionary. A layout or dictionary that cannot be opened counts as not composed, and
// prepareLayout then leaves its content in place.
bool carriesPrintRecord(const AcDbObjectId& layoutId) {
  AcDbObject* layout = nullptr;
  if (acdbOpenAcDbObject(layout, layoutId, AcDb::kForRead) != Acad::eOk) return false;
  const AcDbObjectId xdictId = layout->extensionDictionary();
  layout->close();
  AcDbDictionary* xdict = nullptr;
  if (xdictId.isNull() || acdbOpenObject(xdict, xdictId, AcDb::kForRead) != Acad::eOk) return false;
  const bool has = xdict->has("TZPrintConfig");
  xdict->close();
  return has;
}

// Every layer name of the drawing: the template is copied whole, whatever its layers.
CStringArray allLayerNames(AcDbDatabase* db) {
  // A layer table that cannot be opened gives an empty list, and a record that cannot be opened is
  // left out of it.
  CStringArray names;
  AcDbLayerTable* table = nullptr;
  if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return names;
  AcDbLayerTableIterator* it = nullptr;
  if (table->newIterator(it) == Acad::eOk) {
    for (; !it->done(); it->step()) {
      AcDbLayerTableRecord* rec = nullptr;
      if (it->getRecord(rec, AcDb::kForRead) != Acad::eOk) continue;
      CString name;
      rec->getName(name);
      rec->close();
      names.Add(name);
    }
    // newIterator hands the iterator over to the caller, so it is deleted here, before the table
    // is closed.
    delete it;
  }
  table->close();
  return names;
}

// The layout of that name, made when missing; a composed one is cleared.
bool prepareLayout(const SheetRequest& req, CLayoutXrecord& record, SheetResult& result, std::string& error) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbLayoutManager* layouts = acdbHostApplicationServices()->layoutManager();
  const std::string which = "layout " + tzQuote(req.layoutName);
  AcDbObjectId layoutId, blockId;
  // An existing layout with a print record is cleared and reused, one without a record keeps its
  // content and gets the sheet added to it, and a missing one is created. Only the first case sets
  // result.replaced.
  if (layouts->findLayoutNamed(req.layoutName, layoutId) == Acad::eOk) {
    blockId = layouts->getLayoutBlockId(req.layoutName);
    // Checked before anything is cleared: the block of the model layout is model space, and
    // clearing it would take the drawing's own content.
    if (blockId == db->modelSpaceId()) {
      error = which + " is the model layout; a sheet needs a paper layout";
      return false;
    }
    if (carriesPrintRecord(layoutId)) {
      // Keep what the print module stored with the layout; the composition's own fields
      // are set again below.
      record.m_layoutName = req.layoutName;
      CAcadLayoutXrecordMgr().ReadLayoutConfig(record);
      record.GetObjectIds();
      if (tzClearSheet(blockId) < 0) {
        error = which + ": its block cannot be opened";
        return false;
      }
      result.replaced = true;
    }
  } else if (layouts->createLayout(req.layoutName, layoutId, blockId) != Acad::eOk) {
    error = which + " cannot be created (is the name valid?)";
    return false;
  }
  // Set after the read above, which fills the same record, so that a reused layout and a new one
  // both end with the current name and ids.
  record.m_layoutName = req.layoutName;
  record.m_layoutId = layoutId;
  record.m_layoutBlockId = blockId;
  return true;
}
}  // namespace

bool tzComposeSheet(const SheetRequest& req, const SheetTemplate& templ, SheetResult& result, std::string& error) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  CLayoutXrecord record;
  if (!prepareLayout(req, record, result, error)) return false;

  CString scale = req.scale;
  // With autoScale the denominator worked out from the border and the template replaces the copy
  // of req.scale; otherwise the request's value is used as given. templ.param is dereferenced here
  // and again for the viewports, so the template must have been loaded successfully.
  if (req.autoScale && !GetAutoFillViewScale(scale, req.borderId, *templ.param)) {
    error = "border " + tzQuote(req.borderName) + ": no scale fits it into the template's map window";
    return false;
  }
  result.scale = scale;
  record.m_borderId = req.borderId;
  record.m_scaleDenominator = scale;
  record.m_positionRangeId = req.positionRangeId;
  // Without a stored window the position viewport shows the drawing extents.
  record.m_positionWindowMode = req.hasPositionWindow ? 0 : 1;
  record.m_positionWindowMin = req.positionWindowMin;
  record.m_positionWindowMax = req.positionWindowMax;

  // The template on the paper: its block coordinates are the paper's (origin at 0, 0).
  CAcadBlockTableMgr blocks;
  if (!blocks.CloneEntofLayers(record.m_layoutBlockId, templ.blockId, allLayerNames(db))) {
    error = "the template cannot be copied into layout " + tzQuote(req.layoutName);
    return false;
  }
  // Every keyword text stays hidden but the title-block keywords, which show this sheet's
  // values: the copies are the sheet's own, so no other sheet sees them.
  blocks.ResetKeyWordsLayer(record.m_layoutBlockId, CString());
  CArray<CReplaceKeyWordCfg, CReplaceKeyWordCfg&> keywords;
  CString borderName = req.borderName;
  GetReplaceKeyConfig(keywords, borderName, 0);
  blocks.ReplaceKeyWord(record.m_layoutBlockId, keywords);

  CPaperSpatialConfig paper;
  // The request is const, so the viewport step gets its own copies of the layer lists.
  CStringArray front, back, position;
  front.Copy(req.frontLayers);
  back.Copy(req.backLayers);
  position.Copy(req.positionLayers);
  int positionFlag = 0;
  // positionFlag comes back as 1 when there is a position viewport, which gives three with the
  // front and background ones; any other value counts as two.
  CreateLayoutViewPort(req.borderId, record, front, back, position, req.keptLayer, *templ.param, paper, positionFlag);
  result.viewports = positionFlag == 1 ? 3 : 2;

  // The handles are taken from the ids just before storing, after the viewport step has had the
  // record; prepareLayout goes the other way with GetObjectIds when it reads a stored record.
  record.SetHandleFromObjectID();
  if (!CAcadLayoutXrecordMgr().WriteLayoutConfig(record)) {
    error = "the print record of layout " + tzQuote(req.layoutName) + " cannot be stored";
    return false;
  }
  return true;
}
