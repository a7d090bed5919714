#pragma once
// A CAD layer's label pattern with attribute fields named in square brackets: the names
// are found once, and the caller's values are filled in for them.
//
// A placeholder is "[", the name, and the next "]" after it; the name may be empty and
// may hold "[". Brackets are found character by character, so a bracket byte that is
// the trail byte of a double-byte character is never a bracket.
#include "platform/mfc/cstring_array.h"

class CCADLayerConfige {
 public:
  CCADLayerConfige();
  CCADLayerConfige(const CCADLayerConfige& other);
  CCADLayerConfige& operator=(const CCADLayerConfige& other);
  ~CCADLayerConfige();

  // Appends the placeholder names of m_fieldTemplate to m_fieldNames, in order,
  // duplicates kept (the list is not cleared first). Always 1.
  int GetFieldArrayInStr();
  // m_fieldTemplate with every placeholder of m_fieldNames[i] replaced by values[i],
  // name by name on the text produced so far. Names without a value (a list shorter
  // than the names) leave their placeholders as they are. The record is not changed.
  CString ReplaceFieldValue(CStringArray& values);

  CString m_callerText;  // the calling module's; not used here
  CString m_fieldTemplate;
  CStringArray m_fieldNames;
};
