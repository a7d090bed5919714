#pragma once
#include <cstdio>
#include <string>
#include "platform/db/error_status.h"

class AcDbDatabase;

// Writes the database as a DXF R2004 (AC1018) file with $DWGCODEPAGE ANSI_936 to an open
// file. The error says what went wrong.
Acad::ErrorStatus dxfWrite(AcDbDatabase& db, std::FILE* file, std::string& error);
// Writes to a temporary file in the same folder and renames it into place, so that a
// failed write leaves whatever was at path untouched.
Acad::ErrorStatus dxfSave(AcDbDatabase& db, const char* path, std::string& error);
