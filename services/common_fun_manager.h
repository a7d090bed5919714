#pragma once
#include "platform/mfc/cstring.h"
#include "platform/mfc/cstring_array.h"

// Number and text helpers of the CAD utility library (one global instance).
class CCommonFunManager {
 public:
  // Rounds value to `decimals` places after the point (a negative count rounds to tens,
  // hundreds, ...). The value is taken as the shortest decimal that reads back as the same
  // double, so what prints as 2.675 rounds as 2.675 does on paper (2.68), not as its binary
  // neighbour 2.67499999... would.
  //   mode 1: halves away from zero (1250.5 -> 1251, -0.5 -> -1 at 0 places)
  //   mode 2: halves to the even neighbour (2.5 -> 2, 3.5 -> 4)
  //   mode 0: truncation towards zero
  // Any other mode counts as 1. A value that is not finite is returned as it is.
  double Round(double value, int decimals, int mode);

  // Splits text at every occurrence of separator into items (replacing what items held):
  // items are not trimmed, empty items are kept ("a,,b," gives "a", "", "b", ""), an empty
  // text gives none, an empty separator gives the whole text as one item. Multibyte aware:
  // a match starts on a character, so the trail byte of a double-byte character is never
  // taken for the separator. Returns the number of items.
  int AnalyseStringToArray(const CString& text, const CString& separator, CStringArray& items);
};

extern CCommonFunManager g_commonFunManager;
