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
  // The summary subject layer in force: the one chosen here, else the one the working
  // drawing's GIS catalogue names; -1 when neither names one.
  Adesk::Int32 GetCurSummarySubjectLayerId() const;
  void SetSummarySubject(Adesk::Int32 layerId, const CString& layerName) {
    m_curSummarySubjectLayerId = layerId;
    m_curSummarySubjectLayerName = layerName;
  }
  void ClearSummarySubject() { SetSummarySubject(-1, CString()); }
};

// The process's core data (never null; it lives as long as the process).
CCoreData* GetCoreData();
