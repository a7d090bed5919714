// The typed pointers end exactly the opens they hold: the database's accounting (nothing
// open, no violation, checked by the fixture at tear-down) proves each path.
#include <gtest/gtest.h>

#include "platform/db/circle.h"
#include "platform/db/database.h"
#include "platform/db/fault_plan.h"
#include "platform/db/object_pointer.h"
#include "platform/db/polyline.h"
#include "platform/db/symbol_table_pointer.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"

namespace {

// Starts each test with one closed circle of radius 5 in model space, and asks the database itself
// whether an object is open instead of trusting the pointer under test.
class ObjectPointer : public DbTest {
 protected:
  void SetUp() override {
    // The base set-up must run first, because adding the circle needs its database.
    DbTest::SetUp();
    circle = tzt::addCircle(tzt::modelSpace(db), AcGePoint3d(0, 0, 0), 5);
  }
  bool isOpen(AcDbObjectId id) const {
    for (const AcDbObjectId& open : db->openObjects())
      if (open == id) return true;
    return false;
  }
  AcDbObjectId circle;
};

TEST_F(ObjectPointer, HoldsARealOpenUntilItsScopeEnds) {
  {
    AcDbObjectPointer<AcDbCircle> c(circle, AcDb::kForRead);
    ASSERT_EQ(c.openStatus(), Acad::eOk);
    EXPECT_DOUBLE_EQ(c->radius(), 5);
    EXPECT_TRUE(isOpen(circle));
    AcDbEntityPointer second(circle, AcDb::kForRead);  // readers may share it
    EXPECT_EQ(second.openStatus(), Acad::eOk);
  }
  EXPECT_FALSE(isOpen(circle));
  // Opening for write needs the object to itself, so this also shows that both readers have ended.
  AcDbEntityPointer writer(circle, AcDb::kForWrite);
  EXPECT_EQ(writer.openStatus(), Acad::eOk);
}

TEST_F(ObjectPointer, RefusedOpensSayWhyAndHoldNothing) {
  const AcDbObjectId erased = tzt::addCircle(tzt::modelSpace(db), AcGePoint3d(0, 0, 0), 1);
  {
    AcDbEntityPointer e(erased, AcDb::kForWrite);
    ASSERT_EQ(e.openStatus(), Acad::eOk);
    // The erased circle is closed when this scope ends, so the cases below meet an object that is
    // erased but not open.
    e->erase();
  }
  // The plan refuses only this circle; the other cases use other ids and fail or succeed on their
  // own.
  db->faultPlan().arm(AcDbFaultPlan::kOpen, circle);
  const struct {
    const char* what;
    AcDbObjectId id;
    bool openErased;
    Acad::ErrorStatus status;
  } cases[] = {
      {"null id", AcDbObjectId::kNull, false, Acad::eNullObjectId},
      {"another class", tzt::modelSpace(db), false, Acad::eNotThatKindOfClass},
      {"erased", erased, false, Acad::eWasErased},
      {"erased, asked for", erased, true, Acad::eOk},
      {"refused by the fault plan", circle, false, Acad::eRefused},
  };
  for (const auto& c : cases) {
    // Each pass destroys its pointer, so an open that succeeded is ended before the next case.
    AcDbObjectPointer<AcDbCircle> p(c.id, AcDb::kForRead, c.openErased);
    EXPECT_EQ(p.openStatus(), c.status) << c.what;
    // A pointer holds an object exactly when its status is eOk; callers may rely on either.
    EXPECT_EQ(p.object() != nullptr, c.status == Acad::eOk) << c.what;
  }
  db->faultPlan().clear();
  EXPECT_TRUE(db->openObjects().empty());  // the block of the wrong class was closed again
  AcDbObjectPointer<AcDbCircle> none;
  // A pointer that was never opened reports the same status as one that was closed, and closing it
  // is refused without harm.
  EXPECT_EQ(none.openStatus(), Acad::eNullObjectPointer);
  EXPECT_EQ(none.close(), Acad::eNullObjectPointer);
}

TEST_F(ObjectPointer, CloseReleaseAcquireAndMoveEndEachOpenOnce) {
  AcDbObjectPointer<AcDbCircle> c(circle, AcDb::kForWrite);
  EXPECT_EQ(c.close(), Acad::eOk);
  EXPECT_EQ(c.close(), Acad::eNullObjectPointer);  // no second close reaches the object
  EXPECT_FALSE(isOpen(circle));

  ASSERT_EQ(c.open(circle, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(c.open(circle, AcDb::kForWrite), Acad::eOk);  // the read open ended first
  AcDbCircle* raw = nullptr;
  // Releasing hands the open to the raw pointer without closing it. From here the caller must
  // close the object or give it back.
  ASSERT_EQ(c.release(raw), Acad::eOk);
  EXPECT_EQ(c.openStatus(), Acad::eNullObjectPointer);
  EXPECT_TRUE(isOpen(circle));  // the caller holds it now
  ASSERT_EQ(c.acquire(raw), Acad::eOk);
  // acquire() clears the caller's pointer, so the open has one holder again and cannot be ended
  // twice.
  EXPECT_EQ(raw, nullptr);

  AcDbObjectPointer<AcDbCircle> moved(std::move(c));
  // The source of a move is left empty, so its destructor has nothing to close.
  EXPECT_EQ(c.object(), nullptr);
  EXPECT_EQ(moved.openStatus(), Acad::eOk);
  AcDbObjectPointer<AcDbCircle> other(tzt::addCircle(tzt::modelSpace(db), AcGePoint3d(), 2), AcDb::kForRead);
  other = std::move(moved);  // the other circle's open ends, this one's moves
  EXPECT_DOUBLE_EQ(other->radius(), 5);
  // Of the two circles only the first is still open, held once by "other", although four pointers
  // or variables had it in turn.
  EXPECT_EQ(db->openObjects().size(), 1u);
}

// At the end of its scope a pointer must tell a new object from a resident one. The first belongs
// to the pointer and is deleted; the second belongs to the database and may only be closed.
TEST_F(ObjectPointer, ANewObjectIsDeletedUnlessItJoinedTheDatabase) {
  {
    AcDbObjectPointer<AcDbPolyline> kept;
    ASSERT_EQ(kept.create(), Acad::eOk);  // never appended: deleted, not closed
    kept->addVertexAt(0, AcGePoint2d(0, 0));
  }
  AcDbObjectId appended;
  {
    AcDbObjectPointer<AcDbPolyline> pl;
    pl.create();
    // Declared after the polyline's pointer, so it is destroyed first: the block closes, then the
    // polyline.
    AcDbBlockTableRecordPointer ms(tzt::modelSpace(db), AcDb::kForWrite);
    ASSERT_EQ(ms->appendAcDbEntity(appended, pl.object()), Acad::eOk);  // now resident, open for write
  }
  EXPECT_FALSE(appended.isNull());
  // The id is valid and the object closed, so the pointer noticed that the append had changed the
  // owner.
  EXPECT_FALSE(isOpen(appended));
}

TEST_F(ObjectPointer, SymbolTablesAndTheirRecordsOpenFromTheDatabaseOrByName) {
  {
    AcDbBlockTablePointer blocks(db, AcDb::kForRead);
    ASSERT_EQ(blocks.openStatus(), Acad::eOk);
    EXPECT_TRUE(blocks->has(ACDB_MODEL_SPACE));
    AcDbLayerTablePointer layers(db, AcDb::kForRead);
    EXPECT_EQ(layers.openStatus(), Acad::eOk);
  }
  // With a name, the record is looked up in the database's own table; a name not found there gives
  // eKeyNotFound.
  AcDbBlockTableRecordPointer ms(ACDB_MODEL_SPACE, db, AcDb::kForRead);
  ASSERT_EQ(ms.openStatus(), Acad::eOk);
  EXPECT_EQ(ms->objectId(), tzt::modelSpace(db));
  AcDbLayerTableRecordPointer zero("0", db, AcDb::kForRead);
  EXPECT_EQ(zero.openStatus(), Acad::eOk);
  AcDbLayerTableRecordPointer missing("Missing", db, AcDb::kForRead);
  EXPECT_EQ(missing.openStatus(), Acad::eKeyNotFound);
  AcDbBlockTablePointer noDb(nullptr, AcDb::kForRead);
  EXPECT_EQ(noDb.openStatus(), Acad::eNoDatabase);
  // Arming the layer table's id shows that opening a table through the database still passes the
  // fault plan.
  db->faultPlan().arm(AcDbFaultPlan::kOpen, db->layerTableId());
  AcDbLayerTablePointer refused(db, AcDb::kForRead);
  EXPECT_EQ(refused.openStatus(), Acad::eRefused);
  db->faultPlan().clear();
}

}  // namespace
