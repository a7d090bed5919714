// The holder that closes an open object on every path, exactly once.
#include "records/auto_close_object.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/records/records_helpers.h"

namespace {

using AutoCloseObjectTest = DbTest;

// Asks the database rather than the holder, so the tests see whether the object was really closed.
bool isOpen(AcDbDatabase* db, AcDbObjectId id) {
  for (const AcDbObjectId& open : db->openObjects())
    if (open == id) return true;
  return false;
}

// The caller must close the result; here that duty passes to the holder.
AcDbObject* openForRead(AcDbObjectId id) {
  AcDbObject* obj = nullptr;
  EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
  return obj;
}

TEST_F(AutoCloseObjectTest, ClosesOnceWhateverTheCallerDoes) {
  const AcDbObjectId a = tzt::addLayer(db, "A");
  {
    AutoCloseObject hold(openForRead(a));
    EXPECT_TRUE(isOpen(db, a));
    hold.CloseObject();
    EXPECT_FALSE(isOpen(db, a));
    EXPECT_EQ(hold.Object(), nullptr);
    hold.CloseObject();  // nothing held: nothing closed again
  }
  { AutoCloseObject hold(openForRead(a)); }
  EXPECT_FALSE(isOpen(db, a));
  AutoCloseObject empty(nullptr);
  empty.CloseObject();
}

// Moved-from holders stay in scope and are destroyed too, so one that kept its pointer would close
// the object a second time.
TEST_F(AutoCloseObjectTest, MovingAndAssigningHandOverWithoutASecondClose) {
  const AcDbObjectId a = tzt::addLayer(db, "A");
  const AcDbObjectId b = tzt::addLayer(db, "B");
  {
    AutoCloseObject first(openForRead(a));
    AutoCloseObject second(std::move(first));
    EXPECT_EQ(first.Object(), nullptr);
    EXPECT_TRUE(isOpen(db, a));
    // The right side is evaluated first, so a and b are both open for a moment before the
    // assignment closes a.
    second = openForRead(b);  // the old object is closed, the new one held
    EXPECT_FALSE(isOpen(db, a));
    EXPECT_TRUE(isOpen(db, b));
    AutoCloseObject third;
    third = std::move(second);
    EXPECT_TRUE(isOpen(db, b));
    third = std::move(third);  // self-assignment keeps it
    EXPECT_TRUE(isOpen(db, b));
  }
  // Of the three holders leaving the scope only third still held b, and its destructor closed it.
  EXPECT_FALSE(isOpen(db, b));
}

}  // namespace
