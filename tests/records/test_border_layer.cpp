// The print-border layer recorded in the named-object dictionary.
#include "platform/db/fault_plan.h"
#include "platform/db/dictionary.h"
#include "platform/db/host_services.h"
#include "records/border_layer_mgr.h"
#include "tests/records/records_fixture.h"
#include "tests/records/records_helpers.h"

namespace {

// The level-2 dictionary and the record in it (null ids where absent).
struct Levels {
  AcDbObjectId level1, level2, record;
};

// Walks down read-only and closes each dictionary before opening the next. Where the walk stops,
// the ids found so far are returned, so a test can see how far the structure reaches without
// creating any of it.
Levels levels(AcDbDatabase* db) {
  Levels l;
  AcDbDictionary* nod = nullptr;
  if (db->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk) return l;
  nod->getAt("区界图则", l.level1);
  nod->close();
  AcDbDictionary* d1 = nullptr;
  // The open is typed, so it also fails when the entry is not a dictionary. The level-1 id is
  // already set by then, which the test with an Xrecord in that place relies on.
  if (l.level1.isNull() || acdbOpenObject(d1, l.level1, AcDb::kForRead) != Acad::eOk) return l;
  d1->getAt("图则区界编辑", l.level2);
  d1->close();
  AcDbDictionary* d2 = nullptr;
  if (l.level2.isNull() || acdbOpenObject(d2, l.level2, AcDb::kForRead) != Acad::eOk) return l;
  // Checked on every walk that gets this far: writes must not leave a second record beside the
  // first. It is an EXPECT because a fatal assertion cannot be used in a function that returns a
  // value.
  EXPECT_LE(d2->numEntries(), 1u);
  d2->getAt("边界层名", l.record);
  d2->close();
  return l;
}

using BorderLayerRoundTrip = RecordsRoundTrip;

TEST_P(BorderLayerRoundTrip, TheSecondNameReplacesTheFirst) {
  CBorderLayerMgr mgr;
  ASSERT_EQ(mgr.WritePrintBorderLayer("图框"), 1);
  // The id is kept from before the second write to show that this manager puts a new record in
  // place and the old one ends up erased, whereas a border's configuration keeps its record.
  const AcDbObjectId first = levels(db).record;
  ASSERT_EQ(mgr.WritePrintBorderLayer("PRINT-BORDERS"), 1);
  EXPECT_TRUE(first.isErased()) << "the older record is replaced";

  ASSERT_NO_FATAL_FAILURE(Reload());

  const Levels l = levels(db);
  ASSERT_FALSE(l.record.isNull());
  AcDbXrecord* xrec = nullptr;
  ASSERT_EQ(acdbOpenObject(xrec, l.record, AcDb::kForRead), Acad::eOk);
  const std::vector<AcDbXrecord::Item> items = xrec->items();
  xrec->close();
  // One text item holds the whole name; a second item would mean the names had been appended.
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].code, 1);
  CString name = "unchanged";
  EXPECT_EQ(mgr.ReadPrintBorderLayer(name), 1);
  EXPECT_EQ(name, "PRINT-BORDERS");
}

// Deleting removes the record alone. With both dictionaries still there, reading and deleting
// again give 1 even though no name is found, so a caller has to look at the name, not just the
// result.
TEST_P(BorderLayerRoundTrip, DeletingKeepsBothDictionaries) {
  CBorderLayerMgr mgr;
  ASSERT_EQ(mgr.WritePrintBorderLayer("图框"), 1);
  ASSERT_EQ(mgr.DeletePrintBorderLayer(), 1);

  ASSERT_NO_FATAL_FAILURE(Reload());

  const Levels l = levels(db);
  EXPECT_FALSE(l.level2.isNull());
  EXPECT_TRUE(l.record.isNull());
  CString name = "unchanged";
  EXPECT_EQ(mgr.ReadPrintBorderLayer(name), 1);
  EXPECT_EQ(name, "unchanged");
  EXPECT_EQ(mgr.DeletePrintBorderLayer(), 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, BorderLayerRoundTrip, recordStores(), storeName);

using BorderLayer = DbTest;

// Here the dictionaries themselves are missing, and the results are 0 where the case after a
// delete gives 1.
TEST_F(BorderLayer, NeverWrittenReadsAndDeletesNothing) {
  CBorderLayerMgr mgr;
  CString name = "unchanged";
  EXPECT_EQ(mgr.ReadPrintBorderLayer(name), 0);
  EXPECT_EQ(name, "unchanged");
  EXPECT_EQ(mgr.DeletePrintBorderLayer(), 0);
  EXPECT_TRUE(levels(db).level1.isNull()) << "reading and deleting create nothing";
}

TEST_F(BorderLayer, OddRecordsLeaveTheNameAsItWas) {
  CBorderLayerMgr mgr;
  ASSERT_EQ(mgr.WritePrintBorderLayer("图框"), 1);
  const AcDbObjectId level2 = levels(db).level2;
  struct Case {
    const char* what;
    std::vector<ChainItem> items;
    const char* expected;
  };
  // Only the first item counts. A real followed by a text leaves the name alone, since the reader
  // does not search on for a text, and of two texts the first wins.
  const Case cases[] = {
      {"empty record", {}, "unchanged"},
      {"an integer", {intItem(90, 5)}, "unchanged"},
      {"a real then a text", {realItem(40, 1.5), textItem(1, "second")}, "unchanged"},
      {"two texts", {textItem(1, "first"), textItem(1, "second")}, "first"},
  };
  for (const Case& c : cases) {
    // The record sits in a dictionary, not an extension dictionary: write it directly.
    AcDbDictionary* d2 = nullptr;
    ASSERT_EQ(acdbOpenObject(d2, level2, AcDb::kForWrite), Acad::eOk);
    AcDbXrecord* xrec = new AcDbXrecord;
    // A null chain skips this block and leaves the new record without items. The record copies the
    // chain, so the chain is released here.
    if (resbuf* chain = buildChain(c.items)) {
      EXPECT_EQ(xrec->setFromRbChain(*chain), Acad::eOk);
      acutRelRb(chain);
    }
    AcDbObjectId id;
    // Setting the same key again replaces the record of the previous case, so the dictionary still
    // holds a single entry. It then belongs to the database and is closed, not deleted.
    EXPECT_EQ(d2->setAt("边界层名", xrec, id), Acad::eOk);
    xrec->close();
    d2->close();
    CString name = "unchanged";
    EXPECT_EQ(mgr.ReadPrintBorderLayer(name), 1) << c.what;
    EXPECT_EQ(name, c.expected) << c.what;
  }
}

TEST_F(BorderLayer, ObjectsOfAnotherKindAreLeftAloneAndReported) {
  CBorderLayerMgr mgr;
  // An Xrecord where the first-level dictionary belongs.
  putNamedRecord(db, "区界图则");
  const AcDbObjectId theirs = levels(db).level1;
  CString name = "unchanged";
  // Writing must fail rather than replace the foreign Xrecord; the id and isErased checks below
  // confirm that it stays.
  EXPECT_EQ(mgr.WritePrintBorderLayer("图框"), 0);
  EXPECT_EQ(mgr.ReadPrintBorderLayer(name), 0);
  EXPECT_EQ(mgr.DeletePrintBorderLayer(), 0);
  EXPECT_EQ(levels(db).level1, theirs);
  EXPECT_FALSE(theirs.isErased());
  EXPECT_EQ(name, "unchanged");
}

TEST_F(BorderLayer, ADictionaryUnderTheRecordKeyIsNotReplaced) {
  CBorderLayerMgr mgr;
  // A regular write comes first because it builds both dictionary levels; only the record under
  // the last key is then swapped for a dictionary.
  ASSERT_EQ(mgr.WritePrintBorderLayer("图框"), 1);
  const AcDbObjectId level2 = levels(db).level2;
  AcDbDictionary* d2 = nullptr;
  ASSERT_EQ(acdbOpenObject(d2, level2, AcDb::kForWrite), Acad::eOk);
  AcDbDictionary* theirs = new AcDbDictionary;
  AcDbObjectId theirsId;
  ASSERT_EQ(d2->setAt("边界层名", theirs, theirsId), Acad::eOk);
  theirs->close();
  // Both objects must be closed before the manager is called, as an object still open for write
  // cannot be opened again and the calls would fail for that reason instead.
  d2->close();

  CString name = "unchanged";
  EXPECT_EQ(mgr.WritePrintBorderLayer("other"), 0);
  EXPECT_EQ(mgr.ReadPrintBorderLayer(name), 0);
  EXPECT_EQ(mgr.DeletePrintBorderLayer(), 0);
  EXPECT_FALSE(theirsId.isErased());
  EXPECT_EQ(levels(db).record, theirsId);
  EXPECT_EQ(name, "unchanged");
}

TEST_F(BorderLayer, RefusalsOnTheWayFailTheWrite) {
  CBorderLayerMgr mgr;
  // Adding level 1 is refused, then opening or adding into each level.
  db->faultPlan().arm(AcDbFaultPlan::kAddToDictionary, db->namedObjectsDictionaryId());
  EXPECT_EQ(mgr.WritePrintBorderLayer("图框"), 0);
  db->faultPlan().clear();
  EXPECT_TRUE(levels(db).level1.isNull());

  ASSERT_EQ(mgr.WritePrintBorderLayer("图框"), 1);
  const Levels l = levels(db);
  for (const AcDbObjectId& target : {l.level1, l.level2}) {
    // Both kinds of refusal are armed on the same level, so the write fails whichever of the two
    // it meets first.
    db->faultPlan().arm(AcDbFaultPlan::kAddToDictionary, target);
    db->faultPlan().arm(AcDbFaultPlan::kOpenForWrite, target);
    EXPECT_EQ(mgr.WritePrintBorderLayer("other"), 0);
    db->faultPlan().clear();
    CString name;
    // With the faults cleared, the old name has to be intact: a failed write must not have removed
    // the record before giving up.
    EXPECT_EQ(mgr.ReadPrintBorderLayer(name), 1);
    EXPECT_EQ(name, "图框");
  }
  // Refusing every open of the root dictionary blocks the first step of all three operations.
  db->faultPlan().arm(AcDbFaultPlan::kOpen, db->namedObjectsDictionaryId());
  CString name = "unchanged";
  EXPECT_EQ(mgr.WritePrintBorderLayer("other"), 0);
  EXPECT_EQ(mgr.ReadPrintBorderLayer(name), 0);
  EXPECT_EQ(mgr.DeletePrintBorderLayer(), 0);
  db->faultPlan().clear();
  EXPECT_EQ(name, "unchanged");
}

TEST_F(BorderLayer, ALevelTwoDictionaryIsAddedToAnExistingLevelOne) {
  CBorderLayerMgr mgr;
  ASSERT_EQ(mgr.WritePrintBorderLayer("图框"), 1);
  const Levels before = levels(db);
  AcDbDictionary* d1 = nullptr;
  ASSERT_EQ(acdbOpenObject(d1, before.level1, AcDb::kForWrite), Acad::eOk);
  // Only the level-2 entry goes, so the next write must reuse level 1 and build the rest anew.
  ASSERT_EQ(d1->remove("图则区界编辑"), Acad::eOk);
  d1->close();
  CString gone;
  EXPECT_EQ(mgr.ReadPrintBorderLayer(gone), 0);  // level 2 is gone
  // Level 2 is missing now, so the write has to add it to level 1 and is bound to meet this fault.
  // The same write succeeds once the fault is cleared.
  db->faultPlan().arm(AcDbFaultPlan::kAddToDictionary, before.level1);
  EXPECT_EQ(mgr.WritePrintBorderLayer("second"), 0);
  db->faultPlan().clear();
  EXPECT_EQ(mgr.WritePrintBorderLayer("second"), 1);
  const Levels after = levels(db);
  EXPECT_EQ(after.level1, before.level1);
  EXPECT_NE(after.level2, before.level2);
  CString name;
  EXPECT_EQ(mgr.ReadPrintBorderLayer(name), 1);
  EXPECT_EQ(name, "second");
}

TEST_F(BorderLayer, NoWorkingDatabaseFails) {
  // The manager is given no database and finds it through the host services, so clearing the
  // working one is enough to make all three calls fail.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  CBorderLayerMgr mgr;
  CString name = "unchanged";
  EXPECT_EQ(mgr.WritePrintBorderLayer("x"), 0);
  EXPECT_EQ(mgr.ReadPrintBorderLayer(name), 0);
  EXPECT_EQ(mgr.DeletePrintBorderLayer(), 0);
  // This setting is shared by the whole process and must be put back. The checks above are
  // EXPECTs, so a failing one does not skip this line.
  acdbHostApplicationServices()->setWorkingDatabase(db);
  EXPECT_EQ(name, "unchanged");
}

}  // namespace
