/*
 * Checks how a drawing's dictionary keeps objects under text keys: adding, replacing, finding,
 * renaming, removing and iterating. SetUp hangs an empty dictionary into the named objects
 * dictionary, and the tests reach it through its id. Records are told apart by their merge style,
 * which serves as a plain marker. The helpers open and close the dictionary themselves, so a test
 * must have closed it before calling put, and must not hold it for write when calling keys.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/fault_plan.h"
#include "platform/db/xrecord.h"
#include "tests/fixtures/db_fixture.h"

namespace {

class DbCoreDictionary : public DbTest {
 protected:
  void SetUp() override {
    // The base class goes first because the lines below already use db.
    DbTest::SetUp();
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    AcDbDictionary* d = new AcDbDictionary;
    // On success the new dictionary belongs to the database, its id is in dictId, and it is still
    // open, so it needs its own close.
    ASSERT_EQ(nod->setAt("TZ_TEST", d, dictId), Acad::eOk);
    d->close();
    nod->close();
  }

  // The caller has to close the result; an open left behind would block the next one for write.
  AcDbDictionary* openDict(AcDb::OpenMode mode) {
    AcDbDictionary* d = nullptr;
    EXPECT_EQ(acdbOpenObject(d, dictId, mode), Acad::eOk);
    return d;
  }

  // Sets a new Xrecord with that merge style under key; closes it.
  AcDbObjectId put(const char* key, int tag) {
    AcDbDictionary* d = openDict(AcDb::kForWrite);
    AcDbXrecord* rec = new AcDbXrecord;
    rec->setMergeStyle(tag);
    AcDbObjectId id;
    EXPECT_EQ(d->setAt(key, rec, id), Acad::eOk);
    // The id tells who owns the record now. If it is set, the database does and the record is only
    // closed; if it is null, the record was refused and must be deleted here.
    if (!id.isNull()) rec->close();
    else delete rec;
    d->close();
    return id;
  }

  std::vector<std::string> keys(AcRx::DictIterType type) {
    std::vector<std::string> out;
    AcDbDictionary* d = openDict(AcDb::kForRead);
    AcDbDictionaryIterator* it = d->newIterator(type);
    for (; !it->done(); it->next()) out.push_back(it->name());
    // The iterator belongs to the caller, so it is deleted by hand.
    delete it;
    d->close();
    return out;
  }

  // The id stays usable between opens, whereas a pointer may be used only while the dictionary is
  // open.
  AcDbObjectId dictId;
};

TEST_F(DbCoreDictionary, SetAtOnAnExistingKeyErasesTheReplacedObjectInPlace) {
  AcDbObjectId a = put("A", 1);
  AcDbObjectId b = put("B", 2);
  AcDbObjectId c = put("C", 3);
  AcDbObjectId b2 = put("b", 20);  // keys ignore Latin case
  ASSERT_FALSE(b2.isNull());
  EXPECT_NE(b2, b);
  EXPECT_TRUE(b.isErased());
  EXPECT_FALSE(a.isErased());
  EXPECT_FALSE(c.isErased());
  AcDbObject* replacement = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(replacement, b2, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(replacement->ownerId(), dictId);
  replacement->close();

  AcDbDictionary* d = openDict(AcDb::kForRead);
  // The replaced record is erased and the new one has its entry, so the count stays at three.
  EXPECT_EQ(d->numEntries(), 3u);
  AcDbObjectId got;
  ASSERT_EQ(d->getAt("B", got), Acad::eOk);
  EXPECT_EQ(got, b2);
  CString name;
  ASSERT_EQ(d->nameAt(b2, name), Acad::eOk);
  // The entry takes over the spelling of the new key, though both spellings find it.
  EXPECT_STREQ(name, "b");
  EXPECT_FALSE(d->has(b));
  EXPECT_TRUE(d->has(b2));
  d->close();
  // Same position: the replacement is still second.
  EXPECT_EQ(keys(AcRx::kDictCollated), (std::vector<std::string>{"A", "b", "C"}));
  AcDbXrecord* rec = nullptr;
  d = openDict(AcDb::kForRead);
  // This form of getAt also opens the object, so the record has a close of its own besides the
  // dictionary's.
  ASSERT_EQ(d->getAt("B", rec, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(rec->mergeStyle(), 20);
  rec->close();
  d->close();
}

// Replacing erases the old object, which needs it for write, so a single reader is enough to
// refuse the call. The old entry must then stay as it was.
TEST_F(DbCoreDictionary, ReplacingAnObjectSomeoneHoldsOpenIsRefused) {
  AcDbObjectId a = put("A", 1);
  AcDbObject* held = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(held, a, AcDb::kForRead), Acad::eOk);
  AcDbDictionary* d = openDict(AcDb::kForWrite);
  AcDbXrecord* rec = new AcDbXrecord;
  AcDbObjectId id;
  EXPECT_EQ(d->setAt("A", rec, id), Acad::eWasOpenForRead);
  EXPECT_FALSE(rec->isDatabaseResident());
  // The refused record never entered the database and is still the test's to delete.
  delete rec;
  d->close();
  held->close();
  EXPECT_FALSE(a.isErased());
  EXPECT_EQ(keys(AcRx::kDictCollated), (std::vector<std::string>{"A"}));
}

TEST_F(DbCoreDictionary, SortedIterationFoldsLatinCaseCollatedKeepsInsertionOrder) {
  // The mix of cases shows the folding: by raw bytes A, C and Z would all come before _x, and a2
  // and b after it.
  const char* inserted[] = {"b", "背景", "A", "_x", "C", "a2", "Z"};
  for (int i = 0; i < 7; ++i) put(inserted[i], i);
  EXPECT_EQ(keys(AcRx::kDictCollated), (std::vector<std::string>(inserted, inserted + 7)));
  // Byte order after folding to lower case: '_' (0x5F) before the letters, and the
  // double-byte key after every ASCII key.
  EXPECT_EQ(keys(AcRx::kDictSorted), (std::vector<std::string>{"_x", "A", "a2", "b", "C", "Z", "背景"}));
}

TEST_F(DbCoreDictionary, ErasedEntriesAreNotFoundNorIterated) {
  AcDbObjectId a = put("A", 1);
  put("B", 2);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, a, AcDb::kForWrite), Acad::eOk);
  obj->erase();
  obj->close();
  AcDbDictionary* d = openDict(AcDb::kForRead);
  AcDbObjectId got;
  EXPECT_EQ(d->getAt("A", got), Acad::eKeyNotFound);
  EXPECT_FALSE(d->has("a"));
  EXPECT_EQ(d->numEntries(), 1u);
  // numEntries counts live entries only, while entries() returns the erased one as well, hence 1
  // against 2.
  EXPECT_EQ(d->entries().size(), 2u);  // the writer still sees the erased one
  d->close();
  EXPECT_EQ(keys(AcRx::kDictCollated), (std::vector<std::string>{"B"}));
  // A new object for the key takes the erased entry's place.
  AcDbObjectId a2 = put("A", 3);
  d = openDict(AcDb::kForRead);
  ASSERT_EQ(d->getAt("a", got), Acad::eOk);
  EXPECT_EQ(got, a2);
  // Still two entries and not three: the new record reuses the erased one's place instead of being
  // added behind it.
  EXPECT_EQ(d->entries().size(), 2u);
  d->close();
}

TEST_F(DbCoreDictionary, RefusedSetAtChangesNothing) {
  put("A", 1);
  AcDbObjectId resident = put("B", 2);
  struct Case {
    const char* what;
    const char* key;
    bool useResident;
    Acad::ErrorStatus expected;
  };
  const Case cases[] = {
      {"empty key", "", false, Acad::eInvalidInput},
      {"null key", nullptr, false, Acad::eInvalidInput},
      {"object already resident", "C", true, Acad::eAlreadyInDb},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbDictionary* d = openDict(AcDb::kForWrite);
    AcDbObject* obj = nullptr;
    if (c.useResident) {
      ASSERT_EQ(acdbOpenAcDbObject(obj, resident, AcDb::kForRead), Acad::eOk);
    }
    // Exactly one of obj and fresh is set: the resident case passes an object already in the
    // database, the others a new record.
    AcDbXrecord* fresh = c.useResident ? nullptr : new AcDbXrecord;
    AcDbObjectId id;
    EXPECT_EQ(d->setAt(c.key, c.useResident ? obj : fresh, id), c.expected);
    EXPECT_TRUE(id.isNull());
    if (obj) obj->close();
    // Refused records stay with the test. In the resident case fresh is null, and deleting null
    // does nothing.
    delete fresh;
    EXPECT_EQ(d->numEntries(), 2u);
    d->close();
  }
  // Without a write open.
  AcDbDictionary* d = openDict(AcDb::kForRead);
  AcDbXrecord* fresh = new AcDbXrecord;
  AcDbObjectId id;
  EXPECT_EQ(d->setAt("C", fresh, id), Acad::eNotOpenForWrite);
  // Nothing was cleared before this, so a count of one also shows that the refusals in the table
  // above recorded no violation.
  EXPECT_EQ(db->violations().size(), 1u);
  db->clearViolations();
  delete fresh;
  d->close();
  EXPECT_EQ(keys(AcRx::kDictCollated), (std::vector<std::string>{"A", "B"}));
}

TEST_F(DbCoreDictionary, FaultPlanRefusesAddingToThatDictionaryOnly) {
  // The last argument limits the fault to one call, so the retry below goes through.
  db->faultPlan().arm(AcDbFaultPlan::kAddToDictionary, dictId, Acad::eRefused, 1);
  AcDbDictionary* d = openDict(AcDb::kForWrite);
  AcDbXrecord* rec = new AcDbXrecord;
  AcDbObjectId id;
  EXPECT_EQ(d->setAt("A", rec, id), Acad::eRefused);
  EXPECT_FALSE(rec->isDatabaseResident());
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kAddToDictionary), 1);
  // The same record is offered again, which works because the refusal left it outside the
  // database.
  EXPECT_EQ(d->setAt("A", rec, id), Acad::eOk);  // armed for one call only
  rec->close();
  d->close();
  EXPECT_EQ(keys(AcRx::kDictCollated), (std::vector<std::string>{"A"}));
}

// Removing only breaks the link between key and object. Unlike erasing, it leaves an object that
// can still be opened by its id but has no owner.
TEST_F(DbCoreDictionary, RemoveLeavesTheObjectOwnerlessAndAlive) {
  AcDbObjectId a = put("A", 1);
  put("B", 2);
  AcDbDictionary* d = openDict(AcDb::kForWrite);
  AcDbObjectId removed;
  ASSERT_EQ(d->remove("a", removed), Acad::eOk);
  EXPECT_EQ(removed, a);
  EXPECT_EQ(d->remove("A"), Acad::eKeyNotFound);
  d->close();
  EXPECT_FALSE(a.isErased());
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, a, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(obj->ownerId().isNull());
  obj->close();
  EXPECT_EQ(keys(AcRx::kDictCollated), (std::vector<std::string>{"B"}));
}

TEST_F(DbCoreDictionary, SetNameRefusesAKeyInUse) {
  put("A", 1);
  AcDbObjectId b = put("B", 2);
  AcDbDictionary* d = openDict(AcDb::kForWrite);
  // The check for a key in use ignores case, so "a" collides with "A".
  EXPECT_EQ(d->setName("B", "a"), Acad::eDuplicateKey);
  EXPECT_EQ(d->setName("X", "Y"), Acad::eKeyNotFound);
  EXPECT_EQ(d->setName("B", "b"), Acad::eOk);  // its own key in another case
  EXPECT_EQ(d->setName("b", "Q"), Acad::eOk);
  AcDbObjectId got;
  EXPECT_EQ(d->getAt("q", got), Acad::eOk);
  EXPECT_EQ(got, b);
  d->close();
}

TEST_F(DbCoreDictionary, CloneCopiesFlagsNotEntries) {
  put("A", 1);
  AcDbDictionary* d = openDict(AcDb::kForWrite);
  d->setTreatElementsAsHard(true);
  d->setMergeStyle(5);
  // The clone is not added to a database, so it belongs to the test and outlives the close of its
  // source.
  AcDbObject* copy = d->clone();
  d->close();
  AcDbDictionary* c = AcDbDictionary::cast(copy);
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->isDatabaseResident());
  EXPECT_TRUE(c->isTreatElementsAsHard());
  EXPECT_EQ(c->mergeStyle(), 5);
  EXPECT_EQ(c->numEntries(), 0u);
  // The raw list is checked as well, since numEntries alone would not show erased entries.
  EXPECT_TRUE(c->entries().empty());
  // Both copy and c point to the same object, so it is deleted once.
  delete copy;
}

TEST_F(DbCoreDictionary, IteratorOpensEntriesAndSurvivesErasingWhileIterating) {
  AcDbObjectId a = put("A", 1);
  AcDbObjectId b = put("B", 2);
  AcDbDictionary* d = openDict(AcDb::kForRead);
  AcDbDictionaryIterator* it = d->newIterator();
  // The dictionary is closed before the loop starts, so the iterator must work without it being
  // open.
  d->close();
  std::vector<int> tags;
  for (; !it->done(); it->next()) {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(it->getObject(obj, AcDb::kForWrite), Acad::eOk);
    tags.push_back(AcDbXrecord::cast(obj)->mergeStyle());
    // The current entry is erased before next() is called, and the step must still reach B; the
    // markers 1 and 2 collected below prove it.
    obj->erase();
    obj->close();
  }
  AcDbObject* none = nullptr;
  // Past the end there is no current entry, so the call reports an invalid index.
  EXPECT_EQ(it->getObject(none, AcDb::kForRead), Acad::eInvalidIndex);
  delete it;
  EXPECT_EQ(tags, (std::vector<int>{1, 2}));
  EXPECT_TRUE(a.isErased() && b.isErased());
  EXPECT_TRUE(keys(AcRx::kDictCollated).empty());
}

}  // namespace
