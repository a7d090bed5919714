/*
 * Drives layouts through the layout manager and checks the objects that have to stay in step: the
 * layout in its dictionary, its block in the block table, the overall viewport in that block, and
 * the header values for the current layout. Creation is also broken off at successive steps with
 * the fault plan to see that nothing half made remains. Deletion and switching are checked through
 * ids taken beforehand. Groups and viewport numbering are tested here too, since they use the same
 * dictionaries and blocks.
 */
#include <gtest/gtest.h>
#include "platform/db/block_table_record.h"
#include "platform/db/dictionary.h"
#include "platform/db/entity.h"
#include "platform/db/fault_plan.h"
#include "platform/db/group.h"
#include "platform/db/host_services.h"
#include "platform/db/layout.h"
#include "platform/db/layout_manager.h"
#include "platform/db/viewport.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/fixtures/probe_entity.h"

namespace {

using Layouts = DbTest;

// The manager belongs to the host services and not to one drawing, which is why most calls below
// pass the database along.
AcDbLayoutManager* manager() { return acdbHostApplicationServices()->layoutManager(); }

TEST_F(Layouts, ANewLayoutHasItsOwnBlockWithTheOverallViewport) {
  AcDbObjectId blockId;
  const AcDbObjectId layoutId = tzt::addLayout(db, "Sheet A", &blockId);
  ASSERT_FALSE(layoutId.isNull());

  AcDbLayout* layout = nullptr;
  ASSERT_EQ(acdbOpenObject(layout, layoutId, AcDb::kForRead), Acad::eOk);
  CString name;
  layout->getLayoutName(name);
  EXPECT_EQ(name, "Sheet A");
  EXPECT_EQ(layout->getBlockTableRecordId(), blockId);
  EXPECT_EQ(layout->getTabOrder(), 2);  // after Layout1
  EXPECT_EQ(layout->ownerId(), db->layoutDictionaryId());
  layout->close();

  AcDbBlockTableRecord* block = nullptr;
  ASSERT_EQ(acdbOpenObject(block, blockId, AcDb::kForRead), Acad::eOk);
  // Layout1 has the block without a number, so numbering of further paper space blocks starts at
  // 0, while the tab order simply goes on from 1 to 2.
  EXPECT_EQ(block->name(), "*Paper_Space0");
  EXPECT_EQ(block->getLayoutId(), layoutId);
  EXPECT_TRUE(block->isLayout());
  const std::vector<AcDbObjectId> contents = block->entityIds();
  block->close();
  // The size is asserted, not just expected, because the next step indexes the first element.
  ASSERT_EQ(contents.size(), 1u);
  AcDbViewport* vp = nullptr;
  ASSERT_EQ(acdbOpenObject(vp, contents[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(vp->number(), 1);
  EXPECT_EQ(vp->ownerId(), blockId);
  vp->close();

  // A second one takes the next block name and the next tab.
  AcDbObjectId second;
  const AcDbObjectId layout2 = tzt::addLayout(db, "Sheet B", &second);
  ASSERT_EQ(acdbOpenObject(block, second, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(block->name(), "*Paper_Space1");
  block->close();
  ASSERT_EQ(acdbOpenObject(layout, layout2, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(layout->getTabOrder(), 3);
  layout->close();
  // Model and Layout1 count along with the two sheets, which makes 4.
  EXPECT_EQ(manager()->countLayouts(db), 4);
}

TEST_F(Layouts, NamesAreFoundIgnoringCaseAndCannotBeTakenTwice) {
  const AcDbObjectId id = tzt::addLayout(db, "规划Sheet");
  AcDbObjectId found;
  EXPECT_EQ(manager()->findLayoutNamed("规划SHEET", found), Acad::eOk);  // the working database
  EXPECT_EQ(found, id);
  EXPECT_TRUE(manager()->layoutExists("layout1", db));
  EXPECT_FALSE(manager()->layoutExists("Layout2", db));
  EXPECT_EQ(manager()->findLayoutNamed("nothing", found, db), Acad::eKeyNotFound);

  // The first two names clash with existing layouts once case is ignored, one of them the built-in
  // Model; the last two are refused for their form, empty or with a slash.
  const struct {
    const char* name;
    Acad::ErrorStatus expected;
  } cases[] = {{"规划sheet", Acad::eDuplicateKey},
               {"MODEL", Acad::eDuplicateKey},
               {"", Acad::eInvalidInput},
               {"a/b", Acad::eInvalidInput}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AcDbObjectId layoutId, blockId;
    EXPECT_EQ(manager()->createLayout(c.name, layoutId, blockId, db), c.expected);
  }
  // Model, Layout1 and the one sheet added above: none of the four refused calls left a layout
  // behind.
  EXPECT_EQ(manager()->countLayouts(db), 3);
}

TEST_F(Layouts, ARefusedBlockLeavesNoLayoutBehind) {
  // The block record is the first thing this test makes fail, so no layout may exist afterwards
  // and the id handed back stays null.
  db->faultPlan().arm(AcDbFaultPlan::kAddToTable, db->blockTableId());
  AcDbObjectId layoutId, blockId;
  EXPECT_EQ(manager()->createLayout("Refused", layoutId, blockId, db), Acad::eRefused);
  EXPECT_TRUE(layoutId.isNull());
  EXPECT_FALSE(manager()->layoutExists("Refused", db));
  EXPECT_EQ(manager()->countLayouts(db), 2);

  // Refused at the dictionary: the block made before it is erased again.
  db->faultPlan().clear();
  // The earlier rule has to be cleared first, or creation would stop at the block table again and
  // never reach the dictionary.
  db->faultPlan().arm(AcDbFaultPlan::kAddToDictionary, db->layoutDictionaryId());
  EXPECT_EQ(manager()->createLayout("Refused", layoutId, blockId, db), Acad::eRefused);
  EXPECT_FALSE(manager()->layoutExists("Refused", db));
  EXPECT_TRUE(AcDbSymbolTable::lookupRecord(db->blockTableId(), "*Paper_Space0").isNull());

  // Refused at the overall viewport: layout and block are erased again.
  db->faultPlan().clear();
  // The new block has no id before the call, so the rule cannot name it; it is armed with the null
  // id, and the append to the fresh block is still refused.
  db->faultPlan().arm(AcDbFaultPlan::kAppendToBlock, AcDbObjectId::kNull);
  EXPECT_EQ(manager()->createLayout("Refused", layoutId, blockId, db), Acad::eRefused);
  EXPECT_FALSE(manager()->layoutExists("Refused", db));
  EXPECT_EQ(manager()->countLayouts(db), 2);
  EXPECT_TRUE(AcDbSymbolTable::lookupRecord(db->blockTableId(), "*Paper_Space1").isNull());
}

TEST_F(Layouts, TheCurrentLayoutSwitchesAndNamesItself) {
  const AcDbObjectId sheet = tzt::addLayout(db, "Sheet");
  CString name;
  // With true the answer may be Model; with false it is a paper layout even while model space is
  // current.
  ASSERT_EQ(manager()->getActiveLayoutName(name, true, db), Acad::eOk);
  EXPECT_EQ(name, "Model");
  ASSERT_EQ(manager()->getActiveLayoutName(name, false, db), Acad::eOk);
  EXPECT_EQ(name, "Layout1");  // the paper layout last active

  ASSERT_EQ(manager()->setCurrentLayout("SHEET", db), Acad::eOk);
  // One switch has to move three header values together: the current layout, tilemode, which is
  // false for paper, and the current space, which becomes the layout's block.
  EXPECT_EQ(db->currentLayoutId(), sheet);
  EXPECT_FALSE(db->tilemode());
  EXPECT_EQ(db->currentSpaceId(), manager()->getLayoutBlockId("Sheet", db));
  ASSERT_EQ(manager()->getActiveLayoutName(name, true, db), Acad::eOk);
  EXPECT_EQ(name, "Sheet");
  EXPECT_EQ(manager()->setCurrentLayout("missing", db), Acad::eKeyNotFound);

  AcDbObjectId model;
  ASSERT_EQ(manager()->findLayoutNamed("Model", model, db), Acad::eOk);
  ASSERT_EQ(manager()->setCurrentLayoutId(model), Acad::eOk);
  EXPECT_TRUE(db->tilemode());
  // The id is a valid one in the same drawing but leads to a layer, so it is the type that is
  // refused.
  EXPECT_EQ(manager()->setCurrentLayoutId(db->layerZero()), Acad::eNotThatKindOfClass);
}

TEST_F(Layouts, DeletingALayoutErasesItsBlockAndKeepsOnePaperLayout) {
  AcDbObjectId layoutId;
  ASSERT_EQ(manager()->findLayoutNamed("Layout1", layoutId, db), Acad::eOk);
  EXPECT_EQ(manager()->deleteLayout("Model", db), Acad::eNotApplicable);
  EXPECT_EQ(manager()->deleteLayout("Layout1", db), Acad::eNotApplicable);  // the only paper layout
  EXPECT_EQ(manager()->deleteLayout("none", db), Acad::eKeyNotFound);

  AcDbObjectId sheetBlock;
  // A second paper layout is needed before Layout1 may go, since the last one is refused above.
  tzt::addLayout(db, "Sheet", &sheetBlock);
  const AcDbObjectId oldPaper = db->paperSpaceId();
  // The probe sits in the block to be erased and shows that erasing the block takes its contents
  // along.
  const AcDbObjectId drawn = tzt::appendTo(oldPaper, new tzt::ProbeEntity());
  // Layout1 is made current first, so deleting it also has to choose a new current layout.
  ASSERT_EQ(manager()->setCurrentLayout("Layout1", db), Acad::eOk);
  ASSERT_EQ(manager()->deleteLayout("layout1", db), Acad::eOk);

  // The ids were taken before the deletion and can still be asked for their state, though the name
  // no longer finds the layout.
  EXPECT_TRUE(layoutId.isErased());
  EXPECT_TRUE(oldPaper.isErased());
  EXPECT_TRUE(drawn.isErased());
  EXPECT_FALSE(manager()->layoutExists("Layout1", db));
  EXPECT_EQ(manager()->countLayouts(db), 2);
  // The remaining paper layout's block is now "*Paper_Space", and it is current.
  EXPECT_EQ(db->paperSpaceId(), sheetBlock);
  CString name;
  ASSERT_EQ(manager()->getActiveLayoutName(name, true, db), Acad::eOk);
  EXPECT_EQ(name, "Sheet");
  EXPECT_EQ(db->currentSpaceId(), sheetBlock);
}

TEST_F(Layouts, GroupsListTheirLiveEntitiesOnce) {
  const AcDbObjectId a = tzt::appendTo(db->modelSpaceId(), new tzt::ProbeEntity());
  const AcDbObjectId b = tzt::appendTo(db->modelSpaceId(), new tzt::ProbeEntity());
  // The group is filled before it belongs to the drawing; setAt below files it in the dictionary
  // and gives it an id, after which it is closed like any opened object.
  AcDbGroup* group = new AcDbGroup("legend", true);
  EXPECT_EQ(group->append(a), Acad::eOk);
  EXPECT_EQ(group->append(b), Acad::eOk);
  EXPECT_EQ(group->append(a), Acad::eDuplicateKey);
  EXPECT_EQ(group->append(AcDbObjectId::kNull), Acad::eNullObjectId);
  AcDbDictionary* groups = nullptr;
  ASSERT_EQ(db->getGroupDictionary(groups, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId groupId;
  ASSERT_EQ(groups->setAt("1A", group, groupId), Acad::eOk);
  groups->close();
  group->close();

  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(ent, a, AcDb::kForWrite), Acad::eOk);
  // The group is not told about the erasure; it has to notice it when it is next asked for its
  // members.
  ent->erase();
  ent->close();
  ASSERT_EQ(acdbOpenObject(group, groupId, AcDb::kForWrite), Acad::eOk);
  AcDbObjectIdArray ids;
  // Two members were accepted and one is now erased, so the live count is 1 while the raw list
  // further down still has 2.
  EXPECT_EQ(group->allEntityIds(ids), 1u);
  ASSERT_EQ(ids.length(), 1);
  EXPECT_EQ(ids[0], b);
  EXPECT_EQ(group->numEntities(), 1u);
  EXPECT_TRUE(group->has(b));
  EXPECT_FALSE(group->has(a));
  EXPECT_EQ(group->entityIds().size(), 2u);  // the erased one is still listed for files
  EXPECT_EQ(group->remove(b), Acad::eOk);
  EXPECT_EQ(group->remove(b), Acad::eKeyNotFound);
  EXPECT_EQ(group->description(), "legend");
  EXPECT_TRUE(group->isSelectable());
  group->close();
}

// Viewports added to a layout are numbered after its overall viewport (1), as files and
// the CAD program expect; a viewport in an ordinary block keeps the number it has.
TEST_F(Layouts, ViewportsAddedToALayoutAreNumberedAfterTheOverallOne) {
  AcDbObjectId layoutBlock;
  ASSERT_FALSE(tzt::addLayout(db, "Numbered", &layoutBlock).isNull());
  const AcDbObjectId plainBlock = tzt::addBlock(db, "PLAIN");
  struct Case {
    AcDbObjectId block;
    int given;
    int expected;
  };
  // The order matters because the first four go into the same block. The overall viewport holds 1,
  // so the zeros become 2 and 3; a given 7 is kept, and the next zero becomes 8, one above the
  // highest, not the free 4.
  const Case cases[] = {
      {layoutBlock, 0, 2}, {layoutBlock, 0, 3}, {layoutBlock, 7, 7}, {layoutBlock, 0, 8}, {plainBlock, 0, 0}};
  for (const Case& c : cases) {
    auto* vp = new AcDbViewport();
    vp->setNumber(c.given);
    const AcDbObjectId id = tzt::appendTo(c.block, vp);
    ASSERT_FALSE(id.isNull());
    // The viewport is opened again through its id, so the number read is the one held in the
    // drawing.
    AcDbViewport* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(open->number(), c.expected);
    open->close();
  }
}

}  // namespace
