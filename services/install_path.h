#pragma once
#include "platform/mfc/cstring.h"

// The suite's folder, ending with a separator: the one a program set, else the folder of
// the running program.
CString GetInstallPath();
// Sets it (a separator is added when missing; an empty path goes back to the default).
void SetInstallPath(const CString& folder);
