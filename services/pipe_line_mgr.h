#pragma once
#include "platform/ge/ge_point3d.h"

// Geometry helpers of the piping library.
class CPipeLineMgr {
 public:
  // The direction angle from `from` to `to` in the XY plane, in radians in [0, 2π),
  // counter-clockwise from the x axis; 0 when the two points coincide in XY.
  double GetAngle(const AcGePoint3d& from, const AcGePoint3d& to) const;
};
