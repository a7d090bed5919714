#pragma once
// Values of the command's options, read from their UTF-8 text. Each reader answers false
// (and leaves its output alone) when the text is not a value of its kind, so the caller
// can name the option in its message.
#include <string>
#include <vector>

#include "platform/ge/ge_point3d.h"
#include "platform/mfc/cstring.h"
#include "platform/mfc/cstring_array.h"

// A print scale: "auto", or the denominator N of 1:N, written in plain decimals (no
// exponent, no hexadecimal), from 1 to 10,000,000 (the text may also be written "1:N").
// auto is set for "auto"; otherwise denominator is N as decimal text without a needless
// fraction ("500", "1250.5").
bool tzReadScale(const std::string& text, bool& isAuto, CString& denominator);
// The scales a plot can show, as denominators of 1:N.
constexpr double kMinScale = 1, kMaxScale = 10000000;

// A window "X1,Y1,X2,Y2": four finite numbers; the corners come back ordered
// (lower-left, upper-right). A window without area is refused.
bool tzReadWindow(const std::string& text, AcGePoint3d& lo, AcGePoint3d& hi);

// A comma list of names, each converted to code page 936 and kept as written (blanks
// included); empty items are dropped. False when an item has no GBK form.
bool tzReadNameList(const std::string& text, CStringArray& names);

// A comma list of GIS layer ids: integers of 0 to 2^31 - 1, blanks around them allowed;
// at least one.
bool tzReadLayerIds(const std::string& text, std::vector<int>& ids);

// Splits at commas; empty items kept.
std::vector<std::string> tzSplitCommas(const std::string& text);

// A setting "NAME=VALUE" (--set): the name trimmed of blanks and not empty, the value as
// written (it may be empty), both converted to code page 936. The first "=" divides them.
bool tzReadAssignment(const std::string& text, CString& name, CString& value);
