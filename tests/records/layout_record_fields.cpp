/*
 * Gives table-driven tests an item-numbered text view of a layout print record: the code an item
 * is stored under, a value to feed in and the text expected back. goodItem and goodValue both
 * branch on storedCode and must derive the same value from the item number, so comparing
 * storedField with goodValue after a read shows that the item reached its own field. recordBefore
 * supplies the contrasting start state, in which a field the read did not touch keeps a
 * recognisable value.
 */
#include "tests/records/layout_record_fields.h"

#include <cstdio>

// Seventeen significant digits keep any two different finite doubles distinct as text. goodValue
// formats through here too, so both sides of a comparison are written alike.
static std::string real(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

std::string storedField(const CLayoutXrecord& r, int item) {
  switch (item) {
    case 1: return r.m_layoutName.str();
    case 2: return r.m_callerText1.str();
    case 3: return r.m_callerText2.str();
    case 4: return std::to_string(r.m_callerCode);
    case 5: return real(r.m_callerValue1);
    case 6: return real(r.m_callerValue2);
    case 7: return real(r.m_callerValue3);
    case 8: return real(r.m_callerValue4);
    case 9: return std::to_string(r.m_borderHandle[0]);
    case 10: return std::to_string(r.m_borderHandle[1]);
    case 11: return std::to_string(r.m_callerHandle1[0]);
    case 12: return std::to_string(r.m_callerHandle1[1]);
    case 13: return std::to_string(r.m_layoutHandle[0]);
    case 14: return std::to_string(r.m_layoutHandle[1]);
    case 15: return std::to_string(r.m_callerHandle2[0]);
    case 16: return std::to_string(r.m_callerHandle2[1]);
    case 17: return std::to_string(r.m_layoutBlockHandle[0]);
    case 18: return std::to_string(r.m_layoutBlockHandle[1]);
    case 19: return r.m_frontViewportLayer.str();
    case 20: return r.m_backViewportLayer.str();
    case 21: return r.m_positionViewportLayer.str();
    case 22: return r.m_scaleDenominator.str();
    case 23: return r.m_callerText3.str();
    case 24: return r.m_cutlineLayer.str();
    case 25: return r.m_callerText4.str();
    case 26: return r.m_callerText5.str();
    case 27: return std::to_string(r.m_positionRangeHandle[0]);
    case 28: return std::to_string(r.m_positionRangeHandle[1]);
  }
  // An item outside 1..28 gives a text that goodValue never produces, so it cannot pass as a
  // match.
  return "?";
}

int storedCode(int item) {
  // Items 4, 9 to 18, 27 and 28 fall through to 90. The range is not checked: 0 or a negative item
  // counts as text.
  if (item <= 3 || (item >= 19 && item <= 26)) return 1;
  if (item >= 5 && item <= 8) return 40;
  return 90;
}

// Item 2 becomes the text 图2, item 5 the real 5.25 and item 9 the integer 1009. A change here
// needs the same change in goodValue.
ChainItem goodItem(int item) {
  switch (storedCode(item)) {
    case 1: return textItem(1, "图" + std::to_string(item));
    case 40: return realItem(40, item + 0.25);
  }
  return intItem(90, 1000 + item);
}

std::string goodValue(int item) {
  switch (storedCode(item)) {
    case 1: return "图" + std::to_string(item);
    case 40: return real(item + 0.25);
  }
  return std::to_string(1000 + item);
}

CLayoutXrecord recordBefore() {
  CLayoutXrecord r;
  r.m_layoutName = "before";
  r.m_callerText1 = r.m_callerText2 = r.m_frontViewportLayer = r.m_backViewportLayer = "before";
  r.m_positionViewportLayer = r.m_scaleDenominator = r.m_callerText3 = r.m_cutlineLayer = "before";
  r.m_callerText4 = r.m_callerText5 = "before";
  r.m_callerCode = -7;
  r.m_callerValue1 = r.m_callerValue2 = r.m_callerValue3 = r.m_callerValue4 = -7.5;
  // The arrays decay to pointers into r, so the loop writes both halves of each handle in the
  // record itself.
  for (Adesk::Int32* h : {r.m_borderHandle, r.m_callerHandle1, r.m_layoutHandle, r.m_callerHandle2,
                          r.m_layoutBlockHandle, r.m_positionRangeHandle})
    h[0] = h[1] = -7;
  return r;
}
