#pragma once
// What a drawing holds for printing, gathered into one JSON object (text in UTF-8):
//   "drawing"            the file name
//   "printBorderLayer"   the recorded print-border layer (null when none is recorded)
//   "printBorders"       every model-space entity marked as a print border: its handle,
//                        kind, layer, whether it lies on the print-border layer, and its
//                        configuration (m_borderName, m_callerText2, m_callerText1)
//   "layouts"            the paper layouts in tab order: name, handles of the layout and
//                        its block, and "TZPrintConfig" (its item count and every field;
//                        null when the layout carries none)
//   "templates"          the template blocks (block definitions other than layout blocks
//                        that hold keyword texts): "keyTexts", "CTemplateParam", "tables",
//                        "remarks", "scaleRulers"
//   "gisCatalogue", "unreadableAttributes"   the GIS layers and their features (inspect_gis.h)
// The readable summary is printed from the same object.
#include <cstdio>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/mfc/cstring.h"

class DrawingSession;

// onlyBlock, when not null, limits the templates to that block (listed even without
// keyword texts); false with a message when the drawing has no block of that name.
bool tzBuildInspectReport(const DrawingSession& drawing, const CString* onlyBlock, nlohmann::ordered_json& report,
                          std::string& error);
void tzPrintInspectSummary(const nlohmann::ordered_json& report, std::FILE* out);
