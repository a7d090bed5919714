// Writing and deleting layouts' print records: what is created, what is left alone, and
// the failures of the database on the way.
#include "platform/db/fault_plan.h"
#include "platform/db/dictionary.h"
#include "platform/db/host_services.h"
#include "records/acad_layout_xrecord_mgr.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/records/records_helpers.h"

namespace {

using LayoutRecordWrite = DbTest;

// The tests write and delete the print record of a layout and then look at the drawing itself: its
// object count, its dictionaries and the scale read back. The scale denominator serves as the
// probe value, set by recordFor and fetched by storedScale. A layout that does not exist counts as
// success with nothing done, while a refused open, a wrong kind of object or a missing working
// database gives 0 and must leave the stored state as it was. Refusals are armed in the database's
// fault plan and have to be cleared before the result is checked through the same objects.
CLayoutXrecord recordFor(const char* layout) {
  CLayoutXrecord r;
  r.m_layoutName = layout;
  r.m_scaleDenominator = "500";
  return r;
}

// Gives an empty string when the layout has no record, since that read succeeds and leaves the
// default. The check is an EXPECT because GoogleTest's ASSERT macros work only in functions
// returning void.
CString storedScale(const char* layout) {
  CLayoutXrecord back;
  back.m_layoutName = layout;
  EXPECT_EQ(CAcadLayoutXrecordMgr().ReadLayoutConfig(back), 1);
  return back.m_scaleDenominator;
}

TEST_F(LayoutRecordWrite, ANameOfNoLayoutSucceedsAndCreatesNothing) {
  const std::size_t objectsBefore = db->slotCount();
  CLayoutXrecord record = recordFor("NoSuchLayout");
  EXPECT_EQ(CAcadLayoutXrecordMgr().WriteLayoutConfig(record), 1);
  record.m_layoutName = "";
  EXPECT_EQ(CAcadLayoutXrecordMgr().WriteLayoutConfig(record), 1);
  // An unchanged count shows that neither a layout nor a dictionary was made for the unknown and
  // the empty name.
  EXPECT_EQ(db->slotCount(), objectsBefore);
}

TEST_F(LayoutRecordWrite, AMissingLayoutDictionaryIsCreatedEmpty) {
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId oldLayouts;
  // The old dictionary's id is kept so that the check below can tell a newly created dictionary
  // from the old one put back.
  ASSERT_EQ(nod->remove("ACAD_LAYOUT", oldLayouts), Acad::eOk);
  nod->close();

  CLayoutXrecord record = recordFor("Layout1");
  EXPECT_EQ(CAcadLayoutXrecordMgr().WriteLayoutConfig(record), 1);

  AcDbDictionary* layouts = nullptr;
  ASSERT_EQ(db->getLayoutDictionary(layouts, AcDb::kForRead), Acad::eOk);
  EXPECT_NE(layouts->objectId(), oldLayouts);
  // Only the dictionary is created. Layout1 is not in it, so the write ends as for any unknown
  // layout: result 1 and nothing stored.
  EXPECT_EQ(layouts->numEntries(), 0u);
  layouts->close();
}

TEST_F(LayoutRecordWrite, ARefusedLayoutDictionaryLeavesTheDrawingWithoutOne) {
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(nod->remove("ACAD_LAYOUT"), Acad::eOk);
  nod->close();
  // Armed after the removal above, so the refusal meets the attempt to enter the new layout
  // dictionary.
  db->faultPlan().arm(AcDbFaultPlan::kAddToDictionary, db->namedObjectsDictionaryId());

  CLayoutXrecord record = recordFor("Layout1");
  EXPECT_EQ(CAcadLayoutXrecordMgr().WriteLayoutConfig(record), 0);

  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kAddToDictionary), 1);
  EXPECT_TRUE(db->layoutDictionaryId().isNull());
}

// A failure inside an existing layout is reported: the caller must not believe the
// configuration saved.
TEST_F(LayoutRecordWrite, FailuresInsideTheLayoutGiveZeroAndStoreNothing) {
  const AcDbObjectId bare = tzt::addLayout(db, "Bare");  // no extension dictionary yet
  const AcDbObjectId dressed = layoutId(db, "Layout1");
  // An unrelated record gives Layout1 an extension dictionary, which the last two faults need as
  // their target.
  putRecord(dressed, "Other", {});
  const AcDbObjectId ext = extensionDictionaryOf(dressed);
  struct Fault {
    const char* layout;
    AcDbFaultPlan::Kind kind;
    AcDbObjectId target;
  };
  // The faults follow the steps of a write: creating the extension dictionary, opening the layout,
  // opening an existing extension dictionary, and adding the record to it.
  const Fault faults[] = {
      {"Bare", AcDbFaultPlan::kExtensionDictionary, bare},
      {"Layout1", AcDbFaultPlan::kOpenForWrite, dressed},
      {"Layout1", AcDbFaultPlan::kOpenForWrite, ext},
      {"Layout1", AcDbFaultPlan::kAddToDictionary, ext},
  };
  for (const Fault& f : faults) {
    db->faultPlan().arm(f.kind, f.target);
    CLayoutXrecord record = recordFor(f.layout);
    EXPECT_EQ(CAcadLayoutXrecordMgr().WriteLayoutConfig(record), 0) << f.layout << " " << f.kind;
    EXPECT_GT(db->faultPlan().fired(f.kind), 0) << f.layout << " " << f.kind;
    db->faultPlan().clear();
    EXPECT_TRUE(extensionEntry(layoutId(db, f.layout), "TZPrintConfig").isNull());
  }
  // The refused creation must not leave an empty extension dictionary behind on the layout.
  EXPECT_TRUE(extensionDictionaryOf(bare).isNull());
}

TEST_F(LayoutRecordWrite, AnotherKindOfObjectUnderTheKeyIsNotReplaced) {
  const AcDbObjectId layout = layoutId(db, "Layout1");
  putDictionary(layout, "TZPrintConfig");
  const AcDbObjectId theirs = extensionEntry(layout, "TZPrintConfig");

  CLayoutXrecord record = recordFor("Layout1");
  EXPECT_EQ(CAcadLayoutXrecordMgr().WriteLayoutConfig(record), 0);

  // The same id, not erased, means that the foreign dictionary was neither replaced nor removed.
  EXPECT_EQ(extensionEntry(layout, "TZPrintConfig"), theirs);
  EXPECT_FALSE(theirs.isErased());
}

TEST_F(LayoutRecordWrite, WritingIntoAnOpenObjectKeepsItsOpenMode) {
  const AcDbObjectId layout = layoutId(db, "Layout1");
  for (AcDb::OpenMode mode : {AcDb::kForRead, AcDb::kForWrite}) {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, layout, mode), Acad::eOk);
    CLayoutXrecord record = recordFor("Layout1");
    // Each mode stores its own scale, so the second round cannot pass on the value left by the
    // first.
    record.m_scaleDenominator = mode == AcDb::kForRead ? "100" : "200";
    EXPECT_EQ(CAcadLayoutXrecordMgr().WriteLayoutEntityInfo(obj, record), 1);
    // An object opened for read must be back in read mode afterwards, and one opened for write
    // must stay writable; the caller still holds it and closes it.
    EXPECT_EQ(obj->isWriteEnabled(), mode == AcDb::kForWrite);
    EXPECT_TRUE(obj->isReadEnabled());
    obj->close();
    // Read only after the close, because an object open for write cannot be opened again for
    // reading.
    EXPECT_EQ(storedScale("Layout1"), mode == AcDb::kForRead ? "100" : "200");
  }
  CLayoutXrecord record;
  EXPECT_EQ(CAcadLayoutXrecordMgr().WriteLayoutEntityInfo(nullptr, record), 0);
}

TEST_F(LayoutRecordWrite, AnObjectReadByOthersCannotBeWrittenInto) {
  const AcDbObjectId layout = layoutId(db, "Layout1");
  AcDbObject* mine = nullptr;
  AcDbObject* other = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(mine, layout, AcDb::kForRead), Acad::eOk);
  // Several readers may hold an object at once, but it can be raised to write only while there is
  // a single one; this second reader therefore blocks the write.
  ASSERT_EQ(acdbOpenAcDbObject(other, layout, AcDb::kForRead), Acad::eOk);
  CLayoutXrecord record = recordFor("Layout1");
  EXPECT_EQ(CAcadLayoutXrecordMgr().WriteLayoutEntityInfo(mine, record), 0);
  other->close();
  mine->close();
  EXPECT_TRUE(extensionEntry(layout, "TZPrintConfig").isNull());
}

TEST_F(LayoutRecordWrite, DeleteErasesOnlyTheRecord) {
  CAcadLayoutXrecordMgr mgr;
  const AcDbObjectId layout = layoutId(db, "Layout1");
  // Nothing to delete yet: no layout, no dictionary, no record.
  EXPECT_EQ(mgr.DeleteLayoutConfig("NoSuchLayout"), 1);
  EXPECT_EQ(mgr.DeleteLayoutConfig("Layout1"), 1);
  // The layout now has an extension dictionary without the key, the third way of having nothing to
  // delete.
  putRecord(layout, "Other", {});
  EXPECT_EQ(mgr.DeleteLayoutConfig("Layout1"), 1);

  CLayoutXrecord record = recordFor("Layout1");
  ASSERT_EQ(mgr.WriteLayoutConfig(record), 1);
  const AcDbObjectId xrec = extensionEntry(layout, "TZPrintConfig");
  EXPECT_EQ(mgr.DeleteLayoutConfig("layout1"), 1) << "layout names ignore case";
  EXPECT_TRUE(xrec.isErased());
  // The neighbouring record shows that the deletion took out one entry and not the whole extension
  // dictionary.
  EXPECT_FALSE(extensionEntry(layout, "Other").isNull());
  EXPECT_EQ(storedScale("Layout1"), "");
}

TEST_F(LayoutRecordWrite, DeleteLeavesAnotherKindOfObjectAndReportsIt) {
  const AcDbObjectId layout = layoutId(db, "Layout1");
  putDictionary(layout, "TZPrintConfig");
  EXPECT_EQ(CAcadLayoutXrecordMgr().DeleteLayoutConfig("Layout1"), 0);
  EXPECT_FALSE(extensionEntry(layout, "TZPrintConfig").isErased());
}

TEST_F(LayoutRecordWrite, ARefusedDeleteKeepsTheRecord) {
  CAcadLayoutXrecordMgr mgr;
  CLayoutXrecord record = recordFor("Layout1");
  ASSERT_EQ(mgr.WriteLayoutConfig(record), 1);
  const AcDbObjectId xrec = extensionEntry(layoutId(db, "Layout1"), "TZPrintConfig");
  for (const AcDbObjectId& target : {db->namedObjectsDictionaryId(), layoutId(db, "Layout1"), xrec}) {
    db->faultPlan().clear();
    // Both kinds are armed, so the refusal holds whether the delete opens the target for read or
    // for write.
    db->faultPlan().arm(AcDbFaultPlan::kOpenForWrite, target);
    db->faultPlan().arm(AcDbFaultPlan::kOpen, target);
    EXPECT_EQ(mgr.DeleteLayoutConfig("Layout1"), 0);
    // Cleared before the checks, since storedScale reads through the very objects that were
    // refused.
    db->faultPlan().clear();
    EXPECT_FALSE(xrec.isErased());
    EXPECT_EQ(storedScale("Layout1"), "500");
  }
}

TEST_F(LayoutRecordWrite, NoWorkingDatabaseFailsEveryOperation) {
  // The drawing itself stays in memory; it is merely no longer the working database, which these
  // calls depend on.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  CAcadLayoutXrecordMgr mgr;
  CLayoutXrecord record = recordFor("Layout1");
  CArray<CLayoutXrecord, CLayoutXrecord&> records;
  AcDbObjectId id;
  EXPECT_EQ(mgr.WriteLayoutConfig(record), 0);
  EXPECT_EQ(mgr.ReadLayoutConfig(record), 0);
  EXPECT_EQ(mgr.ReadLayoutConfig(records), 0);
  EXPECT_EQ(mgr.DeleteLayoutConfig("Layout1"), 0);
  EXPECT_EQ(record.GetObjectId(1, 0, id), 0);
  EXPECT_EQ(record.FindLayerId("0", id), 0);
  // Restored for whatever runs after the body. The checks above are EXPECTs, so a failing one does
  // not return early and skip this line.
  acdbHostApplicationServices()->setWorkingDatabase(db);
}

}  // namespace
