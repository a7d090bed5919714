#pragma once
// The standard title-block keywords: the date of today and the border's name.
#include "keywords/replace_key_word_cfg.h"
#include "platform/mfc/carray.h"
#include "platform/mfc/win_types.h"

// Appends standard rows to cfgs (not cleared first). kind 0: "[YEAR]", "[MONTH]",
// "[DAY]", "[TZBORDER]"; 1: the three date rows; 2: "[TZBORDER]"; any other: none.
// Year, month and day come from one reading of the clock, local time, "%d" formatted
// (no leading zeros); a time that cannot be converted gives -1 for each.
void GetReplaceKeyConfig(CArray<CReplaceKeyWordCfg, CReplaceKeyWordCfg&>& cfgs, CString& borderName, long kind);

// The same for a given instant (seconds since 1970 UTC), so the rows of a known day
// can be shown.
void GetReplaceKeyConfigAt(CArray<CReplaceKeyWordCfg, CReplaceKeyWordCfg&>& cfgs, const CString& borderName,
                           long kind, __time64_t now);
