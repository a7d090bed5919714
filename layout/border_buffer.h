#pragma once
// The border widened by half its line width: what a thick border line covers on the
// outside. Shared by the buffer outline of the composition and by the scale fitting.
class AcDbPolyline;

// The tolerance passed with every buffer request.
constexpr double kBorderBufferTolerance = 0.0001;

// Half the constant width of the polyline; 0 when the width is not constant or not positive.
double BorderBufferDistance(const AcDbPolyline* border);
// The outline of border (open for read) widened outwards by distance, as a new polyline in
// no database that the caller owns; null when it cannot be made.
AcDbPolyline* NewBufferedOutline(const AcDbPolyline* border, double distance);
