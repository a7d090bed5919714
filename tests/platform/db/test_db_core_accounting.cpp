/*
 * Checks the bookkeeping a drawing database does for its objects: which are open, in which mode,
 * and which misuses get recorded as violations. The tests take Xrecords through opens, closes,
 * mode changes and erasing, then compare the returned status with openObjects() and violations().
 * Violations stay until they are cleared, so a test that provokes several reads and clears each
 * one before the next. Resident objects belong to the database and are closed, while an object
 * that was never added is deleted by its creator.
 */
#include <gtest/gtest.h>
#include <string>
#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/xrecord.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"

namespace {

class DbCoreAccounting : public DbTest {
 protected:
  // True when exactly one violation was recorded and it mentions every part; clears them.
  ::testing::AssertionResult oneViolation(std::initializer_list<std::string> parts) {
    // The list is copied before it is cleared, so the text can still be examined and a failed
    // check leaves nothing behind for the next one.
    const std::vector<std::string> v = db->violations();
    db->clearViolations();
    if (v.size() != 1) return ::testing::AssertionFailure() << v.size() << " violations recorded";
    for (const std::string& p : parts)
      if (v[0].find(p) == std::string::npos)
        return ::testing::AssertionFailure() << "\"" << v[0] << "\" does not mention \"" << p << "\"";
    return ::testing::AssertionSuccess();
  }
};

TEST_F(DbCoreAccounting, SecondCloseIsRecordedWithHandleAndClass) {
  AcDbObjectId id = tzt::addXrecord(db);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(obj->close(), Acad::eOk);
  EXPECT_TRUE(db->violations().empty());
  // The pointer can still be called after the first close because the database keeps the object
  // alive; closing only ends the access.
  EXPECT_NE(obj->close(), Acad::eOk);
  EXPECT_TRUE(oneViolation({id.handle().toString(), "AcDbXrecord", "close"}));
  EXPECT_TRUE(db->openObjects().empty());  // the bad close did not push the count negative
}

TEST_F(DbCoreAccounting, ObjectLeftOpenIsListedUntilClosed) {
  AcDbObjectId a = tzt::addXrecord(db);
  AcDbObjectId b = tzt::addXrecord(db);
  AcDbObject* ra = nullptr;
  AcDbObject* ra2 = nullptr;
  AcDbObject* wb = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(ra, a, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(acdbOpenAcDbObject(ra2, a, AcDb::kForRead), Acad::eOk);  // many readers
  ASSERT_EQ(acdbOpenAcDbObject(wb, b, AcDb::kForWrite), Acad::eOk);
  // The first record has two readers but is listed once: the list names objects, not opens.
  EXPECT_EQ(db->openObjects(), (std::vector<AcDbObjectId>{a, b}));
  EXPECT_NE(describeDirt(db).find(b.handle().toString()), std::string::npos);
  ra->close();
  EXPECT_EQ(db->openObjects(), (std::vector<AcDbObjectId>{a, b}));  // one reader remains
  ra2->close();
  wb->close();
  EXPECT_TRUE(db->openObjects().empty());
}

// One row: the first open succeeds, the second is refused with the expected status, and the words
// must appear in the recorded violation.
struct ConflictCase {
  AcDb::OpenMode first, second;
  Acad::ErrorStatus expected;
  const char* words;
};

// The status names the mode already held, not the one asked for. Two readers are missing from the
// table because they don't conflict.
TEST_F(DbCoreAccounting, ConflictingOpensAreRefusedAndRecorded) {
  const ConflictCase cases[] = {
      {AcDb::kForRead, AcDb::kForWrite, Acad::eWasOpenForRead, "open for read"},
      {AcDb::kForWrite, AcDb::kForWrite, Acad::eWasOpenForWrite, "open for write"},
      {AcDb::kForWrite, AcDb::kForRead, Acad::eWasOpenForWrite, "open for write"},
  };
  for (const ConflictCase& c : cases) {
    SCOPED_TRACE(std::string("first ") + (c.first == AcDb::kForWrite ? "write" : "read"));
    AcDbObjectId id = tzt::addXrecord(db);
    AcDbObject* first = nullptr;
    // The pointer starts as a non-null dummy that is never followed, so finding null afterwards
    // proves that the refused open wrote it.
    AcDbObject* second = reinterpret_cast<AcDbObject*>(0x1);
    ASSERT_EQ(acdbOpenAcDbObject(first, id, c.first), Acad::eOk);
    EXPECT_EQ(acdbOpenAcDbObject(second, id, c.second), c.expected);
    EXPECT_EQ(second, nullptr);
    EXPECT_TRUE(oneViolation({id.handle().toString(), "AcDbXrecord", c.words}));
    // The refused open left the state as the first open made it.
    EXPECT_EQ(first->isWriteEnabled(), c.first == AcDb::kForWrite);
    EXPECT_EQ(first->close(), Acad::eOk);
    EXPECT_TRUE(db->openObjects().empty());
  }
}

TEST_F(DbCoreAccounting, UseAfterCloseAndWriteWhileReadAreRecorded) {
  AcDbObjectId id = tzt::addXrecord(db);
  AcDbXrecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(rec->itemCount(), 0);
  EXPECT_TRUE(db->violations().empty());
  // The setter's result is not looked at; the misuse shows up in the recorded violation.
  rec->setMergeStyle(2);  // a write through a read open
  EXPECT_TRUE(oneViolation({id.handle().toString(), "open only for read"}));
  rec->close();
  (void)rec->itemCount();  // a read after close
  EXPECT_TRUE(oneViolation({id.handle().toString(), "use after close"}));
  // A write after the close is worded differently from a read after it: "not open" instead of "use
  // after close".
  rec->setMergeStyle(3);
  EXPECT_TRUE(oneViolation({id.handle().toString(), "not open"}));
}

// An object outside any database has no open state, so reads and writes are free and there is no
// open for close to end.
TEST_F(DbCoreAccounting, NonResidentObjectIsFreeButMustNotBeClosed) {
  AcDbXrecord* rec = new AcDbXrecord;
  EXPECT_TRUE(rec->isReadEnabled());
  EXPECT_TRUE(rec->isWriteEnabled());
  rec->setMergeStyle(2);
  EXPECT_EQ(rec->mergeStyle(), 2);
  EXPECT_TRUE(db->violations().empty());
  EXPECT_EQ(rec->close(), Acad::eNotInDatabase);  // recorded on the working database
  EXPECT_TRUE(oneViolation({"AcDbXrecord", "close"}));
  delete rec;
}

TEST_F(DbCoreAccounting, DeletingAResidentObjectIsRecordedAndItsSlotLetGo) {
  AcDbObjectId id = tzt::addXrecord(db);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
  delete obj;  // the database owns it: a fault, but not a double delete later
  EXPECT_TRUE(oneViolation({id.handle().toString(), "delete"}));
  EXPECT_FALSE(id.isValid());
  EXPECT_TRUE(db->openObjects().empty());
  // The slot is gone, so the handle is unknown, unlike an erased object, which reports eWasErased.
  // The old pointer is dangling here and is only passed to be overwritten.
  EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eUnknownHandle);
}

TEST_F(DbCoreAccounting, UpgradeAndDowngrade) {
  AcDbObjectId id = tzt::addXrecord(db);
  AcDbObject* a = nullptr;
  AcDbObject* b = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(a, id, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(acdbOpenAcDbObject(b, id, AcDb::kForRead), Acad::eOk);
  // A writer must be alone, so the upgrade fails while the second reader is there, and the first
  // keeps its read open.
  EXPECT_EQ(a->upgradeOpen(), Acad::eHadMultipleReaders);
  EXPECT_FALSE(a->isWriteEnabled());
  b->close();
  EXPECT_EQ(a->upgradeOpen(), Acad::eOk);
  EXPECT_TRUE(a->isWriteEnabled());
  EXPECT_EQ(acdbOpenAcDbObject(b, id, AcDb::kForRead), Acad::eWasOpenForWrite);  // now a writer
  // The refused open just above left a violation. Clearing it lets the last check of the test
  // cover only what follows.
  db->clearViolations();
  EXPECT_EQ(a->downgradeOpen(), Acad::eOk);
  EXPECT_FALSE(a->isWriteEnabled());
  EXPECT_TRUE(a->isReadEnabled());
  // Downgrading a reader is answered with a status alone; the final check finds no violation for
  // it.
  EXPECT_EQ(a->downgradeOpen(), Acad::eWasNotOpenForWrite);
  EXPECT_EQ(acdbOpenAcDbObject(b, id, AcDb::kForRead), Acad::eOk);  // readers may join again
  b->close();
  a->close();
  EXPECT_TRUE(db->violations().empty());
}

TEST_F(DbCoreAccounting, EraseNeedsWriteAndHidesTheObjectFromOpens) {
  AcDbObjectId id = tzt::addXrecord(db);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(obj->erase(), Acad::eNotOpenForWrite);
  // The refused erase is recorded too, and the object stays unerased.
  EXPECT_TRUE(oneViolation({id.handle().toString()}));
  EXPECT_FALSE(id.isErased());
  obj->close();

  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(obj->erase(), Acad::eOk);
  EXPECT_TRUE(obj->isErased());
  obj->close();
  EXPECT_TRUE(id.isErased());
  EXPECT_TRUE(id.isValid());  // erased objects stay until the database goes
  EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eWasErased);
  EXPECT_EQ(obj, nullptr);
  // The last argument lets erased objects be opened, which is the way to bring one back with
  // erase(false).
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite, true), Acad::eOk);
  EXPECT_EQ(obj->erase(false), Acad::eOk);
  obj->close();
  EXPECT_FALSE(id.isErased());
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
  obj->close();
}

TEST_F(DbCoreAccounting, TypedOpenOfAnotherClassIsNotLeftOpen) {
  AcDbObjectId id = tzt::addXrecord(db);
  AcDbDictionary* dict = nullptr;
  EXPECT_EQ(acdbOpenObject(dict, id, AcDb::kForWrite), Acad::eNotThatKindOfClass);
  EXPECT_EQ(dict, nullptr);
  // The class is found not to match, yet no open may remain: the caller got a null pointer and
  // would have nothing to close.
  EXPECT_TRUE(db->openObjects().empty());
  AcDbObject* obj = nullptr;
  EXPECT_EQ(acdbOpenAcDbObject(obj, AcDbObjectId::kNull, AcDb::kForRead), Acad::eNullObjectId);
}

}  // namespace
