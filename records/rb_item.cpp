/*
 * Guards each read of a result buffer's value union: the union member is read only when the kind
 * derived from the group code matches the field. A null item counts as a mismatch, and the result
 * tells whether the field was written.
 */
#include "records/rb_item.h"

static bool hasKind(const resbuf* item, RbValueKind kind) {
  return item != nullptr && acutRbValueKind(item->restype) == kind;
}

bool RbTakeText(const resbuf* item, CString& field) {
  if (!hasKind(item, RbValueKind::kString)) return false;
  field = item->resval.rstring;  // a null text pointer gives ""
  return true;
}

bool RbTakeInt32(const resbuf* item, Adesk::Int32& field) {
  if (!hasKind(item, RbValueKind::kInt32)) return false;
  field = item->resval.rlong;
  return true;
}

bool RbTakeReal(const resbuf* item, double& field) {
  if (!hasKind(item, RbValueKind::kReal)) return false;
  field = item->resval.rreal;
  return true;
}

bool RbTakeShortFlag(const resbuf* item, bool& field) {
  if (!hasKind(item, RbValueKind::kShort)) return false;
  field = item->resval.rint != 0;
  return true;
}
