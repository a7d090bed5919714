/*
 * Flattens a print record into a linked list of result buffers and reads such a list back, with
 * position alone telling which field an item belongs to. The builder's argument list and the
 * reader's case numbers describe the same order, so they have to change together, along with
 * kLayoutChainItems. Object ids, frozen-layer lists and the position window do not travel in the
 * chain; the handle words stand in for six of the ids, so they must be current before building and
 * resolved after reading.
 */
#include "records/layout_xrecord_chain.h"

#include "records/layout_xrecord.h"
#include "records/rb_item.h"

resbuf* BuildLayoutChain(const CLayoutXrecord& r) {
  // The arguments are variadic pairs of group code and value, so nothing converts them: texts must
  // be cast to a char pointer and integers to int, and RTNONE must close the list.
  return acutBuildList(
      1, (const char*)r.m_layoutName, 1, (const char*)r.m_callerText1, 1, (const char*)r.m_callerText2, 90,
      (int)r.m_callerCode, 40, r.m_callerValue1, 40, r.m_callerValue2, 40, r.m_callerValue3, 40, r.m_callerValue4,
      90, (int)r.m_borderHandle[0], 90, (int)r.m_borderHandle[1], 90, (int)r.m_callerHandle1[0], 90,
      (int)r.m_callerHandle1[1], 90, (int)r.m_layoutHandle[0], 90, (int)r.m_layoutHandle[1], 90,
      (int)r.m_callerHandle2[0], 90, (int)r.m_callerHandle2[1], 90, (int)r.m_layoutBlockHandle[0], 90,
      (int)r.m_layoutBlockHandle[1], 1, (const char*)r.m_frontViewportLayer, 1, (const char*)r.m_backViewportLayer,
      1, (const char*)r.m_positionViewportLayer, 1, (const char*)r.m_scaleDenominator, 1,
      (const char*)r.m_callerText3, 1, (const char*)r.m_cutlineLayer, 1, (const char*)r.m_callerText4, 1,
      (const char*)r.m_callerText5, 90, (int)r.m_positionRangeHandle[0], 90, (int)r.m_positionRangeHandle[1],
      RTNONE);
}

void ReadLayoutChain(const resbuf* chain, CLayoutXrecord& r) {
  int n = 1;
  // Each item uses up its position even when its value is refused, so one bad item does not shift
  // the rest: a text found at position 4 leaves m_callerCode alone, and position 5 still goes to
  // m_callerValue1.
  for (const resbuf* rb = chain; rb != nullptr && n <= kLayoutChainItems; rb = rb->rbnext, ++n) {
    switch (n) {
      case 1: RbTakeText(rb, r.m_layoutName); break;
      case 2: RbTakeText(rb, r.m_callerText1); break;
      case 3: RbTakeText(rb, r.m_callerText2); break;
      case 4: RbTakeInt32(rb, r.m_callerCode); break;
      case 5: RbTakeReal(rb, r.m_callerValue1); break;
      case 6: RbTakeReal(rb, r.m_callerValue2); break;
      case 7: RbTakeReal(rb, r.m_callerValue3); break;
      case 8: RbTakeReal(rb, r.m_callerValue4); break;
      case 9: RbTakeInt32(rb, r.m_borderHandle[0]); break;
      case 10: RbTakeInt32(rb, r.m_borderHandle[1]); break;
      case 11: RbTakeInt32(rb, r.m_callerHandle1[0]); break;
      case 12: RbTakeInt32(rb, r.m_callerHandle1[1]); break;
      case 13: RbTakeInt32(rb, r.m_layoutHandle[0]); break;
      case 14: RbTakeInt32(rb, r.m_layoutHandle[1]); break;
      case 15: RbTakeInt32(rb, r.m_callerHandle2[0]); break;
      case 16: RbTakeInt32(rb, r.m_callerHandle2[1]); break;
      case 17: RbTakeInt32(rb, r.m_layoutBlockHandle[0]); break;
      case 18: RbTakeInt32(rb, r.m_layoutBlockHandle[1]); break;
      case 19: RbTakeText(rb, r.m_frontViewportLayer); break;
      case 20: RbTakeText(rb, r.m_backViewportLayer); break;
      case 21: RbTakeText(rb, r.m_positionViewportLayer); break;
      case 22: RbTakeText(rb, r.m_scaleDenominator); break;
      case 23: RbTakeText(rb, r.m_callerText3); break;
      case 24: RbTakeText(rb, r.m_cutlineLayer); break;
      case 25: RbTakeText(rb, r.m_callerText4); break;
      case 26: RbTakeText(rb, r.m_callerText5); break;
      case 27: RbTakeInt32(rb, r.m_positionRangeHandle[0]); break;
      case 28: RbTakeInt32(rb, r.m_positionRangeHandle[1]); break;
    }
  }
}
