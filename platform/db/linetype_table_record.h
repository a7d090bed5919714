/*
 * Declares the linetype record, whose dash list is sized first and filled by index afterwards.
 */
#pragma once
#include <vector>
#include "platform/db/symbol_table.h"

// A linetype: its description and dash pattern (shape and text elements are kept raw).
class AcDbLinetypeTableRecord : public AcDbSymbolTableRecord {
  ACRX_DECLARE_MEMBERS(AcDbLinetypeTableRecord);

 public:
  AcDbLinetypeTableRecord();
  ~AcDbLinetypeTableRecord() override;
  Acad::ErrorStatus comments(const char*& text) const;
  Acad::ErrorStatus setComments(const char* text);
  double patternLength() const;
  void setPatternLength(double len);
  int numDashes() const;
  void setNumDashes(int count);
  // Gives 0.0 outside the list, which a stored zero also gives, so loops should be bounded by
  // numDashes().
  double dashLengthAt(int index) const;
  // Call setNumDashes() before this; an index past the current count does not grow the list.
  void setDashLengthAt(int index, double value);

  TZ_DEFINE_CLONE(AcDbLinetypeTableRecord)

 private:
  CString m_comments;
  double m_patternLength = 0;
  std::vector<double> m_dashes;
};
