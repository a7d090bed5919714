#include "platform/db/database.h"

#include <sys/stat.h>
#include "platform/db/database_impl.h"
#include "platform/db/drawing_file_format.h"
#include "platform/db/fault_plan.h"

// Drawing files go through the installed format (DXF). A read fills a side database and
// moves its contents in only when the whole file was good, so a failed read leaves this
// database as it was.
Acad::ErrorStatus AcDbDatabase::readDwgFile(const char* fileName, int /*shmode*/, bool /*allowCPConversion*/,
                                            const char* /*password*/) {
  const std::string name = fileName == nullptr ? "" : fileName;
  auto failWith = [&](long line, const std::string& what, Acad::ErrorStatus es) {
    setLastFileError(name + ":" + std::to_string(line) + ": " + what);
    return es;
  };
  if (name.empty()) return failWith(0, "no file name given", Acad::eInvalidInput);
  const Acad::ErrorStatus armed = faultPlan().check(AcDbFaultPlan::kFileRead, name);
  if (armed != Acad::eOk)
    return failWith(0, std::string("reading refused (") + acadErrorStatusText(armed) + ")", armed);
  struct stat st;
  if (::stat(fileName, &st) != 0) return failWith(0, "no such file", Acad::eFileNotFound);
  if (S_ISDIR(st.st_mode)) return failWith(0, "a directory, not a drawing file", Acad::eFileAccessErr);
  // A FIFO or a device would block the read or never end: only regular files are read.
  if (!S_ISREG(st.st_mode))
    return failWith(0, "not a regular file, so not read as a drawing", Acad::eFileAccessErr);
  const AcDbDrawingFileFormat* format = acdbDrawingFileFormat();
  if (format == nullptr) return failWith(0, "no drawing-file format is linked in", Acad::eNotImplementedYet);
  AcDbDatabase side(false);
  std::string error;
  const Acad::ErrorStatus es = format->read(side, name, error);
  if (es != Acad::eOk) {
    setLastFileError(error);
    return es;
  }
  const Acad::ErrorStatus moved = takeContentsFrom(side);
  if (moved != Acad::eOk)
    return failWith(0, std::string("the database has objects open (") + acadErrorStatusText(moved) + ")", moved);
  setLastFileError("");
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::saveAs(const char* fileName) {
  const std::string name = fileName == nullptr ? "" : fileName;
  const AcDbDrawingFileFormat* format = acdbDrawingFileFormat();
  if (format == nullptr) {
    setLastFileError(name + ":0: no drawing-file format is linked in");
    return Acad::eNotImplementedYet;
  }
  std::string error;
  const Acad::ErrorStatus es = format->write(*this, name, error);
  if (es != Acad::eOk) {
    setLastFileError(name + ":0: " + error);
    return es;
  }
  setLastFileError("");
  return Acad::eOk;
}
