/*
 * Checks how handles are read from text and printed, given to new objects and resolved back to
 * object ids. The database keeps a seed, the next handle to give: a plain add takes it, and an add
 * with a chosen handle moves it on if that handle is not below it. The tests add objects, read the
 * handles from their ids and expect getAcDbObjectId to lead back to the same id. They also cover
 * slots reserved before their object exists, the end of the handle range, large and sparse sets,
 * and moving the contents of one database into another.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/reserved_handles.h"
#include "platform/db/xrecord.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"

namespace {

class DbCoreHandles : public DbTest {};

TEST(DbHandle, TextRoundTrip) {
  // A text that is not a handle as a whole gives value 0, which prints as "0"; printing uses
  // capital digits and drops leading zeros.
  struct Case {
    const char* text;
    std::uint64_t value;
    const char* printed;
  };
  const Case cases[] = {
      {"1F", 0x1F, "1F"},
      {"1f", 0x1F, "1F"},
      {"0000ABC", 0xABC, "ABC"},
      {"FFFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFFull, "FFFFFFFFFFFFFFFF"},
      {"00000000000000001", 1, "1"},  // leading zeros do not overflow
      {"10000000000000000", 0, "0"},  // 17 significant digits: does not fit
      {"", 0, "0"},
      {"12G", 0, "0"},
      {"-1", 0, "0"},
      {" 1", 0, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    AcDbHandle h(c.text);
    EXPECT_EQ(h.value(), c.value);
    EXPECT_EQ(h.toString(), c.printed);
    char buf[32];
    h.getIntoAsciiBuffer(buf, sizeof buf);
    EXPECT_STREQ(buf, c.printed);
  }
  // The low 32 bits come first, so the value is 0x1234 shifted up by 32 bits plus 0x89ABCDEF.
  AcDbHandle h(0x89ABCDEFu, 0x1234u);
  EXPECT_EQ(h.value(), 0x123489ABCDEFull);
  EXPECT_EQ(h.low(), 0x89ABCDEFu);
  EXPECT_EQ(h.high(), 0x1234u);
  char small[4];
  // Four bytes hold three digits and the terminator, so 123489ABCDEF is cut to its leading digits.
  h.getIntoAsciiBuffer(small, sizeof small);  // truncated, still terminated
  EXPECT_STREQ(small, "123");
}

TEST_F(DbCoreHandles, NewObjectsTakeTheNextHandleAndResolveBack) {
  const std::uint64_t seed = db->handseed().value();
  ASSERT_GT(seed, 1u);  // the default drawing took the first ones
  AcDbObjectId a = tzt::addXrecord(db);
  AcDbObjectId b = tzt::addXrecord(db);
  EXPECT_EQ(a.handle().value(), seed);
  EXPECT_EQ(b.handle().value(), seed + 1);
  EXPECT_EQ(db->handseed().value(), seed + 2);
  EXPECT_TRUE(a < b);
  EXPECT_EQ(a.database(), db);

  AcDbObjectId found;
  ASSERT_EQ(db->getAcDbObjectId(found, false, b.handle()), Acad::eOk);
  EXPECT_EQ(found, b);
  // Every slot, default drawing included, resolves from its handle to itself.
  for (std::size_t i = 0; i < db->slotCount(); ++i) {
    AcDbObjectId id = db->slotAt(i);
    AcDbObjectId back;
    ASSERT_EQ(db->getAcDbObjectId(back, false, id.handle()), Acad::eOk);
    EXPECT_EQ(back, id);
  }
  // An index one past the last slot gives a null id.
  EXPECT_TRUE(db->slotAt(db->slotCount()).isNull());
}

TEST_F(DbCoreHandles, UnknownHandleLeavesIdAsItWas) {
  AcDbObjectId a = tzt::addXrecord(db);
  // The id starts out valid, so a failed lookup that wrote to it would show.
  AcDbObjectId id = a;
  EXPECT_EQ(db->getAcDbObjectId(id, false, AcDbHandle(0xFFFFFF)), Acad::eUnknownHandle);
  EXPECT_EQ(id, a);
  EXPECT_EQ(db->getAcDbObjectId(id, false, AcDbHandle()), Acad::eNullHandle);
  EXPECT_EQ(id, a);
}

TEST_F(DbCoreHandles, ForwardReferenceSlotIsFilledByTheObjectWithThatHandle) {
  const AcDbHandle h(0x5000);
  const std::size_t slots = db->slotCount();
  AcDbObjectId forward;
  // With true, an unknown handle gets a slot without an object: the id is not null, yet it is not
  // valid and cannot be opened.
  ASSERT_EQ(db->getAcDbObjectId(forward, true, h), Acad::eOk);
  EXPECT_FALSE(forward.isNull());
  EXPECT_FALSE(forward.isValid());  // no object yet
  EXPECT_EQ(db->slotCount(), slots + 1);
  AcDbObject* obj = nullptr;
  EXPECT_NE(acdbOpenAcDbObject(obj, forward, AcDb::kForRead), Acad::eOk);
  // Asking again does not make a second slot; without createIfNotFound it is unknown.
  AcDbObjectId again;
  ASSERT_EQ(db->getAcDbObjectId(again, true, h), Acad::eOk);
  EXPECT_EQ(again, forward);
  EXPECT_EQ(db->getAcDbObjectId(again, false, h), Acad::eUnknownHandle);
  // The seed has moved past the reserved handle, so a plain add cannot take 0x5000 before its own
  // object arrives.
  EXPECT_GT(db->handseed().value(), h.value());

  AcDbXrecord* rec = new AcDbXrecord;
  AcDbObjectId id;
  // The object goes into the waiting slot, so the id handed out earlier becomes valid and the slot
  // count does not grow a second time.
  ASSERT_EQ(db->addAcDbObjectWithHandle(id, rec, h), Acad::eOk);
  rec->close();
  EXPECT_EQ(id, forward);
  EXPECT_TRUE(forward.isValid());
  EXPECT_EQ(db->slotCount(), slots + 1);
  ASSERT_EQ(db->getAcDbObjectId(again, false, h), Acad::eOk);
  EXPECT_EQ(again, forward);
}

TEST_F(DbCoreHandles, GivenHandlesAreKeptAndMoveTheSeed) {
  AcDbXrecord* rec = new AcDbXrecord;
  AcDbObjectId id;
  ASSERT_EQ(db->addAcDbObjectWithHandle(id, rec, AcDbHandle(0x7FFF)), Acad::eOk);
  rec->close();
  EXPECT_EQ(id.handle().value(), 0x7FFFu);
  // The seed becomes one more than the given handle, 0x7FFF + 1 = 0x8000, and the next plain add
  // takes exactly that.
  EXPECT_EQ(db->handseed().value(), 0x8000u);
  EXPECT_EQ(tzt::addXrecord(db).handle().value(), 0x8000u);

  AcDbXrecord* clash = new AcDbXrecord;
  AcDbObjectId other;
  // A refused object does not become resident and stays with the caller, which is why it can be
  // tried again and must be deleted here.
  EXPECT_EQ(db->addAcDbObjectWithHandle(other, clash, AcDbHandle(0x7FFF)), Acad::eHandleInUse);
  EXPECT_FALSE(clash->isDatabaseResident());
  EXPECT_EQ(db->addAcDbObjectWithHandle(other, clash, AcDbHandle()), Acad::eNullHandle);
  delete clash;
  // A handle below the seed that nobody uses is fine.
  AcDbXrecord* low = new AcDbXrecord;
  ASSERT_EQ(db->addAcDbObjectWithHandle(other, low, AcDbHandle(0x6000)), Acad::eOk);
  low->close();
  // The plain add took 0x8000 and left the seed at 0x8001; adding 0x6000 lies below that and does
  // not move it back.
  EXPECT_EQ(db->handseed().value(), 0x8001u);
}

TEST_F(DbCoreHandles, HandseedNeverGoesBelowAHandleInUse) {
  AcDbObjectId last = tzt::addXrecord(db);
  // The seed must be above every handle in use: the last handle itself is refused, one more than
  // it is accepted.
  EXPECT_EQ(db->setHandseed(last.handle()), Acad::eInvalidInput);
  EXPECT_EQ(db->setHandseed(AcDbHandle(1)), Acad::eInvalidInput);
  EXPECT_EQ(db->setHandseed(AcDbHandle(last.handle().value() + 1)), Acad::eOk);
  ASSERT_EQ(db->setHandseed(AcDbHandle(0x10000)), Acad::eOk);
  EXPECT_EQ(tzt::addXrecord(db).handle().value(), 0x10000u);
}

// The last handle taken leaves none to give: appending is refused rather than wrapping
// around to handles in use, and the parts that would take one (a polyline's SEQEND) stay
// without.
TEST_F(DbCoreHandles, TheLastHandleTakenLeavesNoneToGive) {
  AcDbXrecord* top = new AcDbXrecord;
  AcDbObjectId topId;
  // The given handle is one below the largest 64-bit value, so exactly one more can be given after
  // it.
  ASSERT_EQ(db->addAcDbObjectWithHandle(topId, top, AcDbHandle(0xFFFFFFFFFFFFFFFEull)), Acad::eOk);
  top->close();
  const AcDbObjectId last = tzt::addXrecord(db);
  ASSERT_FALSE(last.isNull());
  EXPECT_EQ(last.handle().value(), 0xFFFFFFFFFFFFFFFFull);
  AcDbXrecord* more = new AcDbXrecord;
  AcDbObjectId id;
  EXPECT_EQ(db->addAcDbObject(id, more), Acad::eOutOfRange);
  EXPECT_FALSE(more->isDatabaseResident());
  delete more;
  // Reserving a handle for a part meets the same limit and reports it with a null id.
  EXPECT_TRUE(tzReserveHandle(db).isNull());
  AcDbObjectId first;
  EXPECT_EQ(db->getAcDbObjectId(first, false, AcDbHandle(1)), Acad::eOk);  // not taken over
}

TEST_F(DbCoreHandles, AddRefusesNullAndResidentObjects) {
  AcDbObjectId id;
  EXPECT_EQ(db->addAcDbObject(id, nullptr), Acad::eNullObjectPointer);
  AcDbObjectId a = tzt::addXrecord(db);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, a, AcDb::kForRead), Acad::eOk);
  AcDbObjectId b;
  // A resident object is refused even though it was opened properly, and the output id stays null.
  EXPECT_EQ(db->addAcDbObject(b, obj), Acad::eAlreadyInDb);
  EXPECT_TRUE(b.isNull());
  obj->close();
}

TEST_F(DbCoreHandles, OpenByIdFindsTheRightObjectInALargeDatabase) {
  const int count = 200000;
  std::vector<AcDbObjectId> ids;
  ids.reserve(count);
  // Each record carries its index as merge style, so the loop below can tell which object an id
  // really reached.
  for (int i = 0; i < count; ++i) ids.push_back(tzt::addXrecord(db, i));
  // Opened out of order: each id reaches its own object, and the accounting stays exact.
  for (int k = 0; k < count; ++k) {
    // 7919 shares no factor with 200000, so the products modulo count visit every index exactly
    // once, in a scattered order: k = 1 gives 7919, k = 26 gives 5894.
    const int i = static_cast<int>((static_cast<long long>(k) * 7919) % count);
    AcDbXrecord* rec = nullptr;
    ASSERT_EQ(acdbOpenObject(rec, ids[i], k % 2 ? AcDb::kForRead : AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(rec->mergeStyle(), i);
    ASSERT_EQ(rec->objectId(), ids[i]);
    // Each record is closed before the next is opened, so only one is open at a time.
    ASSERT_EQ(rec->close(), Acad::eOk);
  }
  AcDbObjectId back;
  ASSERT_EQ(db->getAcDbObjectId(back, false, ids[count / 2].handle()), Acad::eOk);
  EXPECT_EQ(back, ids[count / 2]);
}

TEST_F(DbCoreHandles, HandlesFarApartAllResolve) {
  // A long run after a handle far beyond the count starts out away from the dense part
  // of the index and later joins it; then handles further out still.
  std::vector<AcDbObjectId> ids;
  auto addWith = [&](std::uint64_t h) {
    AcDbXrecord* rec = new AcDbXrecord;
    AcDbObjectId id;
    ASSERT_EQ(db->addAcDbObjectWithHandle(id, rec, AcDbHandle(h)), Acad::eOk);
    rec->close();
    ids.push_back(id);
  };
  // The run of plain adds starts right after this handle and ends at 0x9000 + 40000, which is
  // 0x12C40.
  addWith(0x9000);
  for (int i = 0; i < 40000; ++i) ids.push_back(tzt::addXrecord(db));
  EXPECT_EQ(ids.back().handle().value(), 0x9000u + 40000);
  addWith(0xFFFFFFFFFFFFull);
  // This handle lies below the seed left by the previous one, so the next plain add still gets
  // 0x1000000000000, one above 0xFFFFFFFFFFFF.
  addWith(0x10000000);
  ids.push_back(tzt::addXrecord(db));
  EXPECT_EQ(ids.back().handle().value(), 0x1000000000000ull);
  for (const AcDbObjectId& id : ids) {
    AcDbObjectId back;
    ASSERT_EQ(db->getAcDbObjectId(back, false, id.handle()), Acad::eOk) << id.handle().toString();
    ASSERT_EQ(back, id);
  }
  AcDbObjectId none;
  // Both handles lie directly below one that is in use, so a lookup that settled for a neighbour
  // would be caught.
  EXPECT_EQ(db->getAcDbObjectId(none, false, AcDbHandle(0x8FFF)), Acad::eUnknownHandle);
  EXPECT_EQ(db->getAcDbObjectId(none, false, AcDbHandle(0xFFFFFFFFFFFEull)), Acad::eUnknownHandle);
  EXPECT_TRUE(none.isNull());
}

TEST_F(DbCoreHandles, TakenContentsKeepTheirIdsAndHandles) {
  // Made with false, the database starts without any slots and with seed 1, so the handles below
  // are the only ones in it.
  AcDbDatabase* side = new AcDbDatabase(false);
  EXPECT_EQ(side->slotCount(), 0u);
  EXPECT_EQ(side->handseed().value(), 1u);
  AcDbXrecord* rec = new AcDbXrecord;
  rec->setMergeStyle(7);
  AcDbObjectId id;
  ASSERT_EQ(side->addAcDbObjectWithHandle(id, rec, AcDbHandle(0x42)), Acad::eOk);
  rec->close();

  AcDbDatabase* target = new AcDbDatabase(false);
  ASSERT_EQ(target->takeContentsFrom(*side), Acad::eOk);
  // The id was obtained from side, and it now reports target: ids held by callers stay good across
  // the move.
  EXPECT_EQ(id.database(), target);
  EXPECT_EQ(side->slotCount(), 0u);
  AcDbObjectId back;
  ASSERT_EQ(target->getAcDbObjectId(back, false, AcDbHandle(0x42)), Acad::eOk);
  EXPECT_EQ(back, id);
  EXPECT_EQ(side->getAcDbObjectId(back, false, AcDbHandle(0x42)), Acad::eUnknownHandle);
  // The seed comes along too, one above 0x42, so target cannot give that handle out again.
  EXPECT_EQ(target->handseed().value(), 0x43u);
  AcDbXrecord* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(opened->mergeStyle(), 7);
  // While something is open the contents may not move.
  EXPECT_EQ(side->takeContentsFrom(*target), Acad::eWasOpenForWrite);
  // The open object is in target, and it blocks the move both when target is the source and when
  // it is the receiver.
  EXPECT_EQ(target->takeContentsFrom(*side), Acad::eWasOpenForWrite);
  opened->close();
  delete side;
  expectClean(target);
  delete target;
}

TEST_F(DbCoreHandles, DestroyingTheWorkingDatabaseClearsIt) {
  AcDbDatabase* other = new AcDbDatabase(false);
  acdbHostApplicationServices()->setWorkingDatabase(other);
  delete other;
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
  // Deleting the working database leaves none set, so the fixture's own database is put back.
  acdbHostApplicationServices()->setWorkingDatabase(db);
}

}  // namespace
