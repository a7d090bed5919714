// Hatches through drawing files: edges of any angle, and what is written back.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "platform/db/database.h"
#include "platform/db/hatch.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/fixtures/dxf_files.h"

namespace {

std::string fixture(const char* name) { return std::string(TZ_SOURCE_DIR) + "/tests/fixtures/drawings/" + name; }

using tzt::idOf;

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
      EXPECT_GT(bulges[0], 0);  // counter-clockwise, through (0, -5)
    }
    hatch->close();
  }
  ASSERT_EQ(db->saveAs(dir.file("out.dxf").c_str()), Acad::eOk) << db->lastFileError();
}

}  // namespace

namespace {

// A hatch that announces more loops (91) and vertices (93) than it holds is the hatch it
// holds, written with its true counts.
TEST_F(DxfHatchFiles, FalseCountsAreWrittenTrue) {
  const std::string text =
      "  0\nSECTION\n  2\nENTITIES\n"
      "  0\nHATCH\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbHatch\n 10\n0\n 20\n0\n "
      "30\n0\n210\n0\n220\n0\n230\n1\n"
      "  2\nSOLID\n 70\n1\n 71\n0\n 91\n3\n 92\n2\n 72\n0\n 73\n1\n 93\n5\n 10\n0\n 20\n0\n 10\n4\n 20\n0\n "
      "10\n4\n 20\n4\n"
      " 97\n0\n 75\n0\n 76\n1\n 98\n0\n  0\nENDSEC\n  0\nEOF\n";
  const std::string in = dir.file("counts.dxf"), out = dir.file("counts_out.dxf");
  tzt::writeFile(in, text);
  ASSERT_EQ(db->readDwgFile(in.c_str()), Acad::eOk) << db->lastFileError();
  {
    AcDbHatch* hatch = nullptr;
    ASSERT_EQ(acdbOpenObject(hatch, idOf(db, 0x30), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(hatch->numLoops(), 1);
    Adesk::Int32 type = 0;
    AcGePoint2dArray pts;
    AcGeDoubleArray bulges;
    EXPECT_EQ(hatch->getLoopAt(0, type, pts, bulges), Acad::eOk);
    EXPECT_EQ(pts.length(), 3);
    hatch->close();
  }
  ASSERT_EQ(db->saveAs(out.c_str()), Acad::eOk) << db->lastFileError();
  const std::string written = tzt::readFile(out);
  EXPECT_NE(written.find(" 91\n1\n"), std::string::npos);
  EXPECT_NE(written.find(" 93\n3\n"), std::string::npos);
  EXPECT_EQ(written.find(" 91\n3\n"), std::string::npos);
  EXPECT_EQ(written.find(" 93\n5\n"), std::string::npos);
}

}  // namespace
