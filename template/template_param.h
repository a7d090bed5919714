#pragma once
// The settings a template block carries in its keyword texts: the map window, the
// position window and its hatch, the legend, the sheet's table and the font. Points are
// in the block's own coordinates (relative to its base point, unscaled).
//
// Every number and flag starts at 0, so a record no reader has run on is complete and
// harmless. Readers never reset it: each keyword overwrites its own members, list
// keywords append.
#include "platform/db/color.h"
#include "platform/ge/adesk.h"
#include "platform/ge/ge_point3d.h"
#include "platform/mfc/ac_array.h"
#include "platform/mfc/cstring_array.h"

class CTemplateParam {
 public:
  CTemplateParam();
  ~CTemplateParam();
  // Filled once and passed on by reference; a copy would be a mistake.
  CTemplateParam(const CTemplateParam&) = delete;
  CTemplateParam& operator=(const CTemplateParam&) = delete;

  AcGePoint3d m_minPoint;  // lower-left corner of the map window
  AcGePoint3d m_maxPoint;  // upper-right corner of the map window
  CString m_spareText;     // kept for the host; nothing fills it
  AcGePoint3d m_legendStartPoint;
  Adesk::Int32 m_hasLegendStartPoint = 0;
  Adesk::Int32 m_hasLegendParams = 0;
  double m_legendParam1 = 0;        // sample box width
  double m_legendParam2 = 0;        // sample box height, also the label height
  double m_legendParam3 = 0;        // gap between rows
  double m_legendParam5 = 0;        // gap between a sample box and its label
  double m_legendParam6 = 0;        // extra gap between columns
  Adesk::Int32 m_legendParam4 = 0;  // rows per column
  AcGePoint3d m_tableStartPoint;
  AcGePoint3d m_tableEndPoint;
  AcArray<double> m_columnWidths;
  Adesk::Int32 m_hasFontHeight = 0;
  CStringArray m_columnOrder;
  CStringArray m_columnAligns;
  float m_fontHeight = 0;
  float m_rowHeight = 0;
  Adesk::Int32 m_tableType = 0;
  AcGePoint3d m_tzBorderPoint;
  AcGePoint3d m_tzxhPoint;
  AcGePoint3d m_posMinPoint;  // lower-left corner of the position window
  AcGePoint3d m_posMaxPoint;
  Adesk::Int32 m_hasPosWindow = 0;  // both corners were met in one reading
  CString m_posHatchPattern;
  CString m_posHatchAngle;  // degrees, as text
  CString m_posHatchScale;  // as text
  Adesk::Int32 m_hasPosHatch = 0;
  AcCmColor m_posHatchColor;
  Adesk::Int32 m_hasFontType = 0;
  CString m_fontKind;  // "TTF" or "SHX"
  CString m_textStyleName;
  CString m_fontName;  // typeface, or shape font file
  CString m_bigFontName;
  CStringArray m_statisticItems;
};
