#pragma once
#include <vector>
#include "platform/mfc/cstring.h"

// The plain text of each line of multiline-text contents, for measuring: "\P" ends a
// line; formatting codes ("\A1;", "\H2.5x;", "\fArial|b0;", "{", "}", "\L" ...) are
// dropped; "\\", "\{", "\}" give the character and "\~" a space; a stacked fraction
// "\S1/2;" gives its two parts side by side. The contents are GBK, read character by
// character, so a trail byte 0x5C is never taken for a backslash.
std::vector<CString> tzMTextPlainLines(const CString& contents);
