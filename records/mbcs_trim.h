#pragma once
// Trimming of white space in multibyte text: each single-byte character is tested with
// _ismbcspace and the text is stepped through by characters, so the trail byte of a
// double-byte character is never taken for a blank.
#include "platform/mfc/cstring.h"

CString TrimMbcsSpace(const CString& text);
