/*
 * Carries the legend's keyword flags, box size and gaps from a template into the record the
 * drawing code reads, with the insertion point supplied by the caller.
 */
#include "legend/acad_cutline_param.h"

#include "template/template_param.h"

CAcadCutlineParam::CAcadCutlineParam() = default;
CAcadCutlineParam::CAcadCutlineParam(const CAcadCutlineParam& other) = default;
CAcadCutlineParam& CAcadCutlineParam::operator=(const CAcadCutlineParam& other) = default;
CAcadCutlineParam::~CAcadCutlineParam() = default;

void CAcadCutlineParam::GetInfoFromTemplateParam(const CTemplateParam& param, AcGePoint3d pt) {
  m_hasLegendStartPoint = param.m_hasLegendStartPoint;
  m_hasLegendParams = param.m_hasLegendParams;
  m_insertPoint = pt;
  m_boxWidth = param.m_legendParam1;
  m_boxHeight = param.m_legendParam2;
  m_rowGap = param.m_legendParam3;
  // Passed on as given; DrawCutlineIdArr raises a value below 1 to 1.
  m_rowsPerColumn = param.m_legendParam4;
  m_textGap = param.m_legendParam5;
  m_columnGap = param.m_legendParam6;
}
