#pragma once
// The small readings every template keyword reader shares: the trimmed copy of a key
// text, the keyword tests, the cutting of a keyword's value and the reading of numbers.
//
// Texts are GBK bytes. Keywords are ASCII, so a byte-wise test of the first bytes is also
// a test of whole characters; dropping "the last character" drops a double-byte
// character whole, so a value never ends in half a character.
#include "platform/mfc/cstring.h"

namespace tzkey {

// A copy without blanks (space, tab, CR, LF, VT, FF) at either end; double-byte
// characters are stepped over whole, so a trail byte is never taken for a blank.
CString Trimmed(const CString& text);

// The first strlen(keyword) bytes of text equal the keyword (a shorter text never does).
bool BeginsWith(const CString& text, const char* keyword);
// The same ignoring the case of Latin letters.
bool BeginsWithNoCase(const CString& text, const char* keyword);

// text without its last character (one or two bytes); empty stays empty.
CString DropLastChar(const CString& text);
// The value of a list keyword: every occurrence of the keyword removed, then the last
// character dropped.
CString ValueWithout(const CString& text, const char* keyword);
// The value after a prefix of `bytes` bytes: the prefix removed, then the last
// character dropped.
CString ValueAfter(const CString& text, int bytes);

// The reading of a decimal number: leading blanks skipped, then the longest prefix of the
// form [sign] digits [. digits] [e [sign] digits] with at least one digit before the
// exponent; no prefix gives 0. Hexadecimal, "inf" and "nan" are not numbers here. A
// magnitude too large for a double gives +-HUGE_VAL.
double ReadDecimal(const char* text);
inline double ReadDecimal(const CString& text) { return ReadDecimal(static_cast<const char*>(text)); }
// The reading of an integer: leading blanks skipped, optional sign, decimal digits;
// anything else gives 0. Values past the 32-bit range are held at its ends.
int ReadInteger(const char* text);
inline int ReadInteger(const CString& text) { return ReadInteger(static_cast<const char*>(text)); }

}  // namespace tzkey
