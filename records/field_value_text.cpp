/*
 * Turns one attribute value into display text by one of three routes, chosen by the field's type
 * first and by the variant's type second.
 */
#include "records/field_value_text.h"

#include <algorithm>

#include "platform/mfc/ole_variant.h"
#include "services/common_fun_manager.h"
#include "services/figure_info.h"

CString FieldValueText(const CFigureInfo& info, int index) {
  const CGISFieldInfo* field = info.GetFieldInfo(index);
  const COleVariant value = info.getVarValue(index);
  // A stored count of 20 becomes 15 and -1 becomes 0; a negative precision would make "%.*f" fall
  // back to six decimals.
  const int decimals = field == nullptr ? 0 : std::clamp(field->m_decimals, 0, 15);
  CString text;
  if (field != nullptr && field->m_fieldType == kGisFieldRoundedReal) {
    double v = 0;  // a value that does not convert counts as 0
    if (!variantToDouble(value, v)) v = 0;
    // The precision is looked up by field type, not by index, while the decimals written below
    // still come from the field at index.
    v = g_commonFunManager.Round(v, info.getFieldPrecise(info.getIndex(kGisFieldRoundedReal)), 1);
    text.Format("%.*f", decimals, v);
  } else if (value.vt == VT_R4 || value.vt == VT_R8 || value.vt == VT_DECIMAL) {
    double v = 0;
    variantToDouble(value, v);
    text.Format("%.*f", decimals, v);
  } else {
    text = info.getValueString(index, 1);
  }
  return text;
}
