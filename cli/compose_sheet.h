#pragma once
// One printed sheet, in the order the print module chains the library's operations:
// the layout (made when missing; a composed one is cleared first), the scale, the
// template copied onto the paper with its title-block keywords filled for this sheet and
// its other keyword texts hidden, the viewports and position hatch, and the print record
// stored with the layout.
#include <string>

#include "platform/db/object_id.h"
#include "platform/ge/ge_point3d.h"
#include "platform/mfc/cstring.h"
#include "platform/mfc/cstring_array.h"

struct SheetTemplate;

struct SheetRequest {
  AcDbObjectId borderId;
  CString borderName;  // fills "[TZBORDER]"
  CString layoutName;
  bool autoScale = true;
  CString scale;  // the denominator when not autoScale
  CStringArray frontLayers, backLayers, positionLayers;
  CString keptLayer;
  AcDbObjectId positionRangeId;  // null: the window below, or the drawing extents
  bool hasPositionWindow = false;
  AcGePoint3d positionWindowMin, positionWindowMax;
};

struct SheetResult {
  CString scale;
  int viewports = 0;
  bool replaced = false;  // the layout held a composed sheet before
};

// False with a message when the sheet cannot be made; the drawing is then not to be saved.
bool tzComposeSheet(const SheetRequest& request, const SheetTemplate& templ, SheetResult& result, std::string& error);
