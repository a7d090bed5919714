#pragma once
// One title-block keyword (with its brackets, "[DAY]") and the text that replaces it.
// Lists of them are tried in list order.
#include "platform/mfc/cstring.h"

class CReplaceKeyWordCfg {
 public:
  CReplaceKeyWordCfg();
  CReplaceKeyWordCfg(const CString& keyWord, const CString& value);
  CReplaceKeyWordCfg(const CReplaceKeyWordCfg& other);
  CReplaceKeyWordCfg& operator=(const CReplaceKeyWordCfg& other);
  ~CReplaceKeyWordCfg();

  CString m_keyWord;
  CString m_value;
};
