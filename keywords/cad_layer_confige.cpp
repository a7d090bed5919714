/*
 * Collects the bracketed names of a label pattern, then substitutes values for them by position.
 * ReplaceFieldValue works from the name list that GetFieldArrayInStr fills, so with an empty list
 * it returns the pattern unchanged.
 */
#include "keywords/cad_layer_confige.h"

#include "platform/mbcs/mbcs.h"

CCADLayerConfige::CCADLayerConfige() = default;

CCADLayerConfige::CCADLayerConfige(const CCADLayerConfige& other) = default;

CCADLayerConfige& CCADLayerConfige::operator=(const CCADLayerConfige& other) = default;

CCADLayerConfige::~CCADLayerConfige() = default;

int CCADLayerConfige::GetFieldArrayInStr() {
  const char* pattern = m_fieldTemplate;
  const char* pos = pattern;
  for (;;) {
    const char* open = _mbschr(pos, '[');
    if (open == nullptr || open[1] == '\0') break;
    const char* close = _mbschr(open + 1, ']');
    if (close == nullptr) break;
    // The length leaves out both brackets: "[AB]" has open at 0 and close at 3, giving 2.
    m_fieldNames.Add(CString(open + 1, static_cast<int>(close - open - 1)));
    pos = close + 1;
  }
  return 1;
}

CString CCADLayerConfige::ReplaceFieldValue(CStringArray& values) {
  CString text(m_fieldTemplate);
  const INT_PTR n = m_fieldNames.GetSize() < values.GetSize() ? m_fieldNames.GetSize() : values.GetSize();
  for (INT_PTR i = 0; i < n; ++i) text.Replace("[" + m_fieldNames[i] + "]", values[i]);
  return text;
}
