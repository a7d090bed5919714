#include "records/mbcs_trim.h"

#include "platform/mbcs/mbcs.h"

CString TrimMbcsSpace(const CString& text) {
  const char* s = text;
  const std::size_t len = static_cast<std::size_t>(text.GetLength());
  std::size_t first = len;   // start of the first character that is not a blank
  std::size_t end = 0;       // just past the last character that is not a blank
  for (std::size_t pos = 0; pos < len;) {
    const std::size_t n = tz::mbcsCharLen(s, len, pos);
    const bool blank = n == 1 && _ismbcspace(static_cast<unsigned char>(s[pos]));
    if (!blank) {
      if (first == len) first = pos;
      end = pos + n;
    }
    pos += n;
  }
  if (first >= end) return CString();
  return CString(s + first, static_cast<int>(end - first));
}
