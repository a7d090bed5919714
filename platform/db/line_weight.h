#pragma once
#include "platform/db/db_types.h"

// The line weights a drawing can hold: ByLayer, ByBlock, Default and the standard
// weights in hundredths of a millimetre (0, 5, 9, ... 211).
bool tzIsValidLineWeight(int weight);
