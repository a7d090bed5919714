#pragma once
// The hidden keyword texts of a composed sheet also lie on a layer that is not plotted, so
// that a reader that ignores the invisible flag does not print them either.
#include "platform/mfc/cstring.h"

struct SheetWork;
enum class SheetError;

// The layer: "TZ-KEYWORD-NOPLOT", made (not plotted) when the drawing lacks it.
extern const char* const kKeywordMarkerLayer;

// The step: after the keywords are filled. Hidden texts of the layout's block move to the
// layer; shown ones stay where the template put them.
SheetError tzHideKeywordMarkers(SheetWork& work);
