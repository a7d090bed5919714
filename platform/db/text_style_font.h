#pragma once
#include "platform/db/object_id.h"
#include "platform/db/text_metrics.h"

class AcDbDatabase;

// The fonts of the text style with that id, read without opening the style (a lookup
// the platform makes for itself while measuring). A null id means the current text
// style of db (or of the working database when db is null); an id that names no text
// style gives empty fonts, which the metrics service measures in its CJK font.
TextStyleFont tzTextStyleFont(AcDbObjectId styleId, AcDbDatabase* db);
