#pragma once
#include "platform/db/handle.h"

class AcDbDatabase;

// Handles of parts that are not objects of their own but carry a handle in drawing
// files (the VERTEX and SEQEND entities of polylines and block references). They count
// as in use, so neither a later object nor a lowered seed can take them.

// Takes the database's next handle; the null handle while a drawing file is read, or when
// no handle is left.
AcDbHandle tzReserveHandle(AcDbDatabase* db);
// Marks a handle given from elsewhere (a file) as in use; the null handle is ignored.
void tzNoteHandleInUse(AcDbDatabase* db, const AcDbHandle& h);
