#pragma once
// The wider area the position viewport of a sheet shows, and the scale that fits it into
// the template's position window.
#include "platform/ge/ge_point3d.h"

class CLayoutXrecord;
class CTemplateParam;

// The margin added on every side of the position window, in drawing units.
constexpr double kPositionWindowMargin = 5.0;

// The extents of the record's position range entity; without one (or when its extents
// cannot be read), by the record's mode: 0 or 2 the stored corners, each replaced as a
// whole by the drawing extents' corner when it lies outside them; any other mode the
// drawing extents. Then widened by the margin.
void GetPositionWindow(const CLayoutXrecord& record, AcGePoint3d& lo, AcGePoint3d& hi);
// The scale denominator at which the window fits into the template's position window:
// 1000 times the larger of the width and height ratios. 0 when the template's window has
// no positive width and height.
double GetPositionScale(const AcGePoint3d& lo, const AcGePoint3d& hi, const CTemplateParam& templ);
