#pragma once
// Pieces of the planning drawings the sheet benchmarks compose: parcels and a template block.
#include <utility>
#include <vector>
#include "platform/ge/ge_point2d.h"

class AcDbDatabase;
class AcDbPolyline;

// A closed square polyline from (x, y), size wide, with that constant width (not resident).
AcDbPolyline* tzbSquare(double x, double y, double size, double width);
// A block of that name holding one text per keyword, each at its place on the paper.
void tzbAddTemplate(AcDbDatabase* db, const char* name,
                    const std::vector<std::pair<const char*, AcGePoint2d>>& texts);
