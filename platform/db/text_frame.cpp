/*
 * Turns the stored values of a text into the frame its glyphs are drawn in. The string is measured
 * first; the baseline then starts at the position, is set back from the alignment point, or is
 * stretched between the two. Rotation and mirror signs go into the axes last. An empty or
 * unmeasurable string gives false and leaves the frame untouched.
 */
#include "platform/db/text_frame.h"
#include <cmath>
#include "platform/db/plane_frame.h"
#include "platform/db/text.h"
#include "platform/db/text_metrics.h"
#include "platform/db/text_style_font.h"

bool tzTextFrame(const AcDbText& text, TzTextFrame& f) {
  const CString str = text.textString();
  if (str.IsEmpty()) return false;
  const TextStyleFont font = tzTextStyleFont(text.textStyle(), text.database());
  double w = 0, asc = 0, desc = 0;
  const double height = text.height();
  if (!tzMeasureText(str, font, height, text.widthFactor(), w, asc, desc)) return false;
  const TzPlaneAxes plane(text.normal());
  const double mx = text.isMirroredInX() ? -1 : 1, my = text.isMirroredInY() ? -1 : 1;
  const AcDb::TextHorzMode hmode = text.horizontalMode();
  const AcDb::TextVertMode vmode = text.verticalMode();
  const AcGePoint3d position = text.position(), alignment = text.alignmentPoint();
  double angle = text.rotation();
  AcGePoint3d origin = position;  // where the glyphs' baseline starts
  const AcGeVector3d span = alignment - position;
  const double runX = span.dotProduct(plane.x), runY = span.dotProduct(plane.y);
  const double run = std::hypot(runX, runY);
  const bool stretched = hmode == AcDb::kTextAlign || hmode == AcDb::kTextFit;
  f.stretchX = f.stretchY = 1;
  // Coinciding points or a zero width would break the division; such text is placed unstretched at
  // its alignment point by the next branch.
  if (stretched && run > 1e-12 && w > 0) {
    // The baseline spans the two points; "align" scales the height with the width.
    angle = std::atan2(runY, runX);
    // With a run of 20 and a width of 10, "align" doubles ascent and descent too, while "fit"
    // keeps them.
    f.stretchX = run / w;
    if (hmode == AcDb::kTextAlign) {
      asc *= run / w;
      desc *= run / w;
      f.stretchY = run / w;
    }
    w = run;
    // Backward glyphs start at the far end and run back to the position.
    if (text.isMirroredInX()) origin = alignment;
  } else if (hmode != AcDb::kTextLeft || vmode != AcDb::kTextBase) {
    double dx = 0, dy = 0;
    switch (hmode) {
      case AcDb::kTextCenter: dx = w / 2; break;
      case AcDb::kTextRight: dx = w; break;
      case AcDb::kTextMid: dx = w / 2; break;
      default: break;
    }
    if (hmode == AcDb::kTextMid) {
      // Ascent 7 and descent 3 give 2: the baseline lies 2 below the point, the ink reaches 5
      // either way. The vertical mode is ignored here.
      dy = (asc - desc) / 2;  // the middle of the ink, descenders included
    } else {
      switch (vmode) {
        case AcDb::kTextBottom: dy = -desc; break;
        case AcDb::kTextVertMid: dy = height / 2; break;
        case AcDb::kTextTop: dy = height; break;
        default: break;
      }
    }
    const double c = std::cos(angle), s = std::sin(angle);
    const double lx = mx * dx, ly = my * dy;
    // Steps back from the reference point to the baseline start. Right-aligned text 10 wide starts
    // 10 before the point, or 10 past it when mirrored.
    origin = alignment - plane.x * (lx * c - ly * s) - plane.y * (lx * s + ly * c);
  }
  const double c = std::cos(angle), s = std::sin(angle);
  f.origin = origin;
  f.xAxis = (plane.x * c + plane.y * s) * mx;
  f.yAxis = (plane.y * c - plane.x * s) * my;
  f.shear = std::tan(text.oblique());
  f.width = w;
  f.ascent = asc;
  f.descent = desc;
  return true;
}
