#pragma once
#include "platform/db/error_status.h"
#include "platform/db/object_id.h"

class AcDbDatabase;
class AcRxClass;

// The check a call makes of an id it is given to refer to another object: a live object
// of class cls, of the database db when db is not null. The first fault found is
// answered: eNullObjectId, eUnknownHandle (a handle no object was ever given),
// eWrongDatabase, eWasErased, then wrongKind. Looked at without opening the object, which
// may well be open elsewhere.
Acad::ErrorStatus tzCheckIdArgument(AcDbObjectId id, const AcRxClass* cls, const AcDbDatabase* db,
                                    Acad::ErrorStatus wrongKind = Acad::eNotThatKindOfClass);
