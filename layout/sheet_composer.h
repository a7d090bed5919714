#pragma once
// One printed sheet, in the order the print module chains the library's operations:
// the layout (made when missing; a composed one is cleared first), the scale, the
// template copied onto the paper, its keyword texts hidden but the title-block keywords,
// which show this sheet's values, the viewports and position hatch, and the print record
// stored with the layout.
//
// Adding a step: write it as `SheetError step(SheetWork&)` (layout/sheet_step.h) in a
// file of its own, next to what it uses; its options become fields of SheetRequest, what
// it makes fields of SheetResult, and what it could not do goes to result.warnings (or
// it answers an error, which stops the sheet). Then put it in the step table of
// sheet_composer.cpp at its place in the order.
#include <vector>

#include "keywords/replace_key_word_cfg.h"
#include "layout/sheet_status.h"
#include "platform/db/object_id.h"
#include "platform/ge/adesk.h"
#include "platform/ge/ge_point3d.h"
#include "platform/mfc/cstring.h"
#include "platform/mfc/cstring_array.h"

struct SheetTemplate;

struct SheetRequest {
  AcDbObjectId borderId;
  CString borderName;  // fills "[TZBORDER]"
  CString layoutName;
  bool autoScale = true;
  CString scale;                                         // the denominator when not autoScale
  CStringArray frontLayers, backLayers, positionLayers;  // frozen in each viewport
  CString keptLayer;                                     // frozen in neither front nor background
  AcDbObjectId positionRangeId;                          // null: the window below, or the drawing extents
  bool hasPositionWindow = false;
  AcGePoint3d positionWindowMin, positionWindowMax;
  // Title-block keyword values besides the standard ones (date, border name); a keyword
  // given here wins over a standard one.
  std::vector<CReplaceKeyWordCfg> keywordValues;
  // The legend (layout/sheet_legend.h): false draws none; the GIS layers it may show
  // (empty: every layer the catalogue selects).
  bool legend = true;
  std::vector<Adesk::Int32> legendLayers;
  // The plot device whose papers the page setup chooses from (services/print_device_mgr.h).
  CString plotDevice = "tzprint-pdf";
};

struct SheetResult {
  CString scale;
  int viewports = 0;
  bool replaced = false;  // the layout held a composed sheet before
  AcDbObjectId layoutId, layoutBlockId;
  int legendEntries = -1;  // the legend's entries; -1 when the sheet has no legend
  // The page setup: the paper's normal and local names ("" when none was set) and whether
  // the sheet lies turned a quarter on it.
  CString paper, paperLocalName;
  bool paperTurned = false;
  SheetWarnings warnings;
};

// Composes the sheet with the template (read by layout/sheet_template.h). Anything but
// kNone means the sheet is not complete and the drawing is not to be saved. Every object
// opened is closed.
SheetError tzComposeSheet(const SheetRequest& request, const SheetTemplate& templ, SheetResult& result);

// What the request names that the drawing lacks (layers to freeze or keep), one warning
// per name, for the program to tell once however many sheets it composes.
// With the template, also what its legend will miss (layout/sheet_legend.h).
SheetWarnings tzSheetRequestWarnings(const SheetRequest& request, const SheetTemplate* templ = nullptr);
