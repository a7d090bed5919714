#pragma once
#include <cmath>
#include "platform/ge/ge_point2d.h"
#include "platform/ge/ge_point3d.h"
#include "platform/ge/ge_vector3d.h"

// Value checks shared by the setters of entity classes: a NaN or an infinity never
// enters an entity, so extents and transforms stay finite.
inline bool tzFinite(double v) { return std::isfinite(v); }
inline bool tzFinite(const AcGePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
inline bool tzFinite(const AcGePoint3d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
inline bool tzFinite(const AcGeVector3d& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// A usable normal: finite and not (nearly) zero.
inline bool tzValidNormal(const AcGeVector3d& v) { return tzFinite(v) && v.length() > 1e-12; }
