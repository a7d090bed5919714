/*
 * Turns a status code into the spelling of its enumerator through one switch, so messages and test
 * output can show a name in place of a number. It keeps no state and has a fallback for values
 * outside the enumeration.
 */
#include "platform/db/error_status.h"

// The result points to a string literal, which lives as long as the program: callers may keep the
// pointer and must not free or modify it.
const char* acadErrorStatusText(Acad::ErrorStatus es) {
  // There is no default label, so compilers that check switches over enums can warn when a new
  // status has no case. Add the case together with the enumerator; otherwise the new status falls
  // through to the unknown text below.
  switch (es) {
    case Acad::eOk: return "eOk";
    case Acad::eNotImplementedYet: return "eNotImplementedYet";
    case Acad::eNotApplicable: return "eNotApplicable";
    case Acad::eInvalidInput: return "eInvalidInput";
    case Acad::eAmbiguousInput: return "eAmbiguousInput";
    case Acad::eOutOfMemory: return "eOutOfMemory";
    case Acad::eKeyNotFound: return "eKeyNotFound";
    case Acad::eDuplicateKey: return "eDuplicateKey";
    case Acad::eInvalidIndex: return "eInvalidIndex";
    case Acad::eDuplicateIndex: return "eDuplicateIndex";
    case Acad::eAlreadyInDb: return "eAlreadyInDb";
    case Acad::eOutOfRange: return "eOutOfRange";
    case Acad::eInvalidExtents: return "eInvalidExtents";
    case Acad::eInvalidDxfCode: return "eInvalidDxfCode";
    case Acad::eFileNotFound: return "eFileNotFound";
    case Acad::eFilerError: return "eFilerError";
    case Acad::eNotThatKindOfClass: return "eNotThatKindOfClass";
    case Acad::eWrongObjectType: return "eWrongObjectType";
    case Acad::eNullObjectId: return "eNullObjectId";
    case Acad::eWasErased: return "eWasErased";
    case Acad::eWasOpenForRead: return "eWasOpenForRead";
    case Acad::eWasOpenForWrite: return "eWasOpenForWrite";
    case Acad::eWasNotOpenForWrite: return "eWasNotOpenForWrite";
    case Acad::eNotOpenForRead: return "eNotOpenForRead";
    case Acad::eNotOpenForWrite: return "eNotOpenForWrite";
    case Acad::eAtMaxReaders: return "eAtMaxReaders";
    case Acad::eHadMultipleReaders: return "eHadMultipleReaders";
    case Acad::eNotInDatabase: return "eNotInDatabase";
    case Acad::eWrongDatabase: return "eWrongDatabase";
    case Acad::eDuplicateRecordName: return "eDuplicateRecordName";
    case Acad::eInvalidSymbolTableName: return "eInvalidSymbolTableName";
    case Acad::eNullEntityPointer: return "eNullEntityPointer";
    case Acad::eNullObjectPointer: return "eNullObjectPointer";
    case Acad::eHandleInUse: return "eHandleInUse";
    case Acad::eNullHandle: return "eNullHandle";
    case Acad::eUnknownHandle: return "eUnknownHandle";
    case Acad::eInvalidLayer: return "eInvalidLayer";
    case Acad::eInvalidLinetype: return "eInvalidLinetype";
    case Acad::eDegenerateGeometry: return "eDegenerateGeometry";
    case Acad::ePatternNotFound: return "ePatternNotFound";
    case Acad::eFileAccessErr: return "eFileAccessErr";
    case Acad::eCreateFailed: return "eCreateFailed";
    case Acad::eFileSharingViolation: return "eFileSharingViolation";
    case Acad::eDwgNotRecognized: return "eDwgNotRecognized";
    case Acad::eInvalidFileVersion: return "eInvalidFileVersion";
    case Acad::eBadDxfSequence: return "eBadDxfSequence";
    case Acad::eRefused: return "eRefused";
    case Acad::eNoDatabase: return "eNoDatabase";
  }
  // Reached by a number that no enumerator has, such as 5, which the enumeration skips. The caller
  // gets printable text and never a null pointer.
  return "eUnknownErrorStatus";
}
