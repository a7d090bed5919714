#pragma once
#include "platform/db/symbol_table.h"

// A text style: a shape font file with an optional big font, or a TrueType typeface.
class AcDbTextStyleTableRecord : public AcDbSymbolTableRecord {
  ACRX_DECLARE_MEMBERS(AcDbTextStyleTableRecord);

 public:
  AcDbTextStyleTableRecord();
  ~AcDbTextStyleTableRecord() override;
  Acad::ErrorStatus fileName(const char*& name) const;
  Acad::ErrorStatus setFileName(const char* name);
  Acad::ErrorStatus bigFontFileName(const char*& name) const;
  Acad::ErrorStatus setBigFontFileName(const char* name);
  // The TrueType font of the style; an empty typeface means a shape font.
  Acad::ErrorStatus font(CString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;
  Acad::ErrorStatus setFont(const char* typeface, bool bold, bool italic, int charset, int pitchAndFamily);
  double textSize() const;  // fixed height, 0 when not fixed
  Acad::ErrorStatus setTextSize(double size);
  double xScale() const;  // width factor
  Acad::ErrorStatus setXScale(double factor);
  double obliquingAngle() const;
  Acad::ErrorStatus setObliquingAngle(double a);
  double priorSize() const;
  Acad::ErrorStatus setPriorSize(double size);
  bool isShapeFile() const;
  void setIsShapeFile(bool shapeFile);  // a record of a shape file, not a text style

  TZ_DEFINE_CLONE(AcDbTextStyleTableRecord)

 private:
  CString m_fileName, m_bigFontName, m_typeface;
  bool m_bold = false, m_italic = false, m_shapeFile = false;
  int m_charset = 0, m_pitchAndFamily = 0;
  double m_textSize = 0, m_xScale = 1, m_oblique = 0, m_priorSize = 2.5;
};
