#pragma once
// The sheet's legend as a step of the sheet composer: drawn when the request asks for it,
// the template has a legend start point and legend values, and the drawing has a GIS
// layer catalogue.
#include "layout/sheet_step.h"
#include "records/system_names.h"

// Draws the legend of the sheet at the template's legend start point (template units are
// paper units, scale 1), on the record's cut-line layer (kDefaultLegendLayer when it
// names none, and the record keeps that name), from the features inside or across the
// border, with the catalogue's default styles (limited to request.legendLayers when
// given). A border that gives no polygon leaves the sheet without a legend and a warning.
SheetError tzDrawSheetLegend(SheetWork& work);

// What the request's legend options meet in the drawing, when the template asks for a
// legend: no catalogue (the sheets get no legend), or legend layers the catalogue lacks.
void tzSheetLegendWarnings(const SheetRequest& request, const SheetTemplate& templ, SheetWarnings& out);
