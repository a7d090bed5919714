/*
 * Recognises keyword texts and cuts and reads their values, working on the bytes of the text. The
 * prefix tests pick out a keyword; ValueWithout and ValueAfter strip it and leave the end of the
 * text to DropLastChar. ReadDecimal and ReadInteger scan a prefix by their own rules, so neither
 * depends on the process's locale.
 */
#include "template/key_text_value.h"

#include <locale.h>
#include <stdlib.h>

#include <climits>
#include <cstring>
#include <string>

#include "platform/mbcs/mbcs.h"

namespace tzkey {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The C locale, so that the decimal point is "." whatever the process's locale says.
locale_t CLocale() {
  // Made on the first call and kept for the life of the process, so it is not freed.
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return loc;
}

}  // namespace

CString Trimmed(const CString& text) {
  CString copy(text);
  copy.Trim();
  return copy;
}

bool BeginsWith(const CString& text, const char* keyword) {
  const std::size_t n = std::strlen(keyword);
  if (static_cast<std::size_t>(text.GetLength()) < n) return false;
  return std::memcmp(static_cast<const char*>(text), keyword, n) == 0;
}

bool BeginsWithNoCase(const CString& text, const char* keyword) {
  const std::size_t n = std::strlen(keyword);
  if (static_cast<std::size_t>(text.GetLength()) < n) return false;
  const char* s = text;
  for (std::size_t i = 0; i < n; ++i) {
    if (tz::mbcsFoldLower(static_cast<unsigned char>(s[i])) !=
        tz::mbcsFoldLower(static_cast<unsigned char>(keyword[i])))
      return false;
  }
  return true;
}

CString DropLastChar(const CString& text) {
  const char* s = text;
  const std::size_t len = static_cast<std::size_t>(text.GetLength());
  // GBK can be split only from the front, because a trail byte may look like a lead byte or an
  // ASCII one. For "A" and one double-byte character last goes 0, 1, so one byte is kept.
  std::size_t last = 0;  // start of the last character
  for (std::size_t pos = 0; pos < len;) {
    last = pos;
    pos += tz::mbcsCharLen(s, len, pos);
  }
  return CString(s, static_cast<int>(last));
}

CString ValueWithout(const CString& text, const char* keyword) {
  CString value(text);
  // With keyword "[K=" the text "[K=a,b]" becomes "a,b]" here and "a,b" after the last character
  // is dropped.
  value.Replace(keyword, "");
  return DropLastChar(value);
}

CString ValueAfter(const CString& text, int bytes) { return DropLastChar(text.Mid(bytes)); }

double ReadDecimal(const char* text) {
  if (text == nullptr) return 0.0;
  const char* p = text;
  while (IsBlank(*p)) ++p;
  const char* start = p;
  if (*p == '+' || *p == '-') ++p;
  int digits = 0;
  while (IsDigit(*p)) {
    ++p;
    ++digits;
  }
  if (*p == '.') {
    ++p;
    while (IsDigit(*p)) {
      ++p;
      ++digits;
    }
  }
  if (digits == 0) return 0.0;
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    if (*q == '+' || *q == '-') ++q;
    // An exponent counts only with a digit in it: "2e+" leaves p at the e and reads 2, while
    // "2e+3x" moves p to the x and reads 2000.
    if (IsDigit(*q)) {
      while (IsDigit(*q)) ++q;
      p = q;
    }
  }
  // strtod of exactly the prefix found: it rounds correctly and gives HUGE_VAL or a
  // tiny value (or 0) for magnitudes outside the double range.
  const std::string prefix(start, p);
  return strtod_l(prefix.c_str(), nullptr, CLocale());
}

int ReadInteger(const char* text) {
  if (text == nullptr) return 0;
  const char* p = text;
  while (IsBlank(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long long value = 0;
  // Widened before the sign change, since 2147483648 does not fit an int.
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  while (IsDigit(*p)) {
    // Once at the limit, further digits are only skipped, so value cannot overflow. For
    // 99999999999 the tenth digit makes 9999999999, which is cut to 2147483647.
    if (value < limit) {
      value = value * 10 + (*p - '0');
      if (value > limit) value = limit;
    }
    ++p;
  }
  return static_cast<int>(negative ? -value : value);
}

}  // namespace tzkey
