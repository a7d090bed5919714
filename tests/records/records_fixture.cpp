/*
 * Lets one record test run either purely in memory or through a save and reload of a temporary DXF
 * file. Reload swaps the fixture's db, so pointers into the old database are dead afterwards.
 */
#include "tests/records/records_fixture.h"

#include <cstdio>
#include <unistd.h>

#include "platform/db/host_services.h"

std::string storeName(const ::testing::TestParamInfo<Store>& info) {
  return info.param == Store::kMemory ? "InMemory" : "ThroughDrawingFile";
}

void PrintTo(Store store, std::ostream* os) {
  *os << (store == Store::kMemory ? "in memory" : "through a drawing file");
}

void RecordsRoundTrip::Reload() {
  if (GetParam() != Store::kDrawingFile) return;
  // The counter separates calls within a process, the process id separates test processes running
  // at once.
  static int serial = 0;
  const std::string path =
      ::testing::TempDir() + "tz_records_" + std::to_string(getpid()) + "_" + std::to_string(++serial) + ".dxf";
  ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk) << db->lastFileError();
  AcDbDatabase* fresh = new AcDbDatabase(false);
  const Acad::ErrorStatus es = fresh->readDwgFile(path.c_str());
  std::remove(path.c_str());
  if (es != Acad::eOk) {
    const std::string why = fresh->lastFileError();
    delete fresh;
    FAIL() << "reading back " << path << ": " << why;
  }
  expectClean(db);
  // The new database becomes the working one before the old is deleted, so the host never refers
  // to a freed database.
  acdbHostApplicationServices()->setWorkingDatabase(fresh);
  delete db;
  db = fresh;
}
