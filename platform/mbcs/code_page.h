#pragma once
// Code-page conversion at the edges of the system (files, terminal, JSON): the drawing's text
// is code page 936 (GBK) everywhere inside.
#include <string>

// Converts in from one iconv code set to another ("GBK", "UTF-8", "CP1252", "WCHAR_T", ...).
// False, with out emptied, when a code set is unknown, the input is not valid in fromCode or a
// character has no form in toCode; nothing is silently replaced.
bool tzConvert(const std::string& in, const char* fromCode, const char* toCode, std::string& out);

// Convenience forms for display: a byte sequence that cannot be converted becomes '?'.
std::string gbkToUtf8(const std::string& gbk);
std::string utf8ToGbk(const std::string& utf8);

// Strict check: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(const std::string& s);

// GBK text and wide (wchar_t) text, as text variants hold it. False when not convertible.
bool gbkToWide(const std::string& gbk, std::wstring& out);
bool wideToGbk(const std::wstring& wide, std::string& out);

namespace tz {
using ::gbkToUtf8;
using ::gbkToWide;
using ::isValidUtf8;
using ::tzConvert;
using ::utf8ToGbk;
using ::wideToGbk;
} // namespace tz
