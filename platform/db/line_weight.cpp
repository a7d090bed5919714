/*
 * Accepts a weight only on an exact table match: 13 passes, 14 does not.
 */
#include "platform/db/line_weight.h"

bool tzIsValidLineWeight(int weight) {
  static const int kWeights[] = {-3, -2, -1, 0,  5,  9,  13,  15,  18,  20,  25,  30,  35, 40,
                                 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  for (int w : kWeights)
    if (w == weight) return true;
  return false;
}
