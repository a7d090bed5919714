#pragma once
// The layers each viewport of one border freezes, as the host names them.
#include "platform/ge/adesk.h"
#include "platform/mfc/cstring_array.h"

class CBorderPrintXml {
 public:
  CBorderPrintXml();
  ~CBorderPrintXml();
  CBorderPrintXml(const CBorderPrintXml& other);
  CBorderPrintXml& operator=(const CBorderPrintXml& other);

  // 1 when an entry of the front / background / position list equals the name ignoring
  // case (multibyte aware), else 0.
  int FindFrontLayer(const CString& name) const;
  int FindBackLayer(const CString& name) const;
  int FindPositionLayer(const CString& name) const;

  Adesk::Int32 m_reservedWord;  // only copied
  CStringArray m_frontLayers;
  CStringArray m_backLayers;
  CStringArray m_positionLayers;
};
