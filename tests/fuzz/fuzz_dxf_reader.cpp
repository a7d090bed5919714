// libFuzzer target of the drawing-file reader: any bytes must give a status, never a
// crash, a hang or a leak; a file that reads must write again and read back, with every
// object under the handle it had.
#include <cstdint>
#include <cstdio>
#include <string>
#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/object_peek.h"
#include "platform/dxf/dxf_loader.h"
#include "platform/dxf/dxf_saver.h"
#include "platform/dxf/dxf_tag_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AcDbDatabase db(false);
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  DxfTagReader reader;
  reader.openMemory(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (dxfLoad(db, reader, "fuzz.dxf", error) == Acad::eOk) {
    std::FILE* out = std::tmpfile();
    if (out != nullptr) {
      if (dxfWrite(db, out, error) == Acad::eOk) {
        // What was written must read again.
        std::fseek(out, 0, SEEK_END);
        const long n = std::ftell(out);
        std::string bytes(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
        std::rewind(out);
        if (std::fread(&bytes[0], 1, bytes.size(), out) == bytes.size()) {
          AcDbDatabase again(false);
          DxfTagReader r2;
          r2.openMemory(bytes.data(), bytes.size());
          if (dxfLoad(again, r2, "again.dxf", error) != Acad::eOk) {
            std::fprintf(stderr, "a written file does not read back: %s\n", error.c_str());
            __builtin_trap();
          }
          for (std::size_t i = 0; i < db.slotCount(); ++i) {
            const AcDbObjectId id = db.slotAt(i);
            AcDbObjectId same;
            // Slots a link made for a handle that names nothing hold no object.
            if (tzPeekObject(id) != nullptr && !id.isErased() &&
                again.getAcDbObjectId(same, false, id.handle()) != Acad::eOk) {
              std::fprintf(stderr, "handle %s is lost in the round trip\n", id.handle().toString().c_str());
              __builtin_trap();
            }
          }
        }
      }
      std::fclose(out);
    }
  }
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  return 0;
}
