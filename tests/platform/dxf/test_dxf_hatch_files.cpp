// Hatches through drawing files: edges of any angle, and what is written back.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "platform/db/database.h"
#include "platform/db/hatch.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/dxf_files.h"

namespace {

std::string fixture(const char* name) { return std::string(TZ_SOURCE_DIR) + "/tests/fixtures/drawings/" + name; }

AcDbObjectId idOf(AcDbDatabase* d, std::uint64_t h) {
  AcDbObjectId id;
  d->getAcDbObjectId(id, false, AcDbHandle(h));
  return id;
}

class DxfHatchFiles : public DbTest {
 protected:
  tzt::TempDir dir;
};

// Arc and elliptic-arc edges whose angles are huge (1e20, 1e308 degrees) load, as
// hatches whose loops stay on the circle; an angle of more than a turn is the same
// angle within one (540 to 720 degrees is the lower half).
TEST_F(DxfHatchFiles, EdgesWithHugeAnglesLoadAsHatchesOnTheirCircle) {
  ASSERT_EQ(db->readDwgFile(fixture("hatch_huge_angles.dxf").c_str()), Acad::eOk) << db->lastFileError();
  for (std::uint64_t h : {0x30u, 0x31u, 0x32u, 0x33u, 0x34u}) {
    SCOPED_TRACE(h);
    AcDbHatch* hatch = nullptr;
    ASSERT_EQ(acdbOpenObject(hatch, idOf(db, h), AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(hatch->numLoops(), 1);
    Adesk::Int32 type = 0;
    AcGePoint2dArray pts;
    AcGeDoubleArray bulges;
    ASSERT_EQ(hatch->getLoopAt(0, type, pts, bulges), Acad::eOk);
    ASSERT_GE(pts.length(), 2);
    for (int i = 0; i < pts.length(); ++i) {
      EXPECT_TRUE(std::isfinite(pts[i].x) && std::isfinite(pts[i].y));
      EXPECT_LE(std::hypot(pts[i].x, pts[i].y), 5 + 1e-9);
    }
    if (h == 0x33) {
      EXPECT_NEAR(pts[0].x, -5, 1e-9);
      EXPECT_NEAR(pts[0].y, 0, 1e-9);
      EXPECT_GT(bulges[0], 0);   // counter-clockwise, through (0, -5)
    }
    hatch->close();
  }
  ASSERT_EQ(db->saveAs(dir.file("out.dxf").c_str()), Acad::eOk) << db->lastFileError();
}

}  // namespace
