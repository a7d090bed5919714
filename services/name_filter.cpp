/*
 * Splits a comma list into patterns at construction, then tests a name against them in order until
 * the first one matches. The matcher walks pattern and name by whole multibyte characters, so a
 * trailing byte is not mistaken for a wildcard. A list that is blank after trimming, or just "*",
 * sets a flag that skips matching.
 */
#include "services/name_filter.h"

#include <cstring>

#include "platform/mbcs/mbcs.h"
#include "services/common_fun_manager.h"

namespace {

bool sameChar(const char* a, std::size_t alen, const char* b, std::size_t blen) {
  if (alen != blen) return false;
  if (alen == 1)
    return tz::mbcsFoldLower(static_cast<unsigned char>(*a)) == tz::mbcsFoldLower(static_cast<unsigned char>(*b));
  return std::memcmp(a, b, alen) == 0;
}

// Wildcard match on counted strings, by characters.
bool wildMatch(const char* p, std::size_t plen, std::size_t pi, const char* s, std::size_t slen, std::size_t si) {
  while (pi < plen) {
    const std::size_t pc = tz::mbcsCharLen(p, plen, pi);
    if (pc == 1 && p[pi] == '*') {
      // Try every split; names are short, so the backtracking stays cheap.
      for (std::size_t k = si;; k += tz::mbcsCharLen(s, slen, k)) {
        // The split starts at si, so '*' may stand for nothing, and k == slen is tried before
        // giving up: "DN*" matches "DN".
        if (wildMatch(p, plen, pi + 1, s, slen, k)) return true;
        if (k >= slen) return false;
      }
    }
    if (si >= slen) return false;
    const std::size_t sc = tz::mbcsCharLen(s, slen, si);
    if (!(pc == 1 && p[pi] == '?') && !sameChar(p + pi, pc, s + si, sc)) return false;
    pi += pc;
    si += sc;
  }
  return si >= slen;
}

}  // namespace

CNameFilter::CNameFilter(const CString& list) {
  CString trimmed = list;
  trimmed.Trim();
  if (trimmed.IsEmpty() || trimmed == "*") {
    m_all = true;
    return;
  }
  CStringArray items;
  g_commonFunManager.AnalyseStringToArray(list, ",", items);
  for (INT_PTR i = 0; i < items.GetSize(); ++i)
    if (!items[i].IsEmpty()) m_items.push_back(items[i]);
}

bool CNameFilter::Matches(const char* name) const {
  if (m_all) return true;
  // A null name passes only an all-names filter.
  if (name == nullptr) return false;
  const std::size_t slen = std::strlen(name);
  for (const CString& item : m_items)
    if (wildMatch(item.GetString(), static_cast<std::size_t>(item.GetLength()), 0, name, slen, 0)) return true;
  return false;
}
