#pragma once
// One named table of a template: declared by "[TABLE=name]" and described by the keyword
// texts whose keyword begins with the name (corners, column widths, row and font height,
// page type), with the sizes worked out from them.
#include "platform/ge/adesk.h"
#include "platform/ge/ge_point3d.h"
#include "platform/mfc/ac_array.h"
#include "platform/mfc/cstring.h"

class CTemplateTable {
 public:
  CTemplateTable();
  CTemplateTable(const CTemplateTable&) = default;
  CTemplateTable& operator=(const CTemplateTable&) = default;
  ~CTemplateTable();

  CString m_name;
  AcGePoint3d m_startPoint;
  AcGePoint3d m_endPoint;
  AcArray<double> m_columnWidths;
  Adesk::Int32 m_hasFontHeight = 0;
  float m_fontHeight = 0;
  float m_rowHeight = 0;
  Adesk::Int32 m_spareValue = 0;  // kept for the host; nothing sets it
  CString m_spareText;            // kept for the host; nothing sets it
  Adesk::Int32 m_pageType = 0;
  double m_tableHeight = 0;
  double m_tableWidth = 0;
  double m_columnWidthSum = 0;
  Adesk::Int32 m_columnCount = 0;
  Adesk::Int32 m_rowCount = 0;
  Adesk::Int32 m_repeatCount = 0;  // how often the set of columns fits across the table
};
