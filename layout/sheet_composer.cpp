#include "layout/sheet_composer.h"

#include <memory>

#include "keywords/replace_key_config.h"
#include "layout/acad_block_table_mgr.h"
#include "layout/auto_fill_scale.h"
#include "layout/layout_viewport.h"
#include "layout/paper_spatial_config.h"
#include "layout/scale_ruler_step.h"
#include "layout/sheet_clear.h"
#include "layout/sheet_legend.h"
#include "layout/sheet_table_step.h"
#include "layout/keyword_marker_layer.h"
#include "layout/sheet_page_setup.h"
#include "layout/sheet_step.h"
#include "layout/sheet_template.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/layout_manager.h"
#include "platform/db/symbol_table_pointer.h"
#include "records/acad_layout_xrecord_mgr.h"
#include "services/acad_fun_manager.h"
#include "template/template_param.h"

namespace {
// Every layer name of the drawing: the template is copied whole, whatever its layers.
CStringArray allLayerNames(AcDbDatabase* db) {
  CStringArray names;
  AcDbLayerTablePointer table(db, AcDb::kForRead);
  AcDbLayerTableIterator* raw = nullptr;
  if (table.openStatus() != Acad::eOk || table->newIterator(raw) != Acad::eOk) return names;
  for (std::unique_ptr<AcDbLayerTableIterator> it(raw); !it->done(); it->step()) {
    AcDbObjectId id;
    it->getRecordId(id);
    AcDbLayerTableRecordPointer rec(id, AcDb::kForRead);
    if (rec.openStatus() == Acad::eOk) names.Add(rec->name());
  }
  return names;
}

// The layout of that name, made when missing; a composed one is cleared, keeping what the
// print module stored with it (the composition's own fields are set again by the steps).
SheetError prepareLayout(SheetWork& w) {
  const CString& name = w.request.layoutName;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbLayoutManager* layouts = acdbHostApplicationServices()->layoutManager();
  AcDbObjectId layoutId, blockId;
  if (layouts->findLayoutNamed(name, layoutId) == Acad::eOk) {
    blockId = layouts->getLayoutBlockId(name);
    if (blockId == db->modelSpaceId()) return SheetError::kModelLayout;
    if (tzCarriesPrintRecord(layoutId)) {
      w.record.m_layoutName = name;
      CAcadLayoutXrecordMgr().ReadLayoutConfig(w.record);
      w.record.GetObjectIds();
      if (tzClearSheet(blockId) < 0) return SheetError::kLayoutBlockUnopened;
      w.result.replaced = true;
    }
  } else if (layouts->createLayout(name, layoutId, blockId) != Acad::eOk) {
    return SheetError::kLayoutNotCreated;
  }
  w.record.m_layoutName = name;
  w.record.m_layoutId = layoutId;
  w.record.m_layoutBlockId = blockId;
  w.result.layoutId = layoutId;
  w.result.layoutBlockId = blockId;
  return SheetError::kNone;
}

// The scale asked for, or the one that fits the border into the map window; the border and
// the position window go into the record with it.
SheetError fitScale(SheetWork& w) {
  const SheetRequest& req = w.request;
  CString scale = req.scale;
  if (req.autoScale && !GetAutoFillViewScale(scale, req.borderId, *w.templ.param)) return SheetError::kNoScaleFits;
  w.result.scale = scale;
  w.record.m_borderId = req.borderId;
  w.record.m_scaleDenominator = scale;
  w.record.m_positionRangeId = req.positionRangeId;
  // Without a stored window the position viewport shows the drawing extents.
  w.record.m_positionWindowMode = req.hasPositionWindow ? 0 : 1;
  w.record.m_positionWindowMin = req.positionWindowMin;
  w.record.m_positionWindowMax = req.positionWindowMax;
  return SheetError::kNone;
}

// The template on the paper: its block coordinates are the paper's (origin at 0, 0).
SheetError copyTemplate(SheetWork& w) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!CAcadBlockTableMgr().CloneEntofLayers(w.record.m_layoutBlockId, w.templ.blockId, allLayerNames(db)))
    return SheetError::kTemplateNotCopied;
  return SheetError::kNone;
}

// Every keyword text stays hidden but the title-block keywords, which show this sheet's
// values: the copies are the sheet's own, so no other sheet sees them.
SheetError fillKeywords(SheetWork& w) {
  CAcadBlockTableMgr blocks;
  blocks.ResetKeyWordsLayer(w.record.m_layoutBlockId, CString());
  CArray<CReplaceKeyWordCfg, CReplaceKeyWordCfg&> keywords;
  CString borderName = w.request.borderName;
  GetReplaceKeyConfig(keywords, borderName, 0);
  for (CReplaceKeyWordCfg value : w.request.keywordValues) keywords.Add(value);  // the last match wins
  // The sheet's own scale, after the request's values so that it stays the sheet's.
  CReplaceKeyWordCfg scale;
  scale.m_keyWord = "[SCALE]";
  scale.m_value = "1:" + w.result.scale;
  keywords.Add(scale);
  blocks.ReplaceKeyWord(w.record.m_layoutBlockId, keywords);
  return SheetError::kNone;
}

SheetError composeViewports(SheetWork& w) {
  const SheetRequest& req = w.request;
  CPaperSpatialConfig paper;
  CStringArray front, back, position;
  front.Copy(req.frontLayers);
  back.Copy(req.backLayers);
  position.Copy(req.positionLayers);
  int positionFlag = 0;
  CreateLayoutViewPort(req.borderId, w.record, front, back, position, req.keptLayer, *w.templ.param, paper,
                       positionFlag);
  w.result.viewports = positionFlag == 1 ? 3 : 2;
  return SheetError::kNone;
}

SheetError storeRecord(SheetWork& w) {
  w.record.SetHandleFromObjectID();
  if (!CAcadLayoutXrecordMgr().WriteLayoutConfig(w.record)) return SheetError::kRecordNotStored;
  return SheetError::kNone;
}

// The steps in their order.
const SheetStep kSteps[] = {
    prepareLayout,    fitScale,          copyTemplate,    tzSetSheetPageSetup, fillKeywords, tzHideKeywordMarkers,
    composeViewports, tzDrawSheetLegend, drawSheetTables, drawScaleRulers,     storeRecord};

void warnMissingLayers(const CStringArray& names, bool trimmed, SheetWarning::Kind kind, SheetWarnings& out) {
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    CString name = names[i];
    if (trimmed) name.Trim();  // the front list is looked up without surrounding blanks
    AcDbObjectId id;
    if (!g_acadFunManager.FindLayerIdByName(name, id)) out.push_back(SheetWarning{kind, names[i]});
  }
}
}  // namespace

SheetError tzComposeSheet(const SheetRequest& request, const SheetTemplate& templ, SheetResult& result) {
  SheetWork work{request, templ, result, CLayoutXrecord()};
  for (SheetStep step : kSteps) {
    const SheetError error = step(work);
    if (error != SheetError::kNone) return error;
  }
  return SheetError::kNone;
}

SheetWarnings tzSheetRequestWarnings(const SheetRequest& request, const SheetTemplate* templ) {
  SheetWarnings out;
  warnMissingLayers(request.frontLayers, true, SheetWarning::kNoFrontLayer, out);
  warnMissingLayers(request.backLayers, false, SheetWarning::kNoBackLayer, out);
  warnMissingLayers(request.positionLayers, false, SheetWarning::kNoPositionLayer, out);
  AcDbObjectId kept;
  if (!request.keptLayer.IsEmpty() && !g_acadFunManager.FindLayerIdByName(request.keptLayer, kept))
    out.push_back(SheetWarning{SheetWarning::kNoKeptLayer, request.keptLayer});
  if (templ != nullptr) tzSheetLegendWarnings(request, *templ, out);
  return out;
}
