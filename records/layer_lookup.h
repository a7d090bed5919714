#pragma once
// Finding a layer of the working database by name, compared ignoring case by multibyte
// characters, walking the layer table as the print records expect (erased layers skipped).
#include "platform/db/object_id.h"
#include "platform/mfc/cstring.h"

// 1 and id set when found; 0 (id unchanged) when there is no such layer, no working
// database or the layer table does not open.
int FindLayerByName(const CString& layerName, AcDbObjectId& id);
