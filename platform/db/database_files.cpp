#include "platform/db/database.h"

// Drawing files are read and written by the DXF code, which replaces this file.
Acad::ErrorStatus AcDbDatabase::readDwgFile(const char* fileName, int, bool, const char*) {
  setLastFileError(std::string(fileName == nullptr ? "" : fileName) + ":0: reading drawing files is not available");
  return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbDatabase::saveAs(const char* fileName) {
  setLastFileError(std::string(fileName == nullptr ? "" : fileName) + ":0: writing drawing files is not available");
  return Acad::eNotImplementedYet;
}
