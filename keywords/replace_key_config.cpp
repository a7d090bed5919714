/*
 * Builds the standard keyword rows for a title block. The clock version only supplies the current
 * time; GetReplaceKeyConfigAt picks the rows by kind and appends them.
 */
#include "keywords/replace_key_config.h"

#include "platform/mfc/ole_date_time.h"

void GetReplaceKeyConfig(CArray<CReplaceKeyWordCfg, CReplaceKeyWordCfg&>& cfgs, CString& borderName, long kind) {
  GetReplaceKeyConfigAt(cfgs, borderName, kind, _time64(nullptr));
}

void GetReplaceKeyConfigAt(CArray<CReplaceKeyWordCfg, CReplaceKeyWordCfg&>& cfgs, const CString& borderName,
                           long kind, __time64_t now) {
  // Kind 0 sets both flags, so the date rows come first and the border row last.
  const bool dates = kind == 0 || kind == 1;
  const bool border = kind == 0 || kind == 2;
  if (dates) {
    // One instant for the three rows, so they never straddle midnight. An invalid
    // date answers -1 from each getter.
    const COleDateTime day(now);
    CString year, month, dayOfMonth;
    year.Format("%d", day.GetYear());
    month.Format("%d", day.GetMonth());
    dayOfMonth.Format("%d", day.GetDay());
    // The rows are named objects because Add takes a non-const reference, which a temporary cannot
    // bind to.
    CReplaceKeyWordCfg rows[] = {{"[YEAR]", year}, {"[MONTH]", month}, {"[DAY]", dayOfMonth}};
    for (CReplaceKeyWordCfg& row : rows) cfgs.Add(row);
  }
  if (border) {
    CReplaceKeyWordCfg row("[TZBORDER]", borderName);
    cfgs.Add(row);
  }
}
