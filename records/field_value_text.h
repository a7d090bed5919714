#pragma once
// How a feature's attribute value is shown on a sheet (field remarks, sheet tables).
#include "platform/mfc/cstring.h"

class CFigureInfo;

// The value of field index as display text: a rounded real (type 3) rounded (halves away
// from zero) to the precision of the record's field of type 3, then written with the
// field's decimals; another real written with the field's decimals; anything else the
// record's own text for it. Decimals are held within 0 to 15.
CString FieldValueText(const CFigureInfo& info, int index);
