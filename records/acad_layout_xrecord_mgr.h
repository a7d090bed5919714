#pragma once
// Writes, reads, lists and deletes the print records of layouts: the Xrecord
// "TZPrintConfig" in the extension dictionary of each layout object of the working
// database. Ids are not converted here: call SetHandleFromObjectID before writing and
// GetObjectIds after reading.
//
// Results: 1 success, 0 failure. A layout, extension dictionary or record that is absent
// is not a failure (nothing is read, written or erased, and the result is 1); a refusal of
// the database or an entry of the wrong kind is (0), and leaves the drawing as it was.
#include "platform/db/object_id.h"
#include "platform/mfc/carray.h"
#include "platform/mfc/cstring.h"
#include "records/layout_xrecord.h"

class AcDbObject;

// True when the layout object's extension dictionary holds an entry under the print
// record's key: the layout is a composed sheet. False when anything on the way does not open.
bool tzCarriesPrintRecord(const AcDbObjectId& layoutId);

class CAcadLayoutXrecordMgr {
 public:
  // Writes the record into the layout named record.m_layoutName (1, writing nothing,
  // when no layout has that name).
  int WriteLayoutConfig(CLayoutXrecord& record);
  // Writes the record into the extension dictionary of an object open for read or for
  // write (left in the mode it came in). Any database object will do: the layout object
  // is not an entity, so the parameter is the object base class.
  int WriteLayoutEntityInfo(AcDbObject* owner, CLayoutXrecord& record);
  // Fills the record from the layout named record.m_layoutName by position; fields
  // without a stored value keep theirs.
  int ReadLayoutConfig(CLayoutXrecord& record);
  // Appends one record for every layout carrying one, in sorted key order, each starting
  // from a default record. The list is not cleared first.
  int ReadLayoutConfig(CArray<CLayoutXrecord, CLayoutXrecord&>& records);
  // Erases the record of that layout.
  int DeleteLayoutConfig(const CString& layoutName);
};
