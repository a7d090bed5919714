#pragma once
#include <cstdint>
#include <string_view>
#include <vector>
#include "platform/dxf/dxf_context.h"

// A stretch of a section's text (from a 0 group on) read into groups on a thread of its
// own, while the loader builds the objects of the stretch before it. Lines are counted
// from the stretch's start: its first line is line 2 (line 1 stands for what lies
// before), so the loader adds the lines before the stretch less one.
struct DxfSplitItem {
  std::string_view name;       // the value of its 0 group
  long line;                   // where the 0 group stood
  std::uint32_t first, count;  // its other groups, up to the next 0 group, in tags
};

struct DxfSplitPart {
  const char* begin = nullptr;
  const char* end = nullptr;
  std::vector<DxfObjTag> tags;      // values' offsets from begin
  std::vector<double> reals;        // per group: its value when its code is a real's, else NaN
  std::vector<DxfSplitItem> items;  // complete ones only
  // How the stretch ended: read to its end (so the next stretch begins on a group), at
  // "0 ENDSEC" (after: where the section's end is behind), or at something the loader
  // must read itself: from `stop`, after `stopLines` lines (a bad group, the end of the
  // file where a value was due, a stretch that did not begin on a group).
  enum End { kClean, kSectionEnd, kStop };
  End ended = kStop;
  const char* after = nullptr;
  const char* stop = nullptr;
  long lines = 0;      // lines read up to its end or past ENDSEC
  long stopLines = 0;  // lines before stop
};

// Reads the part's text into groups.
void dxfSplitPart(DxfSplitPart& part);

// The first line after the one `from` points into that looks like the code line
// of a 0 group: "0" (spaces around allowed) followed by a line beginning with a letter or
// '$' or '_', as a 0 group's name does and no code line can. Null when none begins
// before `limit`. A guess: the stretch before it confirms it by ending on a group.
const char* dxfNextZeroGroup(const char* from, const char* end, const char* limit);
