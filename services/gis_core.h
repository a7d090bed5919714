#pragma once
// The GIS core's lookups over the catalogue of a drawing (see gis_catalogue.h).
//
// What they return is read from the drawing once and cached; the cache is dropped when the
// drawing changes a dictionary or an Xrecord, and read again on the next call. Pointers
// handed out stay valid as long as the database lives (an older catalogue read is kept, not
// freed, when a newer one replaces it), so a caller may hold a layer across calls. A null
// database means the working database.
#include <vector>

#include "platform/db/object_id.h"
#include "platform/mfc/carray.h"
#include "platform/mfc/cstring.h"
#include "services/gis_catalogue.h"

class AcDbDatabase;

// The drawing's catalogue, or null when it has none (or there is no database).
const CGISCatalogue* GetGisCatalogue(AcDbDatabase* db = nullptr);

// The GIS layer of that id, or null. The two integers are reserved (pass 0).
CGHGISLayer* getLayer(long layerId, int reserved = 0, AcDbDatabase* db = nullptr, int reserved2 = 0);

// The standard CAD layers of the GIS layers named by ids, as a selection filter: their
// names joined by ",", each once, in the order of ids. Ids that name no layer are passed
// over. Non-zero when at least one id names a layer; 0 (filter emptied) otherwise.
int GetGISGroupStandardLayers(const CArray<long, long>& layerIds, CString& filter, AcDbDatabase* db = nullptr);

// The text style a text layer names, looked up in the drawing's text style table; the null
// id when the layer is null, names no style or a style the drawing lacks.
AcDbObjectId GetCADLayerTextStyleId(const CCADLayerInfo* textLayer, AcDbDatabase* db = nullptr);
