#pragma once
// Where a template wants a scale ruler ("[SR="), with its two settings for the host, its
// font and its text height. The defaults serve rulers the host builds itself.
#include "platform/ge/adesk.h"
#include "platform/ge/ge_point3d.h"
#include "platform/mfc/cstring.h"

class CScaleRuler {
 public:
  CScaleRuler();
  CScaleRuler(const CScaleRuler&) = default;
  CScaleRuler& operator=(const CScaleRuler&) = default;
  ~CScaleRuler();

  CString m_rulerParam1;
  CString m_rulerParam2;
  double m_textHeight = 2.5;
  CString m_fontName;
  AcGePoint3d m_position;
};
