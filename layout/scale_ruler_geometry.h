#pragma once
// The graphic scale bar of a sheet: a ruler's first setting is the number of segments, its
// second the length of one segment on the paper in paper units (millimetres: a viewport
// shows one model unit, a metre, as 1000 / N paper units at 1:N). A segment's model length
// is that paper length at the sheet's scale rounded to a round number (1, 2 or 5 x 10^n,
// the nearest on a logarithmic scale), and the bar follows from it.
#include "platform/mfc/cstring.h"

class CScaleRuler;

struct ScaleRulerGeometry {
  int segments = 0;
  double segmentModelLength = 0;  // model units (metres)
  double segmentPaperLength = 0;  // paper units (millimetres)
  double barPaperLength() const { return segments * segmentPaperLength; }
};

// The round number (1, 2 or 5 x 10^n) nearest to a positive finite length, on a
// logarithmic scale (19 -> 20, 3 -> 2, 4 -> 5, 7.5 -> 10); 0 for anything else.
double RoundRulerLength(double length);

// The bar for a ruler at the scale 1:scaleDenominator. False with why (naming the
// setting) when the settings are missing, not numbers or out of range (1 to 100
// segments; a positive length), or the scale gives a segment of no length.
bool WorkOutScaleRuler(const CScaleRuler& ruler, double scaleDenominator, ScaleRulerGeometry& out, CString& why);

// A model length as a ruler label: its shortest decimal form, at most 6 decimals
// ("20", "0.5", "2500").
CString RulerLengthText(double length);
