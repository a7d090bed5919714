#pragma once
// The CAD layer that holds the print borders, recorded once per drawing in the
// named-object dictionary: "区界图则" → "图则区界编辑" → Xrecord "边界层名" (one text item).
#include "platform/mfc/cstring.h"

class CBorderLayerMgr {
 public:
  // 1 stored (an older record is replaced), 0 failed.
  int WritePrintBorderLayer(const CString& layerName);
  // 1 when both dictionaries exist; the name is set when the record holds a text.
  // 0 when a dictionary is missing, is of another kind, or a refusal stops the read.
  int ReadPrintBorderLayer(CString& layerName);
  // 1 when both dictionaries exist (the record is erased if present; the dictionaries stay).
  int DeletePrintBorderLayer();
};
