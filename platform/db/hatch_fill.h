#pragma once
#include <cstddef>
#include <vector>
#include "platform/db/error_status.h"
#include "platform/db/hatch_loop.h"
#include "platform/db/hatch_pattern_catalogue.h"

// One drawn piece of a hatch's pattern, in the hatch's plane (a dot has start == end).
struct TzHatchSegment {
  AcGePoint2d start, end;
};

// The loops that bound the fill for a hatch style: every loop for the normal style
// (nested islands alternate), the outermost loops and the islands directly inside them
// for the outer style, the outermost loops only for the ignore style.
std::vector<const TzHatchLoop*> tzFillLoops(const std::vector<TzHatchLoop>& loops, int style);

// The pattern's lines clipped against the loops by the even-odd rule. The definitions are
// as the hatch holds them: angle in radians, base point and offset vector in the plane,
// dashes scaled. A pattern that would need more than maxSegments pieces (or lines) gives
// eOutOfRange and out empty.
Acad::ErrorStatus tzComputeHatchFill(const std::vector<const TzHatchLoop*>& loops,
                                     const std::vector<TzHatchPatternLine>& defs, std::vector<TzHatchSegment>& out,
                                     std::size_t maxSegments = 2000000);
