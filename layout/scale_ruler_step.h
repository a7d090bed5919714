#pragma once
// The sheet's scale rulers: at each "[SR=" text of the template, a bar of alternately
// filled segments at the sheet's scale with the model lengths under its divisions and the
// unit after the last, in the ruler's font and text height, on the layer
// kScaleRulerLayer. A ruler that cannot be drawn is a warning; the sheet goes on.
#include "layout/sheet_step.h"

SheetError drawScaleRulers(SheetWork& work);
