#pragma once
class AcDbDatabase;

// Fills an empty database with the contents of a new drawing (the tables, model and
// paper space, the first layout, the named-object dictionary).
void tzBuildDefaultDrawing(AcDbDatabase& db);
