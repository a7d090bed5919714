/*
 * Tests selection by polygon through CAcadSelectMgr and the CModelSpaceIndex of a database. Most
 * tests draw entities around one triangular border, run a selection and compare the ids in
 * creation order. The later ones change the drawing between selections, directly, through block
 * definitions or by reading a file, because the index lives as long as its database and has to
 * follow such changes without being rebuilt by the caller.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/block_reference.h"
#include "platform/db/circle.h"
#include "platform/db/database.h"
#include "platform/db/entity.h"
#include "platform/db/polyline.h"
#include "platform/ge/ge_matrix3d.h"
#include "services/acad_select_mgr.h"
#include "services/model_space_index.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/fixtures/dxf_files.h"

namespace {

AcArray<AcGePoint2d> polygonOf(std::vector<AcGePoint2d> pts) {
  AcArray<AcGePoint2d> out;
  for (const AcGePoint2d& p : pts) out.append(p);
  return out;
}

// The border of the tests: a triangle, so a box near its long side lies inside the
// border's extents but outside the border.
const AcArray<AcGePoint2d> kTriangle = polygonOf({{0, 0}, {100, 0}, {0, 100}});

class SelectMgr : public DbTest {
 protected:
  // The base class runs first, since it provides the db used here.
  void SetUp() override {
    DbTest::SetUp();
    ms = db->modelSpaceId();
    tzt::addLayer(db, "A");
    tzt::addLayer(db, "B");
  }
  AcDbObjectId polyline(std::vector<AcGePoint2d> pts, bool closed, const char* layer = "A", double bulge = 0) {
    const AcDbObjectId id = tzt::addPolyline(ms, pts, closed, 0, layer);
    // The bulge goes on the first segment only, once the polyline is in the drawing, so it is
    // reopened for write.
    if (bulge != 0) {
      AcDbPolyline* pl = nullptr;
      EXPECT_EQ(acdbOpenObject(pl, id, AcDb::kForWrite), Acad::eOk);
      pl->setBulgeAt(0, bulge);
      pl->close();
    }
    return id;
  }
  AcDbObjectId circle(double x, double y, double r, const char* layer = "A") {
    AcDbCircle* c = new AcDbCircle(AcGePoint3d(x, y, 0), AcGeVector3d::kZAxis, r);
    c->setLayer(layer);
    return tzt::appendTo(ms, c);
  }
  AcDbObjectId insert(AcDbObjectId block, double x, double y, const char* layer = "B") {
    AcDbBlockReference* ref = new AcDbBlockReference(AcGePoint3d(x, y, 0), block);
    ref->setLayer(layer);
    return tzt::appendTo(ms, ref);
  }
  // A new manager for each call keeps filters and mode from carrying over into the next selection.
  std::vector<AcDbObjectId> select(const AcArray<AcGePoint2d>& polygon, const char* mode = "_CP",
                                   const char* types = "", const char* layers = "") {
    CAcadSelectMgr sel;
    sel.SetPt2dAreaArr(polygon);
    sel.SetSelectMode(mode);
    sel.SetEntityType(types);
    sel.SetLayerFilter(layers);
    AcDbObjectIdArray ids;
    const int n = sel.GetSelectedObjectIdArr(ids);
    EXPECT_EQ(n, ids.length());
    return std::vector<AcDbObjectId>(ids.begin(), ids.end());
  }
  AcDbObjectId ms;
};

using Ids = std::vector<AcDbObjectId>;

// The long side of the triangle is the line x + y = 100, and whether something is taken turns on
// which side of it the geometry lies.
TEST_F(SelectMgr, CrossingPolygonTakesWhatIsInsideOrCrossesOnTheRealGeometry) {
  // Runs from x = -10 to x = 10 and so cuts the left side at (0, 50).
  const AcDbObjectId crossing = polyline({{-10, 50}, {10, 50}}, false);
  const AcDbObjectId inside = circle(20, 20, 5);
  // It shares only the corner (100, 0) with the border, and contact counts as crossing. The next
  // polyline starts 0.001 further right and is not taken.
  const AcDbObjectId touching = polyline({{100, 0}, {110, 0}, {110, 10}}, false);
  polyline({{100.001, 0}, {110, 0}, {110, 10}}, true);       // just outside, right
  polyline({{60, 60}, {70, 60}, {70, 70}, {60, 70}}, true);  // in the extents, beyond the long side
  circle(60, 60, 14);                                        // 0.14 short of the long side
  polyline({{80, 40}, {40, 80}}, false, "A");                // the chord stays outside
  // The chord is 56.57 long, so a bulge of 0.6 lifts the arc by 0.6 * 28.28 = 16.97. The chord
  // lies 14.14 from the long side, so the arc passes it by about 2.8. The minus sign bends it
  // towards the border; a positive bulge would bend it away.
  const AcDbObjectId arc = polyline({{80, 40}, {40, 80}}, false, "A", -0.6);  // its arc reaches in
  // The corner farthest from (30, 30) is (100, 0), 76.2 away, well within the radius of 200, so
  // the curve meets no side.
  const AcDbObjectId encloses = circle(30, 30, 200);                          // the border inside it: not crossed
  EXPECT_EQ(select(kTriangle), (Ids{crossing, inside, touching, arc}));
  // Window mode takes only what lies wholly inside; the other three cross or touch the border. The
  // mode is accepted without the underscore and, as the next check shows, in lower case.
  EXPECT_EQ(select(kTriangle, "WP"), (Ids{inside}));
  EXPECT_EQ(select(kTriangle, "cp"), select(kTriangle));
  (void)encloses;
}

TEST_F(SelectMgr, FiltersByLayerAndTypeAndBlockReferencesByTheirExtents) {
  const AcDbObjectId sym = tzt::addBlock(db, "SYM");
  {
    AcDbCircle* c = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2);
    tzt::appendTo(sym, c);
  }
  const AcDbObjectId inA = circle(10, 10, 1, "A");
  const AcDbObjectId inB = polyline({{5, 5}, {15, 5}, {15, 15}}, true, "B");
  const AcDbObjectId ref = insert(sym, 30, 30);
  // The box runs from 58 to 62 on both axes. Its nearest corner gives 58 + 58 = 116, above 100,
  // although the box lies within the extents of the triangle.
  insert(sym, 60, 60);  // its box stays beyond the long side
  EXPECT_EQ(select(kTriangle), (Ids{inA, inB, ref}));
  EXPECT_EQ(select(kTriangle, "_CP", "LWPOLYLINE"), (Ids{inB}));
  // inB is on the same layer but is no INSERT, so both filters have to hold. The layer name
  // matches whatever its case.
  EXPECT_EQ(select(kTriangle, "_CP", "INSERT", "b"), (Ids{ref}));
  EXPECT_EQ(select(kTriangle, "_CP", "", "A"), (Ids{inA}));
  EXPECT_EQ(select(kTriangle, "_CP", "CIRCLE,INSERT", "A,B"), (Ids{inA, ref}));
  EXPECT_EQ(select(kTriangle, "_CP", "", "C"), Ids{});
}

TEST_F(SelectMgr, BadPolygonsAndModesSelectNothing) {
  // The circle lies inside the triangle and on the crossing point (10, 10) of the self-crossing
  // outline below. An empty result is therefore due to the polygon or the mode, not to a lack of
  // entities.
  circle(10, 10, 1);
  const struct {
    std::vector<AcGePoint2d> pts;
    const char* mode;
  } cases[] = {
      {{}, "_CP"},
      {{{0, 0}, {100, 0}}, "_CP"},
      {{{0, 0}, {100, 0}, {100, 0}, {0, 0}}, "_CP"},  // two distinct points
      {{{0, 0}, {100, 0}, {200, 0}}, "_CP"},          // no area
      {{{0, 0}, {100, 0}, {0, 100}}, "_F"},
      {{{0, 0}, {100, 0}, {0, 100}}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(select(polygonOf(c.pts), c.mode), Ids{}) << c.mode << " " << c.pts.size();
  // A self-crossing outline is taken as the areas it encloses.
  EXPECT_EQ(select(polygonOf({{0, 0}, {20, 20}, {20, 0}, {0, 20}})).size(), 1u);
}

TEST_F(SelectMgr, KeptCurrentAsEntitiesAreAddedChangedAndErased) {
  const AcDbObjectId a = circle(10, 10, 1);
  const AcDbObjectId b = circle(20, 20, 1);
  EXPECT_EQ(select(kTriangle), (Ids{a, b}));
  const AcDbObjectId c = circle(30, 10, 1);  // added after the index was built
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(ent, a, AcDb::kForWrite), Acad::eOk);
  // 500 to the right puts the circle far outside the border; the move back later must bring it
  // into the result again.
  ent->transformBy(AcGeMatrix3d::translation(AcGeVector3d(500, 0, 0)));
  ent->close();
  ASSERT_EQ(acdbOpenAcDbEntity(ent, b, AcDb::kForWrite), Acad::eOk);
  ent->erase();
  ent->close();
  EXPECT_EQ(select(kTriangle), (Ids{c}));
  // The last argument allows opening an erased object, without which b could not be restored.
  ASSERT_EQ(acdbOpenAcDbEntity(ent, b, AcDb::kForWrite, true), Acad::eOk);
  ent->erase(false);
  ent->close();
  ASSERT_EQ(acdbOpenAcDbEntity(ent, a, AcDb::kForWrite), Acad::eOk);
  ent->transformBy(AcGeMatrix3d::translation(AcGeVector3d(-500, 0, 0)));
  ent->close();
  EXPECT_EQ(select(kTriangle), (Ids{a, b, c})) << "in the order they were made, whatever the order of changes";

  // Many additions at once go into a new tree; the answers stay the same.
  Ids inside = {a, b, c};
  // The inner circles fill a grid of 40 columns and 15 rows, with centres up to (40, 15), well
  // below the long side. Each round also adds one far outside, so both kinds grow together.
  for (int i = 0; i < 600; ++i) {
    const AcDbObjectId id = circle(1 + (i % 40), 1 + (i / 40), 0.2);
    inside.push_back(id);
    circle(300 + i, 300, 0.2);
  }
  EXPECT_EQ(select(kTriangle), inside);
  // Three circles from before plus 600 rounds of two make 1203; a and b count again after being
  // moved back and restored.
  EXPECT_EQ(CModelSpaceIndex::Of(db)->size(), 1203u);
}

TEST_F(SelectMgr, ABlockDefinitionThatChangesMovesItsReferences) {
  const AcDbObjectId sym = tzt::addBlock(db, "SYM");
  tzt::appendTo(sym, new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1));
  const AcDbObjectId ref = insert(sym, 150, 150);
  EXPECT_EQ(select(kTriangle), Ids{});
  // The reference itself is never opened. Its box now starts at 150 - 100 - 1 = 49, and 49 + 49 =
  // 98 is below 100, so its corner reaches over the long side.
  const AcDbObjectId far = tzt::appendTo(sym, new AcDbCircle(AcGePoint3d(-100, -100, 0), AcGeVector3d::kZAxis, 1));
  EXPECT_EQ(select(kTriangle), (Ids{ref}));
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(ent, far, AcDb::kForWrite), Acad::eOk);
  ent->erase();
  ent->close();
  EXPECT_EQ(select(kTriangle), Ids{}) << "erasing in the block moves the reference back";

  // A change two blocks down moves a reference of the outer block.
  const AcDbObjectId inner = tzt::addBlock(db, "INNER");
  tzt::appendTo(inner, new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1));
  const AcDbObjectId outer = tzt::addBlock(db, "OUTER");
  tzt::appendTo(outer, new AcDbBlockReference(AcGePoint3d(0, 0, 0), inner));
  const AcDbObjectId nested = insert(outer, 150, 150);
  EXPECT_EQ(select(kTriangle), Ids{});
  // Only the innermost block changes, so the effect has to pass through OUTER to reach the
  // reference in model space. The numbers are those of the first case.
  tzt::appendTo(inner, new AcDbCircle(AcGePoint3d(-100, -100, 0), AcGeVector3d::kZAxis, 1));
  EXPECT_EQ(select(kTriangle), (Ids{nested}));
}

TEST_F(SelectMgr, RectangleQueryAndADrawingReadIntoAnIndexedDatabase) {
  const AcDbObjectId a = circle(10, 10, 1);
  circle(70, 70, 1);
  AcDbObjectIdArray ids;
  // The rectangle spans 0 to 12 on both axes, which holds the first circle (9 to 11) and leaves
  // out the one at 70.
  CModelSpaceIndex::Of(db)->QueryRect(12, 12, 0, 0, ids);  // corners in any order
  ASSERT_EQ(ids.length(), 1);
  EXPECT_EQ(ids[0], a);

  tzt::TempDir dir;
  const std::string path = dir.file("sel.dxf");
  ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk);
  AcDbDatabase other(false);
  // Taken while the database is still empty, so the two entries found later must have come in
  // through the reading.
  CModelSpaceIndex* index = CModelSpaceIndex::Of(&other);
  EXPECT_EQ(index->size(), 0u);
  ASSERT_EQ(other.readDwgFile(path.c_str()), Acad::eOk) << other.lastFileError();
  EXPECT_EQ(index->size(), 2u);
  AcDbObjectIdArray found;
  EXPECT_EQ(index->QueryPolygon(kTriangle, found), 1);
  ASSERT_EQ(found.length(), 1);
  // Object ids belong to one database, so the handle, which the file preserves, identifies the
  // same circle in both.
  EXPECT_EQ(found[0].handle(), a.handle());
  expectClean(&other);
}

}  // namespace
