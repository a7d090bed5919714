/*
 * Turns the catalogue's layers into a list of legend styles, takes the border's outline as the
 * search area and lets CreateCutLine draw the legend into the layout block. The entries are
 * counted afterwards by reading the block back. Both the drawing step and the warnings function
 * start with the same test of request and template, so a sheet that asks for no legend gets no
 * legend warnings either. Conditions that prevent a legend end the step with kNone, and the
 * remaining steps still run.
 */
#include "layout/sheet_legend.h"

#include <algorithm>
#include <memory>

#include "layout/create_cut_line.h"
#include "layout/sheet_composer.h"
#include "layout/sheet_template.h"
#include "legend/font_setup.h"
#include "legend/legend_geometry.h"
#include "platform/db/symbol_table_pointer.h"
#include "platform/db/text.h"
#include "platform/mbcs/mbcs.h"
#include "services/gis_core.h"
#include "template/template_param.h"

namespace {

// The request and the template both ask for a legend.
bool wantsLegend(const SheetRequest& req, const SheetTemplate& templ) {
  return req.legend && templ.param->m_hasLegendStartPoint != 0 && templ.param->m_hasLegendParams != 0;
}

bool wanted(const SheetRequest& req, Adesk::Int32 layerId) {
  // An empty list lets every layer through.
  return req.legendLayers.empty() ||
         std::find(req.legendLayers.begin(), req.legendLayers.end(), layerId) != req.legendLayers.end();
}

// The entries drawn: one label text each on the legend layer.
int countEntries(AcDbObjectId blockId, const CString& layer) {
  AcDbBlockTableRecordPointer block(blockId, AcDb::kForRead);
  AcDbBlockTableRecordIterator* raw = nullptr;
  if (!block || block->newIterator(raw) != Acad::eOk) return 0;
  const std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
  int n = 0;
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    if (it->getEntityId(id) != Acad::eOk) continue;
    // Opening as AcDbText fails for other kinds of entity, so lines and hatches on the layer are
    // not counted. Any text on the layer counts, whoever drew it; the layer name is compared
    // without regard to case.
    AcDbObjectPointer<AcDbText> text(id, AcDb::kForRead);
    if (text && _mbsicmp(static_cast<LPCTSTR>(text->layer()), static_cast<LPCTSTR>(layer)) == 0) ++n;
  }
  return n;
}

}  // namespace

SheetError tzDrawSheetLegend(SheetWork& w) {
  const SheetRequest& req = w.request;
  const CTemplateParam& templ = *w.templ.param;
  if (!wantsLegend(req, w.templ)) return SheetError::kNone;
  const CGISCatalogue* catalogue = GetGisCatalogue();
  if (catalogue == nullptr) return SheetError::kNone;  // the request's warnings said so, once
  CCutlineStyleArray styles;
  for (const CGHGISLayer& layer : catalogue->m_layers) {
    CCutlineStyle style;
    style.m_layerId = layer.GetLayerId();
    style.m_drawFrame = layer.GetLegendStyle().m_drawFrame;
    style.m_drawSymbol = layer.GetLegendStyle().m_drawSymbol;
    // A layer that is not wanted stays in the list with its selection set to 0. A wanted one keeps
    // the catalogue's own setting, so naming a layer in the request does not select one that the
    // catalogue leaves unselected.
    style.m_selected = wanted(req, layer.GetLayerId()) ? layer.GetLegendStyle().m_selected : 0;
    style.m_fillMode = layer.GetLegendStyle().m_fillMode;
    styles.Add(style);
  }
  AcArray<AcGePoint2d> boundary;
  GetPolylinePointsArray(req.borderId, boundary);
  // Fewer than three points enclose no area to search.
  if (boundary.length() < 3) {
    w.result.warnings.push_back(SheetWarning{SheetWarning::kLegendBorderNoPolygon, req.borderName});
    return SheetError::kNone;
  }
  // The name must be in the record before the drawing call and the count, which both take it from
  // there.
  if (w.record.m_cutlineLayer.IsEmpty()) w.record.m_cutlineLayer = kDefaultLegendLayer;
  CFontConfig font;
  ReadFontConfig(templ, font);
  CreateCutLine(w.record, templ, templ.m_legendStartPoint, font, styles, boundary, 1.0);
  // The earlier returns skip this line and leave legendEntries at its initial -1, which tells "no
  // legend" apart from a legend with 0 entries.
  w.result.legendEntries = countEntries(w.record.m_layoutBlockId, w.record.m_cutlineLayer);
  return SheetError::kNone;
}

void tzSheetLegendWarnings(const SheetRequest& req, const SheetTemplate& templ, SheetWarnings& out) {
  if (!wantsLegend(req, templ)) return;
  const CGISCatalogue* catalogue = GetGisCatalogue();
  if (catalogue == nullptr) {
    out.push_back(SheetWarning{SheetWarning::kNoCatalogue, CString()});
    return;
  }
  for (Adesk::Int32 id : req.legendLayers)
    if (catalogue->FindLayer(id) == nullptr)
      out.push_back(SheetWarning{SheetWarning::kNoLegendLayer, CString(std::to_string(id).c_str())});
}
