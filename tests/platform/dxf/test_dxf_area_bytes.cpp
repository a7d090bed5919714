// The written form of viewports, hatches, wipeouts, ellipses, lightweight polylines,
// multi-line texts, linetypes, dictionaries and Xrecords, byte for byte: a drawing made here
// and a file read and written again give exactly the bytes kept beside this test.
// TZ_WRITE_EXPECTED=1 rewrites the kept files, after a deliberate change of the written form.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/ellipse.h"
#include "platform/db/linetype_table_record.h"
#include "platform/db/mtext.h"
#include "platform/db/object_pointer.h"
#include "platform/db/polyline.h"
#include "platform/db/symbol_table_pointer.h"
#include "platform/db/xrecord.h"
#include "platform/db/hatch.h"
#include "platform/db/viewport.h"
#include "platform/db/wipeout.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/fixtures/dxf_files.h"
#include "tests/platform/dxf/dxf_sample_drawing.h"

namespace {

std::string drawing(const char* name) { return std::string(TZ_SOURCE_DIR) + "/tests/fixtures/drawings/" + name; }

// Where the two texts first part, with a little of each, for the failure message.
std::string firstDifference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  std::size_t line = 1;
  for (std::size_t k = 0; k < i; ++k) line += a[k] == '\n';
  return "line " + std::to_string(line) + ": expected \"" + b.substr(i, 40) + "\", written \"" + a.substr(i, 40) +
         "\"";
}

void expectBytes(const std::string& written, const char* expectedName) {
  if (std::getenv("TZ_WRITE_EXPECTED") != nullptr) tzt::writeFile(drawing(expectedName), written);
  const std::string expected = tzt::readFile(drawing(expectedName));
  ASSERT_FALSE(expected.empty()) << expectedName;
  EXPECT_TRUE(written == expected) << expectedName << ": " << firstDifference(written, expected);
}

class DxfAreaBytes : public DbTest {
 protected:
  tzt::TempDir dir;
};

// The sample (a clipped, locked viewport freezing a layer; a bulged hatch; a wipeout) with
// a hatch of several loops and a user-defined double pattern, a viewport that is off and
// freezes two layers, and a wipeout by its frame.
TEST_F(DxfAreaBytes, ADrawingMadeHereIsWrittenAsBefore) {
  DxfSample s;
  ASSERT_TRUE(buildDxfSample(db, s));
  AcDbHatch* h = new AcDbHatch;
  ASSERT_EQ(h->setPattern(AcDbHatch::kUserDefined, "_USER"), Acad::eOk);
  h->setPatternSpace(1.5);
  h->setPatternAngle(0.5);
  h->setPatternDouble(true);
  h->setHatchStyle(AcDbHatch::kOuter);
  AcGePoint2dArray outer, inner;
  AcGeDoubleArray outerBulges, innerBulges;
  for (const auto& p : {AcGePoint2d(0, 0), AcGePoint2d(20, 0), AcGePoint2d(20, 20), AcGePoint2d(0, 20)}) {
    outer.append(p);
    outerBulges.append(0);
  }
  for (const auto& p : {AcGePoint2d(5, 5), AcGePoint2d(15, 5), AcGePoint2d(10, 12)}) {
    inner.append(p);
    innerBulges.append(p.y == 12 ? -0.3 : 0);
  }
  ASSERT_EQ(h->appendLoop(AcDbHatch::kExternal, outer, outerBulges), Acad::eOk);
  ASSERT_EQ(h->appendLoop(AcDbHatch::kDefault, inner, innerBulges), Acad::eOk);
  tzt::appendTo(s.ms, h);
  AcDbWipeout* wo = new AcDbWipeout;
  AcArray<AcGePoint2d> corners;
  corners.append(AcGePoint2d(-0.5, -0.5));
  corners.append(AcGePoint2d(0.5, 0.5));
  ASSERT_EQ(wo->setFromImageFrame(AcGePoint3d(3, 4, 0), AcGeVector3d(2, 0, 0), AcGeVector3d(0, 1, 0),
                                  AcGePoint2d(1, 1), AcDbWipeout::kRect, corners),
            Acad::eOk);
  wo->setClipped(false);
  tzt::appendTo(s.ms, wo);
  AcDbViewport* vp = new AcDbViewport;
  vp->setCenterPoint(AcGePoint3d(120, 30, 0));
  vp->setWidth(30);
  vp->setHeight(20);
  vp->setViewDirection(AcGeVector3d(1, 1, 1));
  vp->setViewTarget(AcGePoint3d(1, 2, 3));
  vp->setNumber(1);
  vp->setOff();
  AcDbObjectIdArray frozen;
  frozen.append(s.wall);
  frozen.append(s.road);
  ASSERT_EQ(vp->freezeLayersInViewport(frozen), Acad::eOk);
  tzt::appendTo(s.layoutBlock, vp);
  const std::string out = dir.file("made.dxf");
  ASSERT_EQ(db->saveAs(out.c_str()), Acad::eOk) << db->lastFileError();
  expectBytes(tzt::readFile(out), "area_kinds_made.dxf");
}

// Viewports with their flags, frozen layers (one handle naming no layer) and a clip entity
// given later; hatches with a bulged loop, an edge loop of every edge kind, pattern lines
// and seed points; a wipeout with a polygonal boundary: read and written again.
TEST_F(DxfAreaBytes, AFileReadIsWrittenAsBefore) {
  AcDbDatabase d(false);
  ASSERT_EQ(d.readDwgFile(drawing("area_kinds.dxf").c_str()), Acad::eOk) << d.lastFileError();
  const std::string out = dir.file("again.dxf");
  ASSERT_EQ(d.saveAs(out.c_str()), Acad::eOk) << d.lastFileError();
  expectBytes(tzt::readFile(out), "area_kinds_again.dxf");
  expectClean(&d);
}

// An ellipse arc off the XY plane, a polyline of varying widths and bulges, a long
// multi-line text of double-byte characters (written in chunks), a linetype with dashes,
// and an Xrecord of every kind of item in a dictionary of its own.
TEST_F(DxfAreaBytes, OtherKindsMadeHereAreWrittenAsBefore) {
  const AcDbObjectId ms = tzt::modelSpace(db);
  AcDbEllipse* e = new AcDbEllipse;
  ASSERT_EQ(e->set(AcGePoint3d(10, 5, 1), AcGeVector3d(0, 0, -1), AcGeVector3d(4, 3, 0), 0.4, 0.3, 4.0), Acad::eOk);
  tzt::appendTo(ms, e);
  AcDbPolyline* pl = new AcDbPolyline;
  ASSERT_EQ(pl->addVertexAt(0, AcGePoint2d(0, 0), 0.25, 0.5, 1.0), Acad::eOk);
  ASSERT_EQ(pl->addVertexAt(1, AcGePoint2d(10, 0), 0, 1.0, 1.0), Acad::eOk);
  ASSERT_EQ(pl->addVertexAt(2, AcGePoint2d(10, 10), -0.5), Acad::eOk);
  pl->setClosed(true);
  pl->setElevation(1.5);
  tzt::appendTo(ms, pl);
  std::string text;
  for (int i = 0; i < 90; ++i) text += "\xb9\xe6\xbb\xae";  // 规划, in code page 936
  AcDbMText* m = new AcDbMText;
  ASSERT_EQ(m->setContents(("A" + text).c_str()), Acad::eOk);
  m->setLocation(AcGePoint3d(5, 5, 0));
  tzt::appendTo(ms, m);
  {
    AcDbLinetypeTablePointer table(db, AcDb::kForWrite);
    ASSERT_EQ(table.openStatus(), Acad::eOk);
    AcDbLinetypeTableRecord* lt = new AcDbLinetypeTableRecord;
    ASSERT_EQ(lt->setName("TZDASH"), Acad::eOk);
    lt->setComments("dash dot");
    lt->setPatternLength(2.0);
    lt->setNumDashes(3);
    lt->setDashLengthAt(0, 1.5);
    lt->setDashLengthAt(1, -0.25);
    lt->setDashLengthAt(2, 0.0);
    AcDbObjectId ltId;
    ASSERT_EQ(table->add(ltId, lt), Acad::eOk);
    lt->close();
  }
  {
    AcDbObjectPointer<AcDbDictionary> nod(db->namedObjectsDictionaryId(), AcDb::kForWrite);
    ASSERT_EQ(nod.openStatus(), Acad::eOk);
    AcDbDictionary* own = new AcDbDictionary;
    AcDbObjectId ownId;
    ASSERT_EQ(nod->setAt("TZ_TEST", own, ownId), Acad::eOk);
    own->setTreatElementsAsHard(true);
    AcDbXrecord* x = new AcDbXrecord;
    std::vector<AcDbXrecord::Item> items;
    auto item = [&](int code, RbValueKind kind) -> AcDbXrecord::Item& {
      items.push_back(AcDbXrecord::Item{code, kind, "", {0, 0, 0}, 0, AcDbObjectId::kNull});
      return items.back();
    };
    item(1, RbValueKind::kString).text = "text";
    item(10, RbValueKind::kPoint).point[1] = 2;
    item(40, RbValueKind::kReal).point[0] = 2.5;
    item(70, RbValueKind::kShort).integer = 7;
    item(90, RbValueKind::kInt32).integer = 123456;
    item(160, RbValueKind::kInt64).integer = 1LL << 40;
    item(310, RbValueKind::kBinary).text = std::string("\x01\x02\xff", 3);
    item(340, RbValueKind::kObjectId).id = ownId;
    ASSERT_EQ(x->setItems(items), Acad::eOk);
    x->setMergeStyle(2);
    AcDbObjectId xId;
    ASSERT_EQ(own->setAt("ITEMS", x, xId), Acad::eOk);
    x->close();
    own->close();
  }
  const std::string out = dir.file("other_made.dxf");
  ASSERT_EQ(db->saveAs(out.c_str()), Acad::eOk) << db->lastFileError();
  expectBytes(tzt::readFile(out), "other_kinds_made.dxf");
}

// A file of another writer with ellipses, lightweight polylines (widths, bulges, constant
// width, elevation, thickness), linetypes, multi-line texts in chunks and by direction,
// dictionaries (one owning its entries) and Xrecords: read and written again.
TEST_F(DxfAreaBytes, OtherKindsReadAreWrittenAsBefore) {
  AcDbDatabase d(false);
  ASSERT_EQ(d.readDwgFile(drawing("other_kinds.dxf").c_str()), Acad::eOk) << d.lastFileError();
  const std::string out = dir.file("other_again.dxf");
  ASSERT_EQ(d.saveAs(out.c_str()), Acad::eOk) << d.lastFileError();
  expectBytes(tzt::readFile(out), "other_kinds_again.dxf");
  expectClean(&d);
}

}  // namespace
