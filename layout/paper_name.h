#pragma once
#include "platform/mfc/cstring.h"

// The device's normal name of the paper whose local name is paperName (ignoring case),
// from the papers the plot-device catalogue lists for the device. 1 with paperName
// replaced; 0, paperName untouched, when the device lists no such paper.
int ToNormalPaperName(CString deviceName, CString& paperName);
