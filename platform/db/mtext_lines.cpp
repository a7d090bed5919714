#include "platform/db/mtext_lines.h"
#include <cstring>
#include "platform/mbcs/mbcs.h"

namespace {
// Codes that take an argument up to the next ';'.
bool takesArgument(char code) { return std::strchr("ACcFfHpQTWX", code) != nullptr && code != '\0'; }
// Codes that stand alone (underline, overline, strike-through on and off).
bool standsAlone(char code) { return std::strchr("LlOoKkNn", code) != nullptr && code != '\0'; }
}  // namespace

std::vector<CString> tzMTextPlainLines(const CString& contents) {
  std::vector<CString> lines(1);
  const std::string& s = contents.str();
  const std::size_t n = s.size();
  std::size_t pos = 0;
  while (pos < n) {
    const std::size_t len = tz::mbcsCharLen(s.data(), n, pos);
    if (len == 2) {
      lines.back().Append(s.data() + pos, 2);
      pos += 2;
      continue;
    }
    const char ch = s[pos];
    if (ch == '{' || ch == '}') {
      ++pos;
      continue;
    }
    if (ch != '\\' || pos + 1 >= n) {
      lines.back().AppendChar(ch);
      ++pos;
      continue;
    }
    const char code = s[pos + 1];
    pos += 2;
    if (code == 'P') {
      lines.emplace_back();
    } else if (code == '~') {
      lines.back().AppendChar(' ');
    } else if (code == '\\' || code == '{' || code == '}') {
      lines.back().AppendChar(code);
    } else if (code == 'S') {
      // Stacked text: the parts around '/', '#' or '^', up to ';'.
      while (pos < n && s[pos] != ';') {
        const std::size_t l = tz::mbcsCharLen(s.data(), n, pos);
        if (l == 1 && (s[pos] == '/' || s[pos] == '#' || s[pos] == '^')) {
          ++pos;
          continue;
        }
        if (l == 1 && s[pos] == '\\' && pos + 1 < n) ++pos;  // an escaped separator
        lines.back().Append(s.data() + pos, static_cast<int>(tz::mbcsCharLen(s.data(), n, pos)));
        pos += tz::mbcsCharLen(s.data(), n, pos);
      }
      if (pos < n) ++pos;
    } else if (takesArgument(code)) {
      while (pos < n && s[pos] != ';') pos += tz::mbcsCharLen(s.data(), n, pos);
      if (pos < n) ++pos;
    } else if (standsAlone(code)) {
      // nothing to measure
    } else {
      // An unknown escape is drawn as it stands.
      lines.back().AppendChar('\\');
      pos -= 1;
    }
  }
  return lines;
}
