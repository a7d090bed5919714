#pragma once
// The file format drawings are read and written in. The database knows no format of its
// own: the library of the format (platform/dxf) installs its reader and writer here when
// it is linked in, so the database never depends on it.
#include <string>
#include "platform/db/error_status.h"

class AcDbDatabase;

struct AcDbDrawingFileFormat {
  // Reads the whole file into a database that holds no objects. On failure error holds
  // "file:line: what was expected" and the database is to be thrown away.
  Acad::ErrorStatus (*read)(AcDbDatabase& into, const std::string& fileName, std::string& error);
  // Writes the database so that a failed write leaves whatever was at the path untouched.
  Acad::ErrorStatus (*write)(AcDbDatabase& db, const std::string& fileName, std::string& error);
};

// The installed format, or null when no format library is linked in.
const AcDbDrawingFileFormat* acdbDrawingFileFormat();
void acdbSetDrawingFileFormat(const AcDbDrawingFileFormat* format);
