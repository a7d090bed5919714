#include "layout/leading_number.h"

#include <charconv>
#include <cstring>

double LeadingNumber(const CString& text) {
  const char* p = text;
  const char* end = p + std::strlen(p);
  while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  if (p < end && (*p == '+' || *p == '-')) return 0;   // one sign only
  double value = 0;
  const std::from_chars_result r = std::from_chars(p, end, value, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr == p) return 0;
  return negative ? -value : value;
}
