/*
 * Checks how the database's extmin and extmax follow the lines added to, edited in and erased from
 * model space. The fixture's helpers open an object, change it and close it again, because the
 * extents take up a change when the entity is closed; the tests then compare both corners exactly.
 * Growth and erasing show without further calls, while an edit that shrinks a line shows only
 * after updateExt. Corners given through the setters stand as they are until something changes
 * them.
 */
#include <gtest/gtest.h>
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/line.h"
#include "tests/fixtures/db_fixture.h"

namespace {

class DbCoreExtents : public DbTest {
 protected:
  // Once appended, the line belongs to the database and is still open, so it is closed here, not
  // deleted. The checks are EXPECT because ASSERT returns without a value and so only works in
  // void functions.
  AcDbObjectId addLine(AcDbObjectId blockId, AcGePoint3d a, AcGePoint3d b) {
    AcDbBlockTableRecord* block = nullptr;
    EXPECT_EQ(acdbOpenObject(block, blockId, AcDb::kForWrite), Acad::eOk);
    AcDbLine* line = new AcDbLine(a, b);
    AcDbObjectId id;
    EXPECT_EQ(block->appendAcDbEntity(id, line), Acad::eOk);
    line->close();
    block->close();
    return id;
  }
  AcDbObjectId addLine(AcGePoint3d a, AcGePoint3d b) { return addLine(db->modelSpaceId(), a, b); }

  // The last argument of the open call admits objects that are already erased; without it,
  // erase(id, false) could not reach the object it has to bring back.
  void erase(AcDbObjectId id, bool erasing = true) {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite, true), Acad::eOk);
    EXPECT_EQ(obj->erase(erasing), Acad::eOk);
    obj->close();
  }

  void moveEnd(AcDbObjectId id, AcGePoint3d to) {
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForWrite), Acad::eOk);
    line->setEndPoint(to);
    line->close();
  }

  void expectExtents(AcGePoint3d lo, AcGePoint3d hi) {
    EXPECT_EQ(db->extmin(), lo);
    EXPECT_EQ(db->extmax(), hi);
  }
  // The empty box is inverted, with its low corner above its high one, so the first point taken in
  // by minimum and maximum becomes both corners.
  void expectEmpty() { expectExtents(AcGePoint3d(1e20, 1e20, 1e20), AcGePoint3d(-1e20, -1e20, -1e20)); }
};

TEST_F(DbCoreExtents, FollowWhatModelSpaceHolds) {
  expectEmpty();
  addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 5, 0));
  expectExtents(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 5, 0));
  AcDbObjectId b = addLine(AcGePoint3d(20, -3, 1), AcGePoint3d(25, 1, 2));
  // Each axis is merged on its own: the low y of -3 comes from the second line, the high y of 5
  // from the first.
  expectExtents(AcGePoint3d(0, -3, 0), AcGePoint3d(25, 5, 2));
  // Paper space does not count.
  addLine(db->paperSpaceId(), AcGePoint3d(-100, -100, 0), AcGePoint3d(500, 500, 0));
  expectExtents(AcGePoint3d(0, -3, 0), AcGePoint3d(25, 5, 2));
  // A change that grows the entity grows the extents when it is closed.
  moveEnd(b, AcGePoint3d(40, 1, 2));
  expectExtents(AcGePoint3d(0, -3, 0), AcGePoint3d(40, 5, 2));
}

TEST_F(DbCoreExtents, ErasingShrinksThemToWhatRemains) {
  // A flat drawing: z is 0 everywhere, which every entity touches.
  AcDbObjectId outer = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 50, 0));
  AcDbObjectId inner = addLine(AcGePoint3d(10, 10, 0), AcGePoint3d(20, 20, 0));
  // This line shares the y = 50 side with outer, so erasing outer must still leave 50 as the high
  // y.
  AcDbObjectId edge = addLine(AcGePoint3d(30, 5, 0), AcGePoint3d(60, 50, 0));
  erase(inner);
  expectExtents(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 50, 0));
  erase(outer);
  expectExtents(AcGePoint3d(30, 5, 0), AcGePoint3d(60, 50, 0));
  erase(inner, false);  // back again once closed
  // The restored line supplies low x 10, while edge still supplies low y 5 and the high corner
  // (60, 50).
  expectExtents(AcGePoint3d(10, 5, 0), AcGePoint3d(60, 50, 0));
  erase(inner);
  erase(edge);
  expectEmpty();
}

TEST_F(DbCoreExtents, ErasingAPointEntityAmongOthersAtThatPoint) {
  // Every axis flat: no entity can be strictly inside.
  AcDbObjectId a = addLine(AcGePoint3d(3, 3, 3), AcGePoint3d(3, 3, 3));
  addLine(AcGePoint3d(3, 3, 3), AcGePoint3d(3, 3, 3));
  erase(a);
  // The second line holds the same point, so the box must neither change nor become empty.
  expectExtents(AcGePoint3d(3, 3, 3), AcGePoint3d(3, 3, 3));
}

TEST_F(DbCoreExtents, UpdateExtRecomputesAndSettersOverride) {
  AcDbObjectId a = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0));
  moveEnd(a, AcGePoint3d(2, 2, 0));  // shrinking is not followed until asked
  expectExtents(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0));
  ASSERT_EQ(db->updateExt(), Acad::eOk);
  expectExtents(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 2, 0));
  // A file's header values, kept as given.
  ASSERT_EQ(db->setExtmin(AcGePoint3d(-5, -5, 0)), Acad::eOk);
  ASSERT_EQ(db->setExtmax(AcGePoint3d(50, 50, 0)), Acad::eOk);
  expectExtents(AcGePoint3d(-5, -5, 0), AcGePoint3d(50, 50, 0));
}

TEST_F(DbCoreExtents, RecomputingReadsEntitiesWithoutOpeningThem) {
  AcDbObjectId a = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0));
  addLine(AcGePoint3d(1, 1, 0), AcGePoint3d(4, 4, 0));
  AcDbLine* held = nullptr;
  ASSERT_EQ(acdbOpenObject(held, a, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(db->updateExt(), Acad::eOk);
  // Line a is open for write during the recompute, so a recompute that opened entities would run
  // into it; the list also shows that nothing was left open afterwards.
  EXPECT_EQ(db->openObjects(), std::vector<AcDbObjectId>{a});  // only what the test holds
  held->erase();
  held->close();
  expectExtents(AcGePoint3d(1, 1, 0), AcGePoint3d(4, 4, 0));
}

}  // namespace
