#include "layout/leading_number.h"

#include "template/key_text_value.h"

// The template readers read their numbers the same way.
double LeadingNumber(const CString& text) { return tzkey::ReadDecimal(text); }
