#pragma once
// The layout of a legend: where it starts, how big a sample box is, the gaps, how many
// entries a column holds and the layer that receives it.
#include "platform/ge/ge_point3d.h"
#include "platform/mfc/cstring.h"

class CTemplateParam;

class CAcadCutlineParam {
 public:
  CAcadCutlineParam();
  CAcadCutlineParam(const CAcadCutlineParam& other);
  CAcadCutlineParam& operator=(const CAcadCutlineParam& other);
  ~CAcadCutlineParam();

  // Copies the template's legend flags and six legend values as they stand, and takes pt
  // (not the template's start point) as the insertion point. m_layerName is left alone.
  void GetInfoFromTemplateParam(const CTemplateParam& param, AcGePoint3d pt);

  int m_hasLegendStartPoint = 0;  // the template has "[TLSP]"
  int m_hasLegendParams = 0;      // the template has "[TULICANSHU="
  AcGePoint3d m_insertPoint;      // top-left corner of the first sample box
  double m_boxWidth = 0;
  double m_boxHeight = 0;  // also the label height
  double m_rowGap = 0;
  double m_textGap = 0;  // between a box's right edge and its label
  double m_columnGap = 0;
  int m_rowsPerColumn = 0;
  CString m_layerName;  // the layer of every entity of the legend
};
