#pragma once
// Result codes of every platform call. Values that library code or its callers rely on
// numerically are fixed here (eNoDatabase is 124).
namespace Acad {
enum ErrorStatus {
  eOk = 0,
  eNotImplementedYet = 1,
  eNotApplicable = 2,
  eInvalidInput = 3,
  eAmbiguousInput = 4,
  eOutOfMemory = 6,
  eKeyNotFound = 7,
  eDuplicateKey = 8,
  eInvalidIndex = 9,
  eDuplicateIndex = 10,
  eAlreadyInDb = 11,
  eOutOfRange = 12,
  eInvalidExtents = 13,
  eInvalidDxfCode = 14,
  eFileNotFound = 15,
  eFilerError = 16,
  eNotThatKindOfClass = 20,
  eWrongObjectType = 21,
  eNullObjectId = 30,
  eWasErased = 31,
  eWasOpenForRead = 32,
  eWasOpenForWrite = 33,
  eWasNotOpenForWrite = 34,
  eNotOpenForRead = 35,
  eNotOpenForWrite = 36,
  eAtMaxReaders = 37,
  eHadMultipleReaders = 38,
  eNotInDatabase = 40,
  eWrongDatabase = 41,
  eDuplicateRecordName = 42,
  eInvalidSymbolTableName = 43,
  eNullEntityPointer = 44,
  eNullObjectPointer = 45,
  eHandleInUse = 46,
  eNullHandle = 47,
  eUnknownHandle = 48,
  eInvalidLayer = 50,
  eInvalidLinetype = 51,
  eDegenerateGeometry = 60,
  ePatternNotFound = 70,
  eFileAccessErr = 80,
  eCreateFailed = 81,
  eFileSharingViolation = 82,
  eDwgNotRecognized = 83,
  eInvalidFileVersion = 84,
  eBadDxfSequence = 85,
  eRefused = 90,  // a refusal armed by a fault plan
  eNoDatabase = 124,
};
}  // namespace Acad

// A short English name of the status, for messages and test output.
const char* acadErrorStatusText(Acad::ErrorStatus es);
