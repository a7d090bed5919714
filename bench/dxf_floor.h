#pragma once
#include <cstddef>

// The floor of any reader of an ASCII drawing file, to measure the real one against: the
// file mapped, split into lines with memchr, every group code and every number parsed
// with from_chars, on one thread or on `threads` parts of the file (split at 0 groups).
// With `records`, one heap record per entity besides, kept until the scan ends, as the
// least a reader that builds objects must do. Answers the seconds taken (< 0: the file
// could not be read); `checksum` keeps the work from being optimised away.
double dxfFloorScan(const char* path, unsigned threads, bool records, double& checksum);
