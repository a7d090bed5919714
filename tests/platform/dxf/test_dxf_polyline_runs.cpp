// Old-style polylines and their VERTEX runs through files: what the reader takes, the
// writer writes so that the reader takes it again, with the same handles.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/polyline2d.h"
#include "platform/db/unknown_object.h"
#include "platform/dxf/dxf_kind.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/fixtures/dxf_files.h"

namespace {

std::string fixture(const char* name) { return std::string(TZ_SOURCE_DIR) + "/tests/fixtures/drawings/" + name; }

using tzt::idOf;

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
// every kind that is read is still found by its code after a save.
TEST_F(DxfPolylineRuns, KindDefinitionsAreTheSameAfterASave) {
  ASSERT_EQ(db->readDwgFile(fixture("polylines_2d_3d.dxf").c_str()), Acad::eOk) << db->lastFileError();
  ASSERT_EQ(db->saveAs(dir.file("a.dxf").c_str()), Acad::eOk) << db->lastFileError();
  for (const DxfKind* kind : DxfKindRegistry::instance().all())
    for (const DxfSubclass& s : kind->subclasses) {
      ASSERT_EQ(s.byCode.size(), 1072u) << kind->dxfName << " " << s.marker;
      for (const DxfField& f : s.fields) {
        if (f.code < 0 || f.code >= 1072 || (f.flags & kDxfWriteOnly)) continue;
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

// The values of every handle group (5, and 105 of DIMSTYLE records) in a file's text.
std::vector<std::string> handlesIn(const std::string& text) {
  std::vector<std::string> handles;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    const std::string code = text.substr(at, end - at);
    const std::size_t vend = text.find('\n', end + 1);
    if (code == "  5" || code == "105") handles.push_back(text.substr(end + 1, vend - end - 1));
    at = vend == std::string::npos ? text.size() : vend + 1;
  }
  return handles;
}

// Runs broken by a foreign entity, a vertex or SEQEND where no run is open, a run without
// SEQEND: each file loads, and what is written holds each handle once, loads again, and
// keeps every handle the first load had.
TEST_F(DxfPolylineRuns, RunsInTheWrongPlaceAreWrittenWithEachHandleOnce) {
  auto v = [](const char* h, int x) {
    return std::string("  0\nVERTEX\n  5\n") + h + "\n  8\n0\n 10\n" + std::to_string(x) + "\n 20\n0\n 30\n0\n";
  };
  const std::string poly = "  0\nPOLYLINE\n  5\n20\n  8\n0\n 66\n1\n 10\n0\n 20\n0\n 30\n0\n 70\n0\n";
  const std::string line = "  0\nLINE\n  5\n30\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n";
  const std::string seqend = "  0\nSEQEND\n  5\n24\n  8\n0\n";
  const struct {
    const char* name;
    std::string entities;
  } cases[] = {
      {"a run broken by a line", poly + v("21", 0) + line + v("22", 1) + seqend},
      {"a vertex with no run", line + v("22", 1)},
      {"a SEQEND with no run", line + seqend},
      {"a second SEQEND", poly + v("21", 0) + seqend + "  0\nSEQEND\n  5\n25\n  8\n0\n"},
      {"a run without SEQEND", poly + v("21", 0) + v("22", 1) + line},
      {"a vertex without a handle", poly + "  0\nVERTEX\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n" + line + seqend},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string in = dir.file("in.dxf"), out = dir.file("out.dxf");
    tzt::writeFile(in,
                   "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
                   "  0\nSECTION\n  2\nENTITIES\n" +
                       c.entities + "  0\nENDSEC\n  0\nEOF\n");
    AcDbDatabase first(false);
    ASSERT_EQ(first.readDwgFile(in.c_str()), Acad::eOk) << first.lastFileError();
    ASSERT_EQ(first.saveAs(out.c_str()), Acad::eOk) << first.lastFileError();
    std::vector<std::string> handles = handlesIn(tzt::readFile(out));
    std::sort(handles.begin(), handles.end());
    EXPECT_EQ(std::adjacent_find(handles.begin(), handles.end()), handles.end()) << "a handle written twice";
    AcDbDatabase again(false);
    ASSERT_EQ(again.readDwgFile(out.c_str()), Acad::eOk) << again.lastFileError();
    for (std::size_t i = 0; i < first.slotCount(); ++i) {
      const AcDbObjectId id = first.slotAt(i);
      if (!id.isValid() || id.isErased()) continue;
      EXPECT_FALSE(idOf(&again, id.handle().value()).isNull()) << id.handle().toString();
    }
    expectClean(&first);
    expectClean(&again);
  }
}

}  // namespace
