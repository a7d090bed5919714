#include "platform/db/drawing_file_format.h"

namespace {
// A plain pointer, constant-initialised, so a format installed while other libraries'
// statics are being set up is never overwritten afterwards.
const AcDbDrawingFileFormat* g_format = nullptr;
}  // namespace

const AcDbDrawingFileFormat* acdbDrawingFileFormat() { return g_format; }

void acdbSetDrawingFileFormat(const AcDbDrawingFileFormat* format) { g_format = format; }
