/*
 * Converts handles between 64-bit values and hexadecimal text; the text constructor stores a value
 * only once the whole string has parsed.
 */
#include "platform/db/handle.h"
#include <cstdio>
#include <cstring>

AcDbHandle::AcDbHandle(const char* hex) {
  if (hex == nullptr || *hex == '\0') return;
  std::uint64_t v = 0;
  int digits = 0;
  for (const char* p = hex; *p != '\0'; ++p) {
    const char c = *p;
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else return;                     // not hexadecimal: the null handle
    if (v == 0 && d == 0) continue;  // leading zeros do not count towards the 16 digits
    if (++digits > 16) return;       // would not fit 64 bits
    // Each digit shifts the value by four bits: "1F" gives 1, then 16 + 15 = 31.
    v = (v << 4) | static_cast<std::uint64_t>(d);
  }
  m_value = v;
}

std::string AcDbHandle::toString() const {
  // Sixteen digits and the terminator.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(m_value));
  return buf;
}

void AcDbHandle::getIntoAsciiBuffer(char* buf, std::size_t size) const {
  // A short buffer gets cut but terminated text.
  if (buf == nullptr || size == 0) return;
  std::snprintf(buf, size, "%llX", static_cast<unsigned long long>(m_value));
}
