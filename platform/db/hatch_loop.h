#pragma once
#include <vector>
#include "platform/db/object_id.h"
#include "platform/ge/adesk.h"
#include "platform/ge/ge_point2d.h"

// One boundary loop of a hatch, held as a closed polyline in the hatch's plane: vertex i
// and the bulge of the segment from vertex i to vertex i + 1 (the last one closes the loop
// to vertex 0). The ids are the entities the loop was read from.
struct TzHatchLoop {
  Adesk::Int32 type = 0;
  std::vector<AcGePoint2d> vertices;
  std::vector<double> bulges;
  std::vector<AcDbObjectId> sources;
};

// The arc of a bulged segment: its centre, radius, the angle of its start point and its
// signed sweep (counter-clockwise positive). False for a straight or zero-length segment.
struct TzLoopArc {
  AcGePoint2d center;
  double radius = 0.0;
  double startAngle = 0.0;
  double sweep = 0.0;
};
bool tzLoopArc(const AcGePoint2d& p0, const AcGePoint2d& p1, double bulge, TzLoopArc& arc);

// The bulge of the arc from p0 through mid to p1 (0 when they are in line).
double tzBulgeThrough(const AcGePoint2d& p0, const AcGePoint2d& mid, const AcGePoint2d& p1);

// The box of a loop, arcs included. False for a loop without vertices.
bool tzLoopBox(const TzHatchLoop& loop, AcGePoint2d& lo, AcGePoint2d& hi);

// The positions (distance along d from q, d a unit vector) where the line through q
// crosses the loop's boundary. A crossing at a vertex is counted once whichever edges meet
// there, and a touch is counted twice or not at all, so that pairing sorted crossings
// gives the stretches of the line inside the loop (even-odd rule).
void tzLoopLineCrossings(const TzHatchLoop& loop, const AcGePoint2d& q, const AcGeVector2d& d,
                         std::vector<double>& ts);

// A point on the loop's boundary (the middle of its first segment).
AcGePoint2d tzLoopBoundaryPoint(const TzHatchLoop& loop);
// Whether p is inside the loop by the even-odd rule.
bool tzLoopContains(const TzHatchLoop& loop, const AcGePoint2d& p);
