/*
 * Stores the settings of a text style behind guarded accessors. The getters assert that the record
 * is open for read; the setters ask writeAllowed() first and check the range of a number before
 * storing it, so a refused call leaves the record as it was.
 */
#include "platform/db/text_style_table_record.h"
#include <cmath>

ACRX_DEFINE_MEMBERS(AcDbTextStyleTableRecord, AcDbSymbolTableRecord, "STYLE")

AcDbTextStyleTableRecord::AcDbTextStyleTableRecord() = default;
AcDbTextStyleTableRecord::~AcDbTextStyleTableRecord() = default;

// Hands out the record's own string, not a copy, so a caller that needs the name beyond a later
// setFileName must copy it.
Acad::ErrorStatus AcDbTextStyleTableRecord::fileName(const char*& name) const {
  assertReadEnabled();
  name = m_fileName;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setFileName(const char* name) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_fileName = name;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::bigFontFileName(const char*& name) const {
  assertReadEnabled();
  name = m_bigFontName;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setBigFontFileName(const char* name) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_bigFontName = name;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::font(CString& typeface, bool& bold, bool& italic, int& charset,
                                                 int& pitchAndFamily) const {
  assertReadEnabled();
  typeface = m_typeface;
  bold = m_bold;
  italic = m_italic;
  charset = m_charset;
  pitchAndFamily = m_pitchAndFamily;
  return Acad::eOk;
}

// The range test comes before the first assignment, so the five values change together or not at
// all.
Acad::ErrorStatus AcDbTextStyleTableRecord::setFont(const char* typeface, bool bold, bool italic, int charset,
                                                    int pitchAndFamily) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // Both are bytes of the font description that drawing files pack into one number.
  if (charset < 0 || charset > 255 || pitchAndFamily < 0 || pitchAndFamily > 255) return Acad::eOutOfRange;
  m_typeface = typeface;
  m_bold = bold;
  m_italic = italic;
  m_charset = charset;
  m_pitchAndFamily = pitchAndFamily;
  return Acad::eOk;
}

double AcDbTextStyleTableRecord::textSize() const {
  assertReadEnabled();
  return m_textSize;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setTextSize(double size) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // 0 is accepted and means no fixed height. Writing the test as !(size >= 0) also turns away NaN,
  // which fails such comparisons.
  if (!(size >= 0) || !std::isfinite(size)) return Acad::eOutOfRange;
  m_textSize = size;
  return Acad::eOk;
}

double AcDbTextStyleTableRecord::xScale() const {
  assertReadEnabled();
  return m_xScale;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setXScale(double factor) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!(factor > 0) || !std::isfinite(factor)) return Acad::eOutOfRange;
  m_xScale = factor;
  return Acad::eOk;
}

double AcDbTextStyleTableRecord::obliquingAngle() const {
  assertReadEnabled();
  return m_oblique;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setObliquingAngle(double a) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // Text leans at most 85 degrees either way.
  const double limit = 85.0 * 3.14159265358979323846 / 180.0;
  // The limit is about 1.4835 radians. The slack lets 85 degrees pass when the caller's conversion
  // rounded slightly differently, while 86 degrees, about 1.5010, is refused.
  if (!std::isfinite(a) || std::fabs(a) > limit + 1e-12) return Acad::eOutOfRange;
  m_oblique = a;
  return Acad::eOk;
}

double AcDbTextStyleTableRecord::priorSize() const {
  assertReadEnabled();
  return m_priorSize;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setPriorSize(double size) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // 0 is refused here, though setTextSize takes it.
  if (!(size > 0) || !std::isfinite(size)) return Acad::eOutOfRange;
  m_priorSize = size;
  return Acad::eOk;
}

bool AcDbTextStyleTableRecord::isShapeFile() const {
  assertReadEnabled();
  return m_shapeFile;
}

// Returns no status, so a record not open for write ignores the call silently.
void AcDbTextStyleTableRecord::setIsShapeFile(bool shapeFile) {
  if (!writeAllowed()) return;
  m_shapeFile = shapeFile;
}
