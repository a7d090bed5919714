#include "platform/db/linetype_table_record.h"

ACRX_DEFINE_MEMBERS(AcDbLinetypeTableRecord, AcDbSymbolTableRecord, "LTYPE")

AcDbLinetypeTableRecord::AcDbLinetypeTableRecord() = default;
AcDbLinetypeTableRecord::~AcDbLinetypeTableRecord() = default;

Acad::ErrorStatus AcDbLinetypeTableRecord::comments(const char*& text) const {
  assertReadEnabled();
  text = m_comments;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setComments(const char* text) {
  assertWriteEnabled();
  m_comments = text;
  return Acad::eOk;
}

double AcDbLinetypeTableRecord::patternLength() const {
  assertReadEnabled();
  return m_patternLength;
}

void AcDbLinetypeTableRecord::setPatternLength(double len) {
  assertWriteEnabled();
  m_patternLength = len;
}

int AcDbLinetypeTableRecord::numDashes() const {
  assertReadEnabled();
  return static_cast<int>(m_dashes.size());
}

void AcDbLinetypeTableRecord::setNumDashes(int count) {
  assertWriteEnabled();
  m_dashes.resize(count < 0 ? 0 : static_cast<std::size_t>(count), 0.0);
}

double AcDbLinetypeTableRecord::dashLengthAt(int index) const {
  assertReadEnabled();
  if (index < 0 || index >= static_cast<int>(m_dashes.size())) return 0.0;
  return m_dashes[static_cast<std::size_t>(index)];
}

void AcDbLinetypeTableRecord::setDashLengthAt(int index, double value) {
  assertWriteEnabled();
  if (index < 0 || index >= static_cast<int>(m_dashes.size())) return;   // outside the pattern: nothing
  m_dashes[static_cast<std::size_t>(index)] = value;
}
