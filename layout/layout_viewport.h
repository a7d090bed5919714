#pragma once
// The composition of one printed sheet in its layout: a background viewport on the
// template's map window showing the border's model window, a front viewport over it
// clipped to the border's outer edge, and, when the template defines a position window and
// hatch, a position viewport (a key map of a wider area) with the sheet's border hatched
// over it. Each viewport freezes its own layers. The three viewport layer names are
// written into the layout record (in memory only).
#include "platform/ge/ge_point2d.h"
#include "platform/db/object_id.h"
#include "platform/mfc/cstring_array.h"

class CBorderPrintXml;
class CLayoutXrecord;
class CPaperSpatialConfig;
class CTemplateParam;

// Reads the border's extents as the model window, looks the kept layer up and composes
// the sheet with CreateViewPorts. positionFlag becomes 1 when a position viewport is made.
void CreateLayoutViewPort(AcDbObjectId borderId, CLayoutXrecord& record, CStringArray& frontLayers,
                          CStringArray& backLayers, CStringArray& positionLayers, CString keptLayerName,
                          CTemplateParam& templ, CPaperSpatialConfig& paper, int& positionFlag);

// Composes the sheet for the model window (modelMin, modelMax). Layer names that name no
// layer are skipped; the kept layer is frozen in neither the front nor the background
// viewport; the layout's position-hatch layer, when it exists, is frozen in both.
void CreateViewPorts(CLayoutXrecord& record, const CBorderPrintXml& borderLayers, const AcDbObjectId& keptLayerId,
                     const CTemplateParam& templ, const CPaperSpatialConfig& paper, const AcGePoint2d& modelMin,
                     const AcGePoint2d& modelMax, int& positionFlag);
