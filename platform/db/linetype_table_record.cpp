/*
 * Stores a linetype's description, pattern length and dash list behind open-state checks. The
 * pattern length and the dashes are independent: changing one does not update the other, so a
 * caller sets both. The void setters ignore a refused value silently.
 */
#include "platform/db/linetype_table_record.h"
#include <cmath>

ACRX_DEFINE_MEMBERS(AcDbLinetypeTableRecord, AcDbSymbolTableRecord, "LTYPE")

AcDbLinetypeTableRecord::AcDbLinetypeTableRecord() = default;
AcDbLinetypeTableRecord::~AcDbLinetypeTableRecord() = default;

Acad::ErrorStatus AcDbLinetypeTableRecord::comments(const char*& text) const {
  assertReadEnabled();
  // Hands out the record's own string rather than a copy, so the pointer must not be kept across a
  // change of the comments.
  text = m_comments;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setComments(const char* text) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_comments = text;
  return Acad::eOk;
}

double AcDbLinetypeTableRecord::patternLength() const {
  assertReadEnabled();
  return m_patternLength;
}

void AcDbLinetypeTableRecord::setPatternLength(double len) {
  if (!writeAllowed()) return;
  if (!std::isfinite(len) || len < 0) return;  // the length of a pattern: the sum of its dash lengths
  m_patternLength = len;
}

int AcDbLinetypeTableRecord::numDashes() const {
  assertReadEnabled();
  return static_cast<int>(m_dashes.size());
}

void AcDbLinetypeTableRecord::setNumDashes(int count) {
  if (!writeAllowed()) return;
  // Drawing files count dashes in 16 bits; a count beyond names no pattern.
  if (count < 0 || count > 32767) return;
  // Existing lengths survive a resize: {1, 2, 3} becomes {1, 2} for a count of 2 and {1, 2, 3, 0}
  // for 4.
  m_dashes.resize(static_cast<std::size_t>(count), 0.0);
}

double AcDbLinetypeTableRecord::dashLengthAt(int index) const {
  assertReadEnabled();
  if (index < 0 || index >= static_cast<int>(m_dashes.size())) return 0.0;
  return m_dashes[static_cast<std::size_t>(index)];
}

void AcDbLinetypeTableRecord::setDashLengthAt(int index, double value) {
  if (!writeAllowed()) return;
  if (index < 0 || index >= static_cast<int>(m_dashes.size())) return;  // outside the pattern: nothing
  // Negative lengths pass here, unlike in setPatternLength, because a linetype writes its gaps as
  // negative dashes.
  if (!std::isfinite(value)) return;
  m_dashes[static_cast<std::size_t>(index)] = value;
}
