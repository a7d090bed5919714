#pragma once
// Taking a typed value out of one item of an Xrecord chain. A chain read from a drawing
// may hold anything: an item is stored into a field only when its group code carries the
// field's type, otherwise the field keeps its value (reading a number as a text pointer
// or the reverse would crash or produce garbage).
#include "platform/db/resbuf.h"
#include "platform/mfc/cstring.h"

bool RbTakeText(const resbuf* item, CString& field);
bool RbTakeInt32(const resbuf* item, Adesk::Int32& field);
bool RbTakeReal(const resbuf* item, double& field);
// A 16-bit integer item as a flag: true when not 0.
bool RbTakeShortFlag(const resbuf* item, bool& field);
