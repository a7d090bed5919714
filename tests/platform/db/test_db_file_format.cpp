/*
 * Checks that reading and saving depend on an installed drawing-file format, a pointer shared by
 * the whole program. One test confirms that linking has set it; the other clears it through a
 * scoped guard, then expects both operations to report an error, leave the layouts alone and write
 * no file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <string>

#include "platform/db/database.h"
#include "platform/db/drawing_file_format.h"
#include "platform/db/host_services.h"
#include "platform/db/layout_manager.h"
#include "tests/fixtures/db_fixture.h"

namespace {

// Takes the installed format away for one test and puts it back whatever happens.
class NoFileFormat {
 public:
  // The initialiser saves the current format before the body clears it; the other way round, the
  // destructor would put back null and later tests would run without a format.
  NoFileFormat() : m_saved(acdbDrawingFileFormat()) { acdbSetDrawingFileFormat(nullptr); }
  ~NoFileFormat() { acdbSetDrawingFileFormat(m_saved); }

 private:
  const AcDbDrawingFileFormat* m_saved;
};

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

using DbFileFormat = DbTest;

// The test program links the DXF library, which installs itself before main.
TEST_F(DbFileFormat, LinkingTheDxfLibraryInstallsItsFormat) { EXPECT_NE(acdbDrawingFileFormat(), nullptr); }

TEST_F(DbFileFormat, WithoutAFormatReadAndSaveSaySoAndChangeNothing) {
  const std::string drawing = std::string(TZ_SOURCE_DIR) + "/examples/planning.dxf";
  const std::string out = ::testing::TempDir() + "no_format_out.dxf";
  AcDbLayoutManager* lm = acdbHostApplicationServices()->layoutManager();
  const int layouts = lm->countLayouts(db);
  // Stays in force until the test returns, so both the read and the save below run without a
  // format.
  NoFileFormat none;
  EXPECT_EQ(db->readDwgFile(drawing.c_str()), Acad::eNotImplementedYet);
  EXPECT_EQ(db->lastFileError(), drawing + ":0: no drawing-file format is linked in");
  EXPECT_EQ(lm->countLayouts(db), layouts);
  EXPECT_EQ(db->saveAs(out.c_str()), Acad::eNotImplementedYet);
  EXPECT_EQ(db->lastFileError(), out + ":0: no drawing-file format is linked in");
  // Relies on no file of this name being there beforehand, since a leftover one would also count
  // as existing.
  EXPECT_FALSE(exists(out));
}
