#pragma once
// The geometry of entity kinds the database keeps only as the drawing file gave them
// (their groups): solids and traces, splines, and the block a dimension is drawn from.
#include <string>
#include <vector>
#include "platform/ge/ge_point3d.h"

class AcDbUnknownEntity;

enum class TzRawKind { kNone, kSolid, kSpline, kDimension };

struct TzRawGeometry {
  TzRawKind kind = TzRawKind::kNone;
  std::vector<AcGePoint3d> points;  // world: the solid's outline, or the spline's polyline
  bool closed = false;
  std::string blockName;  // a dimension's block (GBK)
};

// False for a kind that is not one of these, or groups that do not make one.
bool tzRawGeometry(const AcDbUnknownEntity& ent, TzRawGeometry& out);
