#pragma once
#include "platform/mfc/cstring.h"

// Non-zero when path names an existing regular file (a folder does not count).
int IsExistFile(const CString& path);

// The Windows test: a path is relative unless it begins with a separator ('\\' or '/') or
// a drive ("C:"). A null or empty path is relative.
bool PathIsRelativeA(const char* path);
