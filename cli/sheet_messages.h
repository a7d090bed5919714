#pragma once
// The command's words for what composing a sheet answers (layout/sheet_status.h).
#include <string>

#include "layout/sheet_status.h"

struct SheetRequest;

// Why the sheet of the request could not be made (an error other than kNone).
std::string tzSheetErrorText(SheetError error, const SheetRequest& request);
// A warning, naming the option it comes from where there is one.
std::string tzSheetWarningText(const SheetWarning& warning);
