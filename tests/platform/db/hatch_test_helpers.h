/*
 * Builds the point and number arrays that hatch calls take from brace lists, and reads a hatch's
 * lines back as pieces whose lengths can be added up.
 */
#pragma once
#include <cmath>
#include <initializer_list>
#include <vector>
#include "platform/db/hatch.h"

// Small helpers of the hatch tests.
namespace tzt {

inline AcGePoint2dArray pts2d(std::initializer_list<AcGePoint2d> list) {
  AcGePoint2dArray out;
  for (const AcGePoint2d& p : list) out.append(p);
  return out;
}

inline AcGeDoubleArray doubles(std::initializer_list<double> list) {
  AcGeDoubleArray out;
  for (double d : list) out.append(d);
  return out;
}

// The axis-aligned rectangle lo..hi as a loop, counter-clockwise from lo.
inline AcGePoint2dArray rect(double x0, double y0, double x1, double y1) {
  // The last point does not repeat the first: rect(0, 0, 4, 3) gives (0,0), (4,0), (4,3), (0,3),
  // four points for four sides.
  return pts2d({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

struct Piece {
  AcGePoint2d start, end;
  double length() const { return start.distanceTo(end); }
};

inline std::vector<Piece> hatchLines(const AcDbHatch& h) {
  std::vector<Piece> out;
  for (int i = 0; i < h.numHatchLines(); ++i) {
    Piece p;
    h.getHatchLineDataAt(i, p.start, p.end);
    out.push_back(p);
  }
  return out;
}

inline double totalLength(const std::vector<Piece>& pieces) {
  double sum = 0.0;
  for (const Piece& p : pieces) sum += p.length();
  return sum;
}

}  // namespace tzt
