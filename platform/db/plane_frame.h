#pragma once
#include "platform/ge/ge_matrix3d.h"
#include "platform/ge/ge_point2d.h"
#include "platform/ge/ge_point3d.h"
#include "platform/ge/ge_vector3d.h"

class AcDbExtents;

// The coordinate system of a planar entity (its object coordinate system): the normal
// and the two in-plane axes that the arbitrary-axis rule of drawing files derives from
// it, so a normal of +Z gives the world X and Y axes.
struct TzPlaneAxes {
  AcGeVector3d x, y, z;
  explicit TzPlaneAxes(const AcGeVector3d& normal);
  // A point given by its plane coordinates and elevation, in world coordinates.
  AcGePoint3d toWorld(double px, double py, double elevation) const {
    return AcGePoint3d::kOrigin + x * px + y * py + z * elevation;
  }
  AcGeVector3d dir(double angle) const;         // the in-plane direction at that angle from x
  double angleOf(const AcGeVector3d& v) const;  // in [0, 2pi)
};

// What a transform does to a plane and its coordinates.
//
// The new normal follows the transformed old normal; when the transform reverses the
// sense of rotation as seen from it (a mirror in the drawing plane) `reversed` is set,
// and curves keep the normal and run the other way instead of flipping it to -Z.
struct TzPlaneMap {
  AcGeVector3d normal;  // unit
  double elevation = 0;
  bool reversed = false;
  bool similar = false;                               // in the plane a rotation, reflection and uniform scaling
  double scale = 1;                                   // linear factor in the plane (sqrt of the area factor)
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // old plane coords -> new

  AcGePoint2d apply(const AcGePoint2d& p) const {
    return AcGePoint2d(a * p.x + b * p.y + tx, c * p.x + d * p.y + ty);
  }
  // The new angle of a direction given by its old angle.
  double mapAngle(double angle) const;
};

// False when the transform collapses the plane (a singular matrix, a projection onto a line).
bool tzMapPlane(const AcGeMatrix3d& m, const AcGeVector3d& normal, double elevation, TzPlaneMap& out);

// Extents of a body extruded by thickness along the normal: the box and its shifted copy.
void tzAddThickness(AcDbExtents& ext, const AcGeVector3d& normal, double thickness);
