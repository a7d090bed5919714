#pragma once
#include "platform/mfc/cstring.h"

// Type codes of attribute fields, and the extended-data group code each is stored under.
enum : int {
  kGisFieldText = 1,         // text, group code 1000
  kGisFieldInteger = 2,      // 32-bit integer, 1071
  kGisFieldRoundedReal = 3,  // real shown rounded to the field's precision, 1040
  kGisFieldReal = 4,         // real shown as it is, 1040
};

// Whether a type code is one a feature's extended data can hold.
bool IsGisFieldType(int type);
// The extended-data group code of a field type (0 for an unknown type).
int GisFieldGroupCode(int type);

// The description of one attribute field of a GIS layer.
class CGISFieldInfo {
 public:
  CString m_fieldName;
  int m_fieldType = kGisFieldText;
  int m_decimals = 0;   // digits after the point when the value is shown
  int m_precision = 0;  // digits after the point a rounded real keeps

  bool operator==(const CGISFieldInfo& o) const {
    return m_fieldName == o.m_fieldName && m_fieldType == o.m_fieldType && m_decimals == o.m_decimals &&
           m_precision == o.m_precision;
  }
};
