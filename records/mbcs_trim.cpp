#include "records/mbcs_trim.h"

// CString::Trim already steps over double-byte characters whole and tests single
// bytes with _ismbcspace.
CString TrimMbcsSpace(const CString& text) {
  CString copy(text);
  copy.Trim();
  return copy;
}
