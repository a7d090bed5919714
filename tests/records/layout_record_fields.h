#pragma once
// The stored fields of a layout print record by item number (1..28), rendered as text so
// that tables of cases can compare them.
#include <string>

#include "records/layout_xrecord.h"
#include "tests/records/records_helpers.h"

std::string storedField(const CLayoutXrecord& r, int item);
// The group code item n is stored under: 1 text, 90 32-bit integer, 40 real.
int storedCode(int item);
// An item of the right code for position n with a value unique to n.
ChainItem goodItem(int item);
// What storedField gives after goodItem(n) was read.
std::string goodValue(int item);
// A record whose every stored field differs from any goodItem value.
CLayoutXrecord recordBefore();
