#pragma once
#include "platform/ge/ge_point3d.h"
#include "platform/ge/ge_vector3d.h"

class AcDbText;

// Where a single-line text puts its glyphs, as its extents are computed from it.
//
// A point (gx, gy) of the glyph run, gx along the baseline from the first glyph's origin
// and gy up from the baseline (drawing units), lies at
//   origin + xAxis * (gx + gy * shear) + yAxis * gy.
// The axes are unit vectors of the text's plane turned by the rotation (or by the run of
// an "align" or "fit" text) and flipped for a mirrored text. The run measures `width`
// from `descent` below to `ascent` above the baseline; the font's outlines, scaled so
// that capitals are `height` high and widened by the width factor, are further stretched
// by stretchX along the run and stretchY across it ("fit" and "align" texts).
struct TzTextFrame {
  AcGePoint3d origin;
  AcGeVector3d xAxis, yAxis;
  double shear = 0;  // tan of the oblique angle
  double width = 0, ascent = 0, descent = 0;
  double stretchX = 1, stretchY = 1;
};

// False for a text without characters, or one whose height or width factor cannot be
// measured. The text must be open for read.
bool tzTextFrame(const AcDbText& text, TzTextFrame& frame);
