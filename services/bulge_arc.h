#pragma once
#include <vector>

#include "platform/ge/ge_point2d.h"

// Appends the points of the arc from a to b with the given bulge (the tangent of a quarter
// of its included angle, positive counter-clockwise), a and b excluded: chords lying within
// kWkbArcChordTolerance of the arc, at most kWkbMaxArcSegments of them (wkb_shape.h).
void AppendBulgeArcPoints(const AcGePoint2d& a, const AcGePoint2d& b, double bulge, std::vector<AcGePoint2d>& out);
