/*
 * Checks that rules armed in a fault plan make chosen operations fail with a chosen status, and
 * that extension dictionaries are created, kept, refused and released properly. A rule joins an
 * operation with an id or name, and optionally a status and a number of times to fire; fired
 * counts the refusals per operation. The plan hangs on the database, so a rule armed before an
 * object is opened acts on the later calls until it is used up or cleared. The dictionary tests
 * build on the same fixture and use one such rule to refuse a creation.
 */
#include <gtest/gtest.h>
#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/fault_plan.h"
#include "platform/db/xrecord.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"

namespace {

class DbCoreFaultPlan : public DbTest {
 protected:
  // Returns the status of the open and closes the object on success, so that the next open of the
  // same id does not meet one that is still open. After a refusal the caller's pointer must still
  // be null.
  Acad::ErrorStatus openAndClose(AcDbObjectId id, AcDb::OpenMode mode) {
    AcDbObject* obj = nullptr;
    Acad::ErrorStatus es = acdbOpenAcDbObject(obj, id, mode);
    if (es == Acad::eOk) obj->close();
    else EXPECT_EQ(obj, nullptr);
    return es;
  }
};

TEST_F(DbCoreFaultPlan, RefusesOpensOfTheArmedIdOnly) {
  AcDbObjectId a = tzt::addXrecord(db);
  AcDbObjectId b = tzt::addXrecord(db);
  db->faultPlan().arm(AcDbFaultPlan::kOpen, a, Acad::eWasErased);
  EXPECT_EQ(openAndClose(a, AcDb::kForRead), Acad::eWasErased);
  EXPECT_EQ(openAndClose(a, AcDb::kForWrite), Acad::eWasErased);
  EXPECT_EQ(openAndClose(b, AcDb::kForWrite), Acad::eOk);
  // The read and the write of a were refused, which makes two; the open of b matched no rule and
  // is not counted.
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kOpen), 2);
  db->faultPlan().clear();
  EXPECT_EQ(openAndClose(a, AcDb::kForRead), Acad::eOk);
}

TEST_F(DbCoreFaultPlan, OpenForWriteRuleLeavesReadsAlone) {
  AcDbObjectId a = tzt::addXrecord(db);
  // No status is given here, and the refusal below then comes back as eRefused.
  db->faultPlan().arm(AcDbFaultPlan::kOpenForWrite, a);
  EXPECT_EQ(openAndClose(a, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(openAndClose(a, AcDb::kForWrite), Acad::eRefused);
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kOpenForWrite), 1);
  // Refusals are counted under the operation that was armed, so a refused write open does not show
  // up under kOpen.
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kOpen), 0);
}

TEST_F(DbCoreFaultPlan, RuleFiresAsOftenAsArmedAndNullIdMeansAny) {
  AcDbObjectId a = tzt::addXrecord(db);
  AcDbObjectId b = tzt::addXrecord(db);
  // The count of 2 is shared by all ids the rule matches: b uses one, a uses the other, and the
  // third open goes through.
  db->faultPlan().arm(AcDbFaultPlan::kOpen, AcDbObjectId::kNull, Acad::eRefused, 2);
  EXPECT_EQ(openAndClose(b, AcDb::kForRead), Acad::eRefused);
  EXPECT_EQ(openAndClose(a, AcDb::kForRead), Acad::eRefused);
  EXPECT_EQ(openAndClose(a, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kOpen), 2);
  // Name rules: empty name matches any.
  AcDbFaultPlan plan;
  plan.arm(AcDbFaultPlan::kHatchPattern, "ANSI31", Acad::ePatternNotFound, 1);
  plan.arm(AcDbFaultPlan::kFileRead, std::string());
  // A name that does not match leaves the rule's single firing unspent, so the first ANSI31 check
  // is still refused and only the second passes.
  EXPECT_EQ(plan.check(AcDbFaultPlan::kHatchPattern, "SOLID"), Acad::eOk);
  EXPECT_EQ(plan.check(AcDbFaultPlan::kHatchPattern, "ANSI31"), Acad::ePatternNotFound);
  EXPECT_EQ(plan.check(AcDbFaultPlan::kHatchPattern, "ANSI31"), Acad::eOk);
  EXPECT_EQ(plan.check(AcDbFaultPlan::kFileRead, "/any/file.dxf"), Acad::eRefused);
  EXPECT_EQ(plan.fired(AcDbFaultPlan::kHatchPattern), 1);
}

class DbCoreExtensionDictionary : public DbCoreFaultPlan {};

TEST_F(DbCoreExtensionDictionary, CreatedOwnedByTheObjectWhichIsItsReactor) {
  AcDbObjectId id = tzt::addXrecord(db);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_TRUE(obj->extensionDictionary().isNull());
  ASSERT_EQ(obj->createExtensionDictionary(), Acad::eOk);
  // Kept so that the second create call can be shown to leave the same dictionary in place.
  const AcDbObjectId ext = obj->extensionDictionary();
  ASSERT_FALSE(ext.isNull());
  EXPECT_EQ(obj->createExtensionDictionary(), Acad::eOk);  // one exists: kept
  EXPECT_EQ(obj->extensionDictionary(), ext);
  obj->close();

  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(acdbOpenObject(dict, ext, AcDb::kForWrite), Acad::eOk);  // left closed by create
  EXPECT_EQ(dict->ownerId(), id);
  EXPECT_EQ(dict->persistentReactorIds(), (std::vector<AcDbObjectId>{id}));
  AcDbXrecord* entry = new AcDbXrecord;
  AcDbObjectId entryId;
  // The entry becomes resident and stays open after setAt, so it is closed separately. It also
  // makes the dictionary non-empty, which the release check below depends on.
  ASSERT_EQ(dict->setAt("TZ", entry, entryId), Acad::eOk);
  entry->close();
  dict->close();

  // Only an empty one may be released.
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(obj->releaseExtensionDictionary(), Acad::eNotApplicable);
  EXPECT_EQ(obj->extensionDictionary(), ext);
  obj->close();
}

TEST_F(DbCoreExtensionDictionary, NeedsAResidentObjectOpenForWrite) {
  // This record never enters a database, so it stays on the stack and has nowhere to keep a
  // dictionary.
  AcDbXrecord loose;
  EXPECT_EQ(loose.createExtensionDictionary(), Acad::eNotInDatabase);
  EXPECT_TRUE(loose.extensionDictionary().isNull());

  AcDbObjectId id = tzt::addXrecord(db);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(obj->createExtensionDictionary(), Acad::eNotOpenForWrite);
  // The refused write is also recorded as one violation; it is expected here, so it is cleared
  // once counted.
  EXPECT_EQ(db->violations().size(), 1u);
  db->clearViolations();
  EXPECT_TRUE(obj->extensionDictionary().isNull());
  obj->close();
}

TEST_F(DbCoreExtensionDictionary, FaultPlanRefusesIt) {
  AcDbObjectId id = tzt::addXrecord(db);
  const std::size_t slots = db->slotCount();
  // Armed for one firing: the first create is refused and the second, on the same open object,
  // succeeds.
  db->faultPlan().arm(AcDbFaultPlan::kExtensionDictionary, id, Acad::eRefused, 1);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(obj->createExtensionDictionary(), Acad::eRefused);
  EXPECT_TRUE(obj->extensionDictionary().isNull());
  EXPECT_EQ(db->slotCount(), slots);  // nothing made
  EXPECT_EQ(obj->createExtensionDictionary(), Acad::eOk);
  EXPECT_FALSE(obj->extensionDictionary().isNull());
  obj->close();
}

TEST_F(DbCoreExtensionDictionary, ReleaseErasesAnEmptyOne) {
  AcDbObjectId id = tzt::addXrecord(db);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(obj->createExtensionDictionary(), Acad::eOk);
  const AcDbObjectId ext = obj->extensionDictionary();
  EXPECT_EQ(obj->releaseExtensionDictionary(), Acad::eOk);
  EXPECT_TRUE(obj->extensionDictionary().isNull());
  // Releasing clears the object's link and erases the dictionary, while its old id can still be
  // asked about its state.
  EXPECT_TRUE(ext.isErased());
  obj->close();
}

}  // namespace
