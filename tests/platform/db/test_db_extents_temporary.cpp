// Drawing extents around entities that come and go again at once (a temporary outline, a
// carried copy): the box goes back to what it was, and stays what a full measure gives.
#include <gtest/gtest.h>
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/line.h"
#include "tests/fixtures/db_fixture.h"

namespace {

class DbExtentsTemporary : public DbTest {
 protected:
  AcDbObjectId addLine(AcGePoint3d a, AcGePoint3d b) {
    AcDbBlockTableRecord* block = nullptr;
    EXPECT_EQ(acdbOpenObject(block, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbLine* line = new AcDbLine(a, b);
    AcDbObjectId id;
    EXPECT_EQ(block->appendAcDbEntity(id, line), Acad::eOk);
    line->close();
    block->close();
    return id;
  }
  void erase(AcDbObjectId id) {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(obj->erase(), Acad::eOk);
    obj->close();
  }
  void moveEnd(AcDbObjectId id, AcGePoint3d to) {
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForWrite), Acad::eOk);
    line->setEndPoint(to);
    line->close();
  }
  // The box kept is the box a full measure of what model space holds gives.
  void expectMeasured(AcGePoint3d lo, AcGePoint3d hi) {
    const AcGePoint3d keptMin = db->extmin(), keptMax = db->extmax();
    EXPECT_EQ(keptMin, lo);
    EXPECT_EQ(keptMax, hi);
    ASSERT_EQ(db->updateExt(), Acad::eOk);
    EXPECT_EQ(db->extmin(), keptMin);
    EXPECT_EQ(db->extmax(), keptMax);
  }
  const AcGePoint3d o{0, 0, 0};
};

TEST_F(DbExtentsTemporary, ErasingTheEntityThatLastGrewTheBoxPutsItBack) {
  addLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500400, 3000300, 0));
  // A copy carried to paper coordinates, far outside, and erased again.
  const AcDbObjectId temp = addLine(AcGePoint3d(10, 10, 0), AcGePoint3d(80, 60, 0));
  EXPECT_EQ(db->extmin(), AcGePoint3d(10, 10, 0));
  erase(temp);
  expectMeasured(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500400, 3000300, 0));
  // Two of them, erased in the reverse order.
  const AcDbObjectId a = addLine(AcGePoint3d(-5, 0, 0), AcGePoint3d(0, 0, 0));
  const AcDbObjectId b = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(900000, 0, 0));
  erase(b);
  expectMeasured(AcGePoint3d(-5, 0, 0), AcGePoint3d(500400, 3000300, 0));
  erase(a);
  expectMeasured(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500400, 3000300, 0));
}

TEST_F(DbExtentsTemporary, WhatCameMeanwhileStaysCounted) {
  addLine(o, AcGePoint3d(100, 100, 0));
  // Something else reaching into the grown part keeps it.
  const AcDbObjectId temp = addLine(AcGePoint3d(100, 100, 0), AcGePoint3d(300, 100, 0));
  addLine(AcGePoint3d(50, 50, 0), AcGePoint3d(200, 60, 0));
  erase(temp);
  expectMeasured(o, AcGePoint3d(200, 100, 0));
  // Something on the edge of the earlier box erased meanwhile lets it shrink.
  const AcDbObjectId edge = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 150, 0));
  const AcDbObjectId temp2 = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 400, 0));
  erase(edge);
  erase(temp2);
  expectMeasured(o, AcGePoint3d(200, 100, 0));
}

TEST_F(DbExtentsTemporary, AnEntityThatGrewByAChangeIsMeasuredAgainWhenErased) {
  addLine(o, AcGePoint3d(10, 10, 0));
  const AcDbObjectId changed = addLine(o, AcGePoint3d(20, 10, 0));
  moveEnd(changed, AcGePoint3d(40, 10, 0));
  erase(changed);
  expectMeasured(o, AcGePoint3d(10, 10, 0));  // not the box of before the change
  // A new entity grown further by a change is taken out whole too.
  const AcDbObjectId grown = addLine(o, AcGePoint3d(60, 10, 0));
  moveEnd(grown, AcGePoint3d(90, 10, 0));
  erase(grown);
  expectMeasured(o, AcGePoint3d(10, 10, 0));
}

}  // namespace
