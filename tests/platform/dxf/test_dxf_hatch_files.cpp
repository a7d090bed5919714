// Hatches through drawing files: edges of any angle, and what is written back.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "platform/db/database.h"
#include "platform/db/hatch.h"
#include "platform/db/object_pointer.h"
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

namespace {

// The seed points of the hatch of that handle.
std::vector<AcGePoint2d> seedsOf(AcDbDatabase* d, std::uint64_t handle) {
  std::vector<AcGePoint2d> seeds;
  AcDbObjectPointer<AcDbHatch> hatch(idOf(d, handle), AcDb::kForRead);
  EXPECT_EQ(hatch.openStatus(), Acad::eOk);
  if (hatch.openStatus() != Acad::eOk) return seeds;
  for (int k = 0; k < hatch->numSeedPoints(); ++k) {
    AcGePoint2d p;
    EXPECT_EQ(hatch->getSeedPointAt(k, p), Acad::eOk);
    seeds.push_back(p);
  }
  AcGePoint2d past;
  EXPECT_EQ(hatch->getSeedPointAt(hatch->numSeedPoints(), past), Acad::eInvalidIndex);
  return seeds;
}

const char* const kEzdxfSeeds = R"PY(
import sys, ezdxf
for h in ezdxf.readfile(sys.argv[1]).modelspace().query('HATCH'):
    print('seeds=%s|%s' % (h.dxf.handle, ';'.join('%g,%g' % tuple(p) for p in h.seeds)))
    print('pixel=%s|%s' % (h.dxf.handle, h.dxf.get('pixel_size')))
)PY";

// A hatch whose file gives two seed points, its pixel size before them and gradient groups
// after them: the seed points are the hatch's (their groups do not move its plane, though
// they are those of its elevation point), and every group is written back in its place.
TEST_F(DxfHatchFiles, SeedPointsOfAFileAreKeptAndWrittenInTheirPlace) {
  const std::string text =
      "  0\nSECTION\n  2\nENTITIES\n"
      "  0\nHATCH\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbHatch\n 10\n0\n 20\n0\n 30\n1.5\n"
      "210\n0\n220\n0\n230\n1\n  2\nSOLID\n 70\n1\n 71\n0\n 91\n1\n 92\n2\n 72\n0\n 73\n1\n 93\n4\n"
      " 10\n0\n 20\n0\n 10\n4\n 20\n0\n 10\n4\n 20\n4\n 10\n0\n 20\n4\n 97\n0\n 75\n0\n 76\n1\n 47\n0.1\n"
      " 98\n2\n 10\n1\n 20\n2\n 10\n3.5\n 20\n0.5\n450\n1\n451\n0\n460\n0\n461\n0\n"
      "  0\nENDSEC\n  0\nEOF\n";
  const std::string in = dir.file("seeds.dxf"), out = dir.file("seeds_out.dxf");
  tzt::writeFile(in, text);
  ASSERT_EQ(db->readDwgFile(in.c_str()), Acad::eOk) << db->lastFileError();
  {
    AcDbObjectPointer<AcDbHatch> hatch(idOf(db, 0x30), AcDb::kForRead);
    ASSERT_EQ(hatch.openStatus(), Acad::eOk);
    EXPECT_EQ(hatch->elevation(), 1.5);
  }
  const std::vector<AcGePoint2d> seeds = seedsOf(db, 0x30);
  ASSERT_EQ(seeds.size(), 2u);
  EXPECT_EQ(seeds[0], AcGePoint2d(1, 2));
  EXPECT_EQ(seeds[1], AcGePoint2d(3.5, 0.5));
  ASSERT_EQ(db->saveAs(out.c_str()), Acad::eOk) << db->lastFileError();
  const std::string written = tzt::readFile(out);
  EXPECT_NE(written.find(" 10\n0.0\n 20\n0.0\n 30\n1.5\n"), std::string::npos);
  EXPECT_NE(
      written.find(" 76\n1\n 47\n0.1\n 98\n2\n 10\n1.0\n 20\n2.0\n 10\n3.5\n 20\n0.5\n450\n1\n451\n0\n460\n0\n"
                   "461\n0\n  0\n"),
      std::string::npos)
      << written;
  if (tzt::ezdxfAvailable()) {
    std::string said;
    ASSERT_EQ(tzt::runPython(kEzdxfSeeds, {out}, said), 0) << said;
    EXPECT_NE(said.find("seeds=30|1,2;3.5,0.5\n"), std::string::npos) << said;
    EXPECT_NE(said.find("pixel=30|0.1\n"), std::string::npos) << said;
  }
}

// Seed points given to a hatch made here survive a save and a read; a hatch without them
// is written with a count of none.
TEST_F(DxfHatchFiles, SeedPointsOfAHatchMadeHereSurviveASaveAndARead) {
  const AcDbObjectId ms = tzt::modelSpace(db);
  AcDbObjectId ids[2];
  for (int n = 0; n < 2; ++n) {
    AcDbHatch* h = new AcDbHatch;
    AcGePoint2dArray pts;
    for (const auto& p : {AcGePoint2d(0, 0), AcGePoint2d(10, 0), AcGePoint2d(10, 10)}) pts.append(p);
    EXPECT_EQ(h->appendLoop(AcDbHatch::kExternal, pts, AcGeDoubleArray()), Acad::eOk);
    for (int k = 0; k < n * 3; ++k) EXPECT_EQ(h->appendSeedPoint(AcGePoint2d(7 + k, 1.25)), Acad::eOk);
    ids[n] = tzt::appendTo(ms, h);
  }
  const std::string out = dir.file("made.dxf");
  ASSERT_EQ(db->saveAs(out.c_str()), Acad::eOk) << db->lastFileError();
  const std::string written = tzt::readFile(out);
  EXPECT_NE(written.find(" 98\n0\n"), std::string::npos);
  EXPECT_NE(written.find(" 98\n3\n 10\n7.0\n 20\n1.25\n 10\n8.0\n 20\n1.25\n 10\n9.0\n 20\n1.25\n"),
            std::string::npos)
      << written;
  const std::uint64_t handles[2] = {ids[0].handle().value(), ids[1].handle().value()};
  AcDbDatabase again(false);
  ASSERT_EQ(again.readDwgFile(out.c_str()), Acad::eOk) << again.lastFileError();
  EXPECT_TRUE(seedsOf(&again, handles[0]).empty());
  const std::vector<AcGePoint2d> seeds = seedsOf(&again, handles[1]);
  ASSERT_EQ(seeds.size(), 3u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(seeds[k], AcGePoint2d(7 + k, 1.25));
  if (tzt::ezdxfAvailable()) {
    std::string said;
    ASSERT_EQ(tzt::runPython(kEzdxfSeeds, {out}, said), 0) << said;
    EXPECT_NE(said.find("|7,1.25;8,1.25;9,1.25\n"), std::string::npos) << said;
  }
  expectClean(&again);
}

}  // namespace
