/*
 * Turns option text into numbers, names and ids by strict parsing: a value with anything left over
 * is refused rather than cut short. The list readers share one comma splitter, and scale and
 * window share one number reader. Results are gathered in locals and handed over at the end, which
 * is how a refused text leaves the caller's values untouched.
 */
#include "cli/arg_values.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "cli/cli_messages.h"

namespace {
// The whole text (blanks around it allowed) is one finite number.
bool readNumber(const std::string& text, double& value) {
  const char* s = text.c_str();
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it, so an old ERANGE would refuse a good
  // number.
  errno = 0;
  const double v = std::strtod(s, &end);
  if (end == s || errno == ERANGE || !std::isfinite(v)) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0') return false;
  value = v;
  return true;
}

std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}
}  // namespace

std::vector<std::string> tzSplitCommas(const std::string& text) {
  std::vector<std::string> items;
  std::string::size_type start = 0;
  for (;;) {
    const auto comma = text.find(',', start);
    // The last item has no comma after it, so "a,,b" gives "a", "" and "b", and an empty text
    // gives one empty item.
    items.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return items;
}

bool tzReadScale(const std::string& text, bool& isAuto, CString& denominator) {
  std::string t = trimmed(text);
  if (t == "auto") {
    isAuto = true;
    return true;
  }
  // Only one prefix is removed: "1:500" becomes "500", while "1:1:500" keeps a colon and fails the
  // digit test.
  if (t.compare(0, 2, "1:") == 0) t = t.substr(2);
  // Plain decimal digits with at most one point: no exponent, no hexadecimal, no inf.
  const std::size_t point = t.find('.');
  if (t.empty() || t.find_first_not_of("0123456789.") != std::string::npos ||
      (point != std::string::npos && t.find('.', point + 1) != std::string::npos) || t == ".")
    return false;
  double n = 0;
  if (!readNumber(t, n) || n < kMinScale || n > kMaxScale) return false;
  char buf[64];
  // Printing the parsed number normalises the text: "0500.0" becomes "500" and "1250.50" becomes
  // "1250.5".
  std::snprintf(buf, sizeof buf, "%.15g", n);
  isAuto = false;
  denominator = buf;
  return true;
}

bool tzReadWindow(const std::string& text, AcGePoint3d& lo, AcGePoint3d& hi) {
  const std::vector<std::string> items = tzSplitCommas(text);
  if (items.size() != 4) return false;
  double v[4];
  for (int i = 0; i < 4; ++i)
    if (!readNumber(items[i], v[i])) return false;
  // Any two opposite corners will do: "10,5,0,20" gives (0,5) and (10,20).
  const double x0 = std::fmin(v[0], v[2]), x1 = std::fmax(v[0], v[2]);
  const double y0 = std::fmin(v[1], v[3]), y1 = std::fmax(v[1], v[3]);
  if (!(x1 > x0) || !(y1 > y0)) return false;
  lo = AcGePoint3d(x0, y0, 0);
  hi = AcGePoint3d(x1, y1, 0);
  return true;
}

bool tzReadNameList(const std::string& text, CStringArray& names) {
  CStringArray read;
  for (const std::string& item : tzSplitCommas(text)) {
    // Only a truly empty item is dropped; a single blank counts as a name.
    if (item.empty()) continue;
    CString gbk;
    if (!tzGbkFromUtf8(item, gbk)) return false;
    read.Add(gbk);
  }
  names.RemoveAll();
  names.Append(read);
  return true;
}

bool tzReadAssignment(const std::string& text, CString& name, CString& value) {
  const std::size_t eq = text.find('=');
  if (eq == std::string::npos) return false;
  const std::string key = trimmed(text.substr(0, eq));
  CString gbkName, gbkValue;
  if (key.empty() || !tzGbkFromUtf8(key, gbkName) || !tzGbkFromUtf8(text.substr(eq + 1), gbkValue)) return false;
  name = gbkName;
  value = gbkValue;
  return true;
}

bool tzReadLayerIds(const std::string& text, std::vector<int>& ids) {
  std::vector<int> read;
  for (std::string item : tzSplitCommas(text)) {
    const std::size_t first = item.find_first_not_of(" \t"), last = item.find_last_not_of(" \t");
    if (first == std::string::npos) return false;
    item = item.substr(first, last - first + 1);
    // Ten digits are enough for 2147483647 and always fit a long long, so stoll cannot throw here.
    // Leading zeros count towards the ten.
    if (item.size() > 10 || item.find_first_not_of("0123456789") != std::string::npos) return false;
    const long long v = std::stoll(item);
    if (v > 2147483647LL) return false;
    read.push_back(static_cast<int>(v));
  }
  if (read.empty()) return false;
  ids = read;
  return true;
}
