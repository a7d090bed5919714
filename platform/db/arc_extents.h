#pragma once
#include "platform/ge/ge_point2d.h"
#include "platform/ge/ge_point3d.h"
#include "platform/ge/ge_vector3d.h"

class AcDbExtents;
struct TzPlaneAxes;

// Adds the exact box of the elliptic arc P(t) = c + cos(t) u + sin(t) v for t from t0
// over sweep (0 < sweep <= 2pi): its end points and every axis extreme it passes.
// Circles and circular arcs are the case of perpendicular u and v of one length.
void tzAddArcExtents(AcDbExtents& ext, const AcGePoint3d& c, const AcGeVector3d& u, const AcGeVector3d& v,
                     double t0, double sweep);

// The circular arc of a polyline segment from a to b with that bulge (the tangent of a
// quarter of the included angle, positive counter-clockwise), in plane coordinates.
struct TzBulgeArc {
  AcGePoint2d center;
  double radius = 0;
  double startAngle = 0;  // the arc runs counter-clockwise from here
  double sweep = 0;       // > 0
};
// False for a straight segment (zero bulge or coincident ends).
bool tzBulgeArc(const AcGePoint2d& a, const AcGePoint2d& b, double bulge, TzBulgeArc& arc);

// Adds one polyline segment (its centre line, not its width) lying in the plane at that
// elevation: the end points, and for a bulged segment the arc's extremes.
void tzAddBulgeSegmentExtents(AcDbExtents& ext, const TzPlaneAxes& plane, double elevation, const AcGePoint2d& a,
                              const AcGePoint2d& b, double bulge);

// Normalises an angle into [0, 2pi).
double tzNormalizeAngle(double a);
