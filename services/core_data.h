#pragma once
#include "platform/ge/adesk.h"
#include "platform/mfc/cstring.h"

// The GIS core library's core data: the choices the suite holds for the whole session.
class CCoreData {
 public:
  // The GIS layer the summary (the sheet legend) is about: its id, negative when none
  // has been chosen yet, and its name.
  Adesk::Int32 m_curSummarySubjectLayerId = -1;
  CString m_curSummarySubjectLayerName;

  bool HasSummarySubject() const { return m_curSummarySubjectLayerId >= 0; }
  void SetSummarySubject(Adesk::Int32 layerId, const CString& layerName) {
    m_curSummarySubjectLayerId = layerId;
    m_curSummarySubjectLayerName = layerName;
  }
  void ClearSummarySubject() { SetSummarySubject(-1, CString()); }
};

// The process's core data (never null; it lives as long as the process).
CCoreData* GetCoreData();
