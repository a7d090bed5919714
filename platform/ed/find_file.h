#pragma once

// Looks a file up: an absolute name is itself or nothing; a relative one is tried in the
// current folder, then in each folder of the editor's search path in order
// (tzEditor().setSearchPath). Only regular files are found. RTNORM with the path found in
// result (NUL-terminated, at most maxLen bytes with the terminator); RTERROR when nothing
// is found or the path does not fit (result is then the empty string when maxLen > 0).
int acedFindFile(const char* name, char* result, int maxLen);
