#pragma once
#include <string>
#include "platform/db/error_status.h"

class AcDbDatabase;
class DxfTagReader;

// Reads a whole drawing file into db, which must hold no objects. On failure the status
// says what kind of failure and error holds "file:line: what was expected"; db is then
// left half filled and must be thrown away (readDwgFile loads into a side database).
Acad::ErrorStatus dxfLoad(AcDbDatabase& db, DxfTagReader& reader, const std::string& fileName, std::string& error);
