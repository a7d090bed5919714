// Reads the drawing named on the command line and tells how many layouts it has:
// enough to show the library's headers are found and the DXF format is linked in.
#include <cstdio>

#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/layout_manager.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: outer DRAWING.dxf\n");
    return 2;
  }
  AcDbDatabase db(false);
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  if (db.readDwgFile(argv[1]) != Acad::eOk) {
    std::fprintf(stderr, "%s\n", db.lastFileError().c_str());
    return 1;
  }
  std::printf("%d layouts\n", acdbHostApplicationServices()->layoutManager()->countLayouts(&db));
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  return 0;
}
