#pragma once
#include <vector>

#include "platform/mfc/cstring.h"

// A comma list of names as a filter: "" or "*" lets every name through; otherwise a name
// passes when it matches one item, ignoring case, where '*' stands for any run of
// characters and '?' for one character (multibyte aware: a double-byte character is one).
// Empty items are ignored.
class CNameFilter {
 public:
  explicit CNameFilter(const CString& list);
  bool IsAll() const { return m_all; }
  bool Matches(const char* name) const;

 private:
  bool m_all = false;
  std::vector<CString> m_items;
};
