#pragma once
#include "platform/db/object_id.h"

class AcDbDatabase;

// A drawing with one of everything the drawing-file tests look at: layers (one off and
// locked), a text, polylines with bulges and widths, a long multi-line text, a block with
// an attribute definition and a reference with its attribute, a hatch, a wipeout, a line
// with extended data, a paper layout with a clipped viewport freezing a layer, a group.
struct DxfSample {
  AcDbObjectId ms, road, wall, text, poly, poly2d, mtext, block, insert, attribute, hatch, wipeout, line, layout,
      layoutBlock, clip, viewport, group;
};
// Builds it in db; false (with a test failure) when the platform refused a step.
bool buildDxfSample(AcDbDatabase* db, DxfSample& s);
