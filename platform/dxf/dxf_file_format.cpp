// Installs DXF as the database's drawing-file format when this library is linked in.
// The library's users link with "-u tzDxfFileFormat" (the target's usage requirements
// and the pkg-config file say so), which makes the linker keep this file of the archive.
#include "platform/db/drawing_file_format.h"
#include "platform/dxf/dxf_loader.h"
#include "platform/dxf/dxf_saver.h"
#include "platform/dxf/dxf_tag_reader.h"

namespace {

Acad::ErrorStatus readDxfFile(AcDbDatabase& into, const std::string& fileName, std::string& error) {
  DxfTagReader reader;
  if (!reader.openFile(fileName.c_str())) {
    error = fileName + ":0: cannot be opened: " + reader.error();
    return Acad::eFileAccessErr;
  }
  return dxfLoad(into, reader, fileName, error);
}

Acad::ErrorStatus writeDxfFile(AcDbDatabase& db, const std::string& fileName, std::string& error) {
  return dxfSave(db, fileName.c_str(), error);
}

const AcDbDrawingFileFormat kDxfFormat = {readDxfFile, writeDxfFile};

}  // namespace

extern "C" const int tzDxfFileFormat = (acdbSetDrawingFileFormat(&kDxfFormat), 1);
