// Old-style polylines and their VERTEX runs through files: what the reader takes, the
// writer writes so that the reader takes it again, with the same handles.
#include <gtest/gtest.h>
#include <string>
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/polyline2d.h"
#include "platform/db/unknown_object.h"
#include "platform/dxf/dxf_kind.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/dxf_files.h"

namespace {

std::string fixture(const char* name) { return std::string(TZ_SOURCE_DIR) + "/tests/fixtures/drawings/" + name; }

AcDbObjectId idOf(AcDbDatabase* d, std::uint64_t h) {
  AcDbObjectId id;
  d->getAcDbObjectId(id, false, AcDbHandle(h));
  return id;
}

// The ENTITIES section of a file's text.
std::string entitiesOf(const std::string& text) {
  const std::size_t b = text.find("ENTITIES\n");
  const std::size_t e = text.find("ENDSEC\n", b);
  return b == std::string::npos || e == std::string::npos ? std::string() : text.substr(b, e - b);
}

class DxfPolylineRuns : public DbTest {
 protected:
  tzt::TempDir dir;
};

// What a reader works from must not change while files are written: every field of
// every kind is still found by its code after a save.
TEST_F(DxfPolylineRuns, KindDefinitionsAreTheSameAfterASave) {
  ASSERT_EQ(db->readDwgFile(fixture("polylines_2d_3d.dxf").c_str()), Acad::eOk) << db->lastFileError();
  ASSERT_EQ(db->saveAs(dir.file("a.dxf").c_str()), Acad::eOk) << db->lastFileError();
  for (const DxfKind* kind : DxfKindRegistry::instance().all())
    for (const DxfSubclass& s : kind->subclasses) {
      ASSERT_EQ(s.byCode.size(), 1072u) << kind->dxfName << " " << s.marker;
      for (const DxfField& f : s.fields) {
        if (f.code < 0 || f.code >= 1072) continue;
        EXPECT_GE(s.byCode[f.code], 0) << kind->dxfName << " " << f.code;
      }
    }
}

// A 2D polyline (modelled, its vertices inside it) and a 3D one (kept as its groups):
// saved, loaded, saved again, with their vertices, handles and the same file each time.
TEST_F(DxfPolylineRuns, TwoAndThreeDimensionalPolylinesSurviveSaveThenLoad) {
  ASSERT_EQ(db->readDwgFile(fixture("polylines_2d_3d.dxf").c_str()), Acad::eOk) << db->lastFileError();
  const std::string first = dir.file("first.dxf"), second = dir.file("second.dxf");
  ASSERT_EQ(db->saveAs(first.c_str()), Acad::eOk) << db->lastFileError();
  AcDbDatabase back(false);
  ASSERT_EQ(back.readDwgFile(first.c_str()), Acad::eOk) << back.lastFileError();
  {
    AcDb2dPolyline* q = nullptr;
    ASSERT_EQ(acdbOpenObject(q, idOf(&back, 0x20), AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(q->isClosed());
    ASSERT_EQ(q->numVerts(), 3);
    const double want[3][5] = {{0, 0, 0.5, -1, -1}, {10, 0, 0, 1, 2}, {10, 5, 0, -1, -1}};
    for (int i = 0; i < 3; ++i) {
      Tz2dVertex v;
      q->getVertexAt(i, v);
      EXPECT_EQ(v.position.x, want[i][0]) << i;
      EXPECT_EQ(v.position.y, want[i][1]) << i;
      EXPECT_EQ(v.bulge, want[i][2]) << i;
      if (want[i][3] >= 0) {
        EXPECT_EQ(v.startWidth, want[i][3]) << i;
        EXPECT_EQ(v.endWidth, want[i][4]) << i;
      }
      EXPECT_EQ(q->vertexHandleAt(i).value(), 0x21u + i);
    }
    EXPECT_EQ(q->seqendHandle().value(), 0x24u);
    q->close();
  }
  {
    AcDbObject* o = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(o, idOf(&back, 0x30), AcDb::kForRead), Acad::eOk);
    const AcDbUnknownEntity* u = AcDbUnknownEntity::cast(o);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->run().size(), 2u);
    EXPECT_EQ(u->seqendHandle(), 0x33u);
    o->close();
  }
  ASSERT_EQ(back.saveAs(second.c_str()), Acad::eOk) << back.lastFileError();
  EXPECT_EQ(entitiesOf(tzt::readFile(first)), entitiesOf(tzt::readFile(second)));
  expectClean(&back);
}

}  // namespace
