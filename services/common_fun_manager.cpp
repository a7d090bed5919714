#include "services/common_fun_manager.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

CCommonFunManager g_commonFunManager;

namespace {

// The shortest decimal digits of a positive finite value and its exponent: value =
// d1.d2d3... x 10^exponent.
void shortestDigits(double value, std::string& digits, long long& exponent) {
  char buf[64];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  const std::string text(buf, r.ptr);
  const std::size_t e = text.find('e');
  digits.clear();
  for (std::size_t i = 0; i < e; ++i)
    if (text[i] != '.') digits += text[i];
  exponent = std::strtoll(text.c_str() + e + 1, nullptr, 10);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

}  // namespace

double CCommonFunManager::Round(double value, int decimals, int mode) {
  if (!std::isfinite(value) || value == 0.0) return value;
  if (mode != 0 && mode != 2) mode = 1;
  const bool negative = value < 0;
  std::string digits;
  long long exponent = 0;
  shortestDigits(std::fabs(value), digits, exponent);
  // Digits kept: those whose place is 10^-decimals or above.
  const long long keep = exponent + 1 + decimals;
  if (keep >= static_cast<long long>(digits.size())) return value;  // nothing below the place
  bool up = false;
  if (keep >= 0) {
    const char first = digits[static_cast<std::size_t>(keep)];
    const bool restNonZero =
        digits.find_first_not_of('0', static_cast<std::size_t>(keep) + 1) != std::string::npos;
    if (mode == 1) {
      up = first >= '5';
    } else if (mode == 2) {
      const bool lastOdd = keep > 0 && ((digits[static_cast<std::size_t>(keep) - 1] - '0') % 2 == 1);
      up = first > '5' || (first == '5' && (restNonZero || lastOdd));
    }
  }
  // The kept digits as an integer count of units of 10^-decimals, plus one when rounding up.
  std::string kept = keep > 0 ? digits.substr(0, static_cast<std::size_t>(keep)) : std::string("0");
  if (up) {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) ++kept[static_cast<std::size_t>(i)];
    else kept.insert(kept.begin(), '1');
  }
  if (kept.find_first_not_of('0') == std::string::npos) return 0.0;
  // The nearest double to kept x 10^-decimals, read back by the correctly rounded parser.
  char text[512];
  std::snprintf(text, sizeof text, "%s%se%lld", negative ? "-" : "", kept.c_str(),
                -static_cast<long long>(decimals));
  double result = 0;
  const std::from_chars_result r = std::from_chars(text, text + std::char_traits<char>::length(text), result);
  return r.ec == std::errc() ? result : value;  // rounding past the largest double keeps the value
}

int CCommonFunManager::AnalyseStringToArray(const CString& text, const CString& separator, CStringArray& items) {
  items.RemoveAll();
  if (text.IsEmpty()) return 0;
  if (separator.IsEmpty()) {
    items.Add(text);
    return 1;
  }
  int start = 0;
  for (;;) {
    const int at = text.Find(separator.GetString(), start);  // matches begin on a character
    if (at < 0) break;
    items.Add(text.Mid(start, at - start));
    start = at + separator.GetLength();
  }
  items.Add(text.Mid(start));
  return static_cast<int>(items.GetSize());
}
