#pragma once
#include "platform/mfc/cstring.h"

// The decimal number a text begins with, read as strtod reads it in the C locale (leading
// white space and a sign allowed, "1000abc" gives 1000) but whatever the process locale
// is; 0 when the text does not begin with a number.
double LeadingNumber(const CString& text);
