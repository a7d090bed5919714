#pragma once
// Xrecords kept under a key in the extension dictionary of an object: the shared steps of
// every record of the print configuration. Each function closes whatever it opened except
// the record it hands back, which the caller closes.
#include "platform/db/error_status.h"
#include "platform/db/db_types.h"
#include "platform/db/resbuf.h"

class AcDbObject;
class AcDbDictionary;
class AcDbXrecord;

// Opens the Xrecord under key in the extension dictionary of an open object.
// eKeyNotFound when the object has no live extension dictionary or the key is absent;
// eNotThatKindOfClass when the key holds another kind of object; any refusal as it came.
Acad::ErrorStatus OpenExtensionRecord(const AcDbObject* owner, const char* key, AcDbXrecord*& rec,
                                      AcDb::OpenMode mode);

// Opens the Xrecord under key for write, creating the extension dictionary and the record
// when absent. The owner must be open for write. A key holding another kind of object is
// left alone (eNotThatKindOfClass): replacing it would erase someone's data.
Acad::ErrorStatus OpenOrAddExtensionRecord(AcDbObject* owner, const char* key, AcDbXrecord*& rec);

// Opens the entry under key of an open dictionary as a dictionary for write, adding a new
// empty one when the key is absent (the parent must then be open for write). A key holding
// another kind of object gives eNotThatKindOfClass.
Acad::ErrorStatus OpenOrAddDictionary(AcDbDictionary* parent, const char* key, AcDbDictionary*& child);

// Replaces the record's data with the chain and releases the chain (null: eNullObjectPointer).
Acad::ErrorStatus SetRecordChain(AcDbXrecord* rec, resbuf* chain);
