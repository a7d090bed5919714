/*
 * Checks a symbol name character by character, stepping over double-byte characters whole.
 */
#include "platform/db/symbol_name.h"
#include <cstring>
#include "platform/mbcs/mbcs.h"

bool tzIsValidSymbolName(const char* name, bool allowLeadingStar) {
  if (name == nullptr || name[0] == '\0') return false;
  const std::size_t len = std::strlen(name);
  std::size_t pos = 0;
  if (allowLeadingStar && name[0] == '*') {
    if (len == 1) return false;  // "*" alone names nothing
    // The star is skipped because the loop forbids it: "*A" passes, "**" does not.
    pos = 1;
  }
  static const char kForbidden[] = "<>/\\\":;?*|,=`";
  while (pos < len) {
    const std::size_t n = tz::mbcsCharLen(name, len, pos);
    if (n == 1) {
      const unsigned char c = static_cast<unsigned char>(name[pos]);
      // Control characters would break the line structure of a drawing file.
      if (c < 0x20 || c == 0x7F) return false;
      // strchr would also match a zero byte, but c is at least 0x20 here.
      if (std::strchr(kForbidden, c) != nullptr) return false;
    }
    pos += n;
  }
  return true;
}
