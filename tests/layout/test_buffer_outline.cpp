/*
 * Checks CreateBufferID, which draws the outer edge of a wide border as a polyline in the layout's
 * block. The drawing comes from SheetTest, whose record names the border and the layout. The tests
 * follow the outline's points, the look of the layer made for it, which is taken from the border
 * on each call, and the cases that give no outline. On those the function returns 0, leaves a null
 * id and adds nothing to the layout's block.
 */
#include <gtest/gtest.h>

#include "layout/buffer_outline.h"
#include "platform/db/database.h"
#include "platform/db/fault_plan.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/linetype_table_record.h"
#include "platform/db/polyline.h"
#include "platform/db/symbol_table.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/layout/sheet_fixture.h"

namespace {

using BufferOutline = SheetTest;

// What the tests compare of a layer, copied so that the record need not stay open. When the layer
// cannot be opened, exists stays false and the other values mean nothing.
struct LayerLook {
  bool exists = false;
  int color = 0;
  AcDbObjectId linetype;
  bool plottable = true;
};

LayerLook lookOf(AcDbDatabase* db, const char* name) {
  LayerLook look;
  AcDbLayerTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, layerIdOf(db, name), AcDb::kForRead) != Acad::eOk) return look;
  look.exists = true;
  look.color = rec->color().colorIndex();
  look.linetype = rec->linetypeObjectId();
  look.plottable = rec->isPlottable();
  rec->close();
  return look;
}

AcDbObjectId addLinetype(AcDbDatabase* db, const char* name) {
  AcDbLinetypeTable* table = nullptr;
  // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this function
  // has to return an id.
  EXPECT_EQ(db->getLinetypeTable(table, AcDb::kForWrite), Acad::eOk);
  AcDbLinetypeTableRecord* rec = new AcDbLinetypeTableRecord;
  rec->setName(name);
  AcDbObjectId id;
  // The table owns the record once it is added, so from here it is closed and not deleted.
  EXPECT_EQ(table->add(id, rec), Acad::eOk);
  rec->close();
  table->close();
  return id;
}

void setBorderLook(AcDbObjectId borderId, AcDbObjectId linetype) {
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(ent, borderId, AcDb::kForWrite), Acad::eOk);
  ent->setLinetype(linetype);
  ent->close();
}

TEST_F(BufferOutline, WidthTwoWidensTheBorderByOneOnEverySide) {
  AcDbObjectId id;
  ASSERT_EQ(CreateBufferID(record, id), 1);
  ASSERT_FALSE(id.isNull());
  // Half the width lies outside the border's line, 2 / 2 = 1, so x runs from 1000 - 1 = 999 to
  // 1400 + 1 = 1401 and y from 1999 to 2301. The starting vertex is left open.
  EXPECT_TRUE(sameRing(pointsOf(id), {{999, 1999}, {1401, 1999}, {1401, 2301}, {999, 2301}}));
  // In the layout's block, in model coordinates, on its own layer that does not print and
  // looks like the border: the colour of its layer, the linetype it is drawn with.
  EXPECT_EQ(onLayer(layoutBlock, "QN-NOTPRINT-Sheet1"), std::vector<AcDbObjectId>{id});
  const LayerLook look = lookOf(db, "QN-NOTPRINT-Sheet1");
  EXPECT_FALSE(look.plottable);
  // The colour the fixture gave the layer "Border".
  EXPECT_EQ(look.color, 3);
  EXPECT_EQ(look.linetype, db->continuousLinetype());
  // The border itself is untouched.
  EXPECT_EQ(pointsOf(borderId).front().x, 1000);
}

TEST_F(BufferOutline, EachBufferRestylesTheLayerFromTheBorder) {
  AcDbObjectId first;
  ASSERT_EQ(CreateBufferID(record, first), 1);
  AcDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(acdbOpenObject(layer, borderLayer, AcDb::kForWrite), Acad::eOk);
  AcCmColor blue;
  blue.setColorIndex(5);
  layer->setColor(blue);
  // Closed before the next call, which has to read this layer; an object open for write cannot be
  // opened a second time.
  layer->close();
  const AcDbObjectId dashed = addLinetype(db, "DASHED");
  setBorderLook(borderId, dashed);
  AcDbObjectId second;
  ASSERT_EQ(CreateBufferID(record, second), 1);
  EXPECT_NE(first, second);
  const LayerLook look = lookOf(db, "QN-NOTPRINT-Sheet1");
  // The layer already existed with colour 3 from the first call, so 5 shows that it is restyled
  // and not merely reused.
  EXPECT_EQ(look.color, 5);
  EXPECT_EQ(look.linetype, dashed);
  // A border drawn "by block" leaves the layer's linetype alone; no layer can be by block.
  setBorderLook(borderId, db->byBlockLinetype());
  AcDbObjectId third;
  ASSERT_EQ(CreateBufferID(record, third), 1);
  // Still the linetype from the second call, although the border now has another.
  EXPECT_EQ(lookOf(db, "QN-NOTPRINT-Sheet1").linetype, dashed);
}

TEST_F(BufferOutline, NoOutlineWithoutAWidePolylineBorder) {
  const AcDbObjectId ms = tzt::modelSpace(db);
  AcDbObjectId varying = tzt::addRectangle(ms, 0, 0, 10, 10, 2);
  {
    AcDbPolyline* pl = nullptr;
    ASSERT_EQ(acdbOpenObject(pl, varying, AcDb::kForWrite), Acad::eOk);
    // One segment now runs from width 2 to 4 while the others keep 2, so there is no single width
    // to halve.
    pl->setWidthsAt(1, 2, 4);
    pl->close();
  }
  AcDbObjectId erased = tzt::addRectangle(ms, 0, 0, 10, 10, 2);
  tzt::eraseObject(erased);
  const struct {
    const char* what;
    AcDbObjectId border;
  } cases[] = {
      {"no width", tzt::addRectangle(ms, 0, 0, 10, 10)},
      {"widths that differ", varying},
      {"open, ends apart",
       tzt::addPolyline(ms, {AcGePoint2d(0, 0), AcGePoint2d(10, 0), AcGePoint2d(10, 10)}, false, 2)},
      {"a circle", tzt::addCircle(ms, AcGePoint3d(5, 5, 0), 5)},
      {"an old-style polyline",
       tzt::add2dPolyline(ms, {AcGePoint2d(0, 0), AcGePoint2d(10, 0), AcGePoint2d(10, 10)})},
      {"erased", erased},
      {"null", AcDbObjectId::kNull},
  };
  // Taken after the borders are drawn; those are in model space, so the layout's count is not
  // affected by them.
  const std::size_t before = liveEntities(layoutBlock).size();
  for (const auto& c : cases) {
    record.m_borderId = c.border;
    // A fresh id for each case, so a value from the case before cannot hide a result.
    AcDbObjectId id;
    EXPECT_EQ(CreateBufferID(record, id), 0) << c.what;
    EXPECT_TRUE(id.isNull()) << c.what;
  }
  EXPECT_EQ(liveEntities(layoutBlock).size(), before);
  // The border is judged before the layer is made: a refused border leaves no empty layer behind.
  EXPECT_FALSE(lookOf(db, "QN-NOTPRINT-Sheet1").exists);
}

TEST_F(BufferOutline, RefusedAppendLeavesNoOutline) {
  const std::size_t before = liveEntities(layoutBlock).size();
  db->faultPlan().arm(AcDbFaultPlan::kAppendToBlock, layoutBlock);
  AcDbObjectId id;
  EXPECT_EQ(CreateBufferID(record, id), 0);
  // Makes sure the 0 came from the refused append and not from an earlier step.
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kAppendToBlock), 1);
  EXPECT_TRUE(id.isNull());
  // Cleared before the block is read again, so that the count is taken with no fault armed.
  db->faultPlan().clear();
  EXPECT_EQ(liveEntities(layoutBlock).size(), before);
  // The layer table refused: no outline either.
  db->faultPlan().arm(AcDbFaultPlan::kOpen, db->layerTableId());
  EXPECT_EQ(CreateBufferID(record, id), 0);
  db->faultPlan().clear();
  EXPECT_EQ(liveEntities(layoutBlock).size(), before);
}

}  // namespace
