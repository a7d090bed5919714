#pragma once
// A pair of texts exported for the host's own use; no operation here reads it.
#include "platform/mfc/cstring.h"

class CAddOption {
 public:
  CAddOption();
  CAddOption(const CAddOption& other);
  CAddOption& operator=(const CAddOption& other);
  ~CAddOption();

  CString m_name;
  CString m_value;
};
