/*
 * Exercises CAcadBlockTableMgr on small drawings: finding blocks, loading a drawing file as a
 * block, inserting references, and copying or erasing the entities of a layer. Each test builds
 * its blocks, makes the call and then reads the database itself, because a return value of 1 does
 * not always mean that something was made. Output ids and names are often preset to a recognisable
 * value, to show whether a failed call leaves them alone or clears them. Refused opens are brought
 * about with the database's fault plan.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/db/block_reference.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/fault_plan.h"
#include "platform/db/host_services.h"
#include "platform/db/symbol_table.h"
#include "platform/ed/editor.h"
#include "platform/mfc/message_box.h"
#include "layout/acad_block_table_mgr.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/fixtures/dxf_files.h"
#include "tests/layout/sheet_fixture.h"

namespace {

class BlockUtilities : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // The editor and the message list are shared by the whole process, so a search path or message
    // from an earlier test would otherwise carry over into this one.
    tzEditor().reset();
    tz::MessageSink::clear();
  }
  void TearDown() override {
    // Drops a search path set by the test, since its temporary folder goes away with the test.
    tzEditor().reset();
    DbTest::TearDown();
  }
  CAcadBlockTableMgr mgr;
};

TEST_F(BlockUtilities, FindsBlocksByNameAndNamesById) {
  const AcDbObjectId frame = tzt::addBlock(db, "Frame");
  AcDbObjectId id;
  // Block names match without regard to case.
  EXPECT_EQ(mgr.GetBlockId("FRAME", id), 1);
  EXPECT_EQ(id, frame);
  CString name = "untouched";
  EXPECT_EQ(mgr.GetBlockName(frame, name), 1);
  EXPECT_EQ(name, "Frame");
  // An entity's id names no block record; an unknown name finds nothing.
  name = "untouched";
  EXPECT_EQ(mgr.GetBlockName(tzt::addRectangle(tzt::modelSpace(db), 0, 0, 1, 1), name), 0);
  EXPECT_EQ(name, "untouched");
  // Preset to a real id, so that a lookup which fails must be seen to leave it unchanged.
  AcDbObjectId none = frame;
  EXPECT_EQ(mgr.GetBlockId("Missing", none), 0);
  EXPECT_EQ(none, frame);
  // The lookups take no database and go through the working one, so without it even an existing
  // block or a valid id gives 0. It is put back below for the code that runs afterwards.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_EQ(mgr.GetBlockId("Frame", none), 0);
  EXPECT_EQ(mgr.GetBlockName(frame, name), 0);
  acdbHostApplicationServices()->setWorkingDatabase(db);
}

TEST_F(BlockUtilities, CreateBlockLoadsADrawingFoundOnTheSearchPath) {
  tzt::TempDir dir;
  {
    // The source drawing lives only in this inner scope and is gone before CreateBlock reads the
    // saved file.
    std::unique_ptr<AcDbDatabase> side(new AcDbDatabase(true));
    tzt::addLayer(side.get(), "TitleBlock", 4);
    tzt::addRectangle(side->modelSpaceId(), 0, 0, 420, 297, 0, "TitleBlock");
    tzt::addText(side->modelSpaceId(), "[MIN]", AcGePoint3d(10, 10, 0));
    ASSERT_EQ(side->saveAs(dir.file("a3.dxf").c_str()), Acad::eOk) << side->lastFileError();
  }
  tzEditor().setSearchPath({dir.path()});
  AcDbObjectId blockId;
  ASSERT_EQ(mgr.CreateBlock("a3.dxf", "A3", db, blockId), 1);  // not in the current folder
  EXPECT_TRUE(tz::MessageSink::messages().empty());
  AcDbObjectId found;
  ASSERT_EQ(mgr.GetBlockId("A3", found), 1);
  EXPECT_EQ(found, blockId);
  // The rectangle and the [MIN] text. The layer the rectangle uses has to arrive in the target
  // drawing with it.
  EXPECT_EQ(liveEntities(blockId).size(), 2u);
  EXPECT_EQ(onLayer(blockId, "TitleBlock").size(), 1u);
  EXPECT_FALSE(layerIdOf(db, "TitleBlock").isNull());
}

TEST_F(BlockUtilities, CreateBlockSaysWhichFileIsMissingAndFailsQuietlyOnABadOne) {
  AcDbObjectId blockId;
  EXPECT_EQ(mgr.CreateBlock("nowhere.dxf", "X", db, blockId), 0);
  ASSERT_EQ(tz::MessageSink::messages().size(), 1u);
  EXPECT_EQ(tz::MessageSink::messages()[0], CString("找不到文件") + "nowhere.dxf");
  tzt::TempDir dir;
  tzt::writeFile(dir.file("bad.dxf"), "this is no drawing\n");
  // This file exists, so the missing-file message does not apply; only the return value tells of
  // the failure.
  EXPECT_EQ(mgr.CreateBlock(dir.file("bad.dxf").c_str(), "Bad", db, blockId), 0);
  EXPECT_EQ(tz::MessageSink::messages().size(), 1u);  // no second message
  AcDbObjectId none;
  // Neither attempt may leave an empty block behind under the name it was given.
  EXPECT_EQ(mgr.GetBlockId("X", none), 0);
  EXPECT_EQ(mgr.GetBlockId("Bad", none), 0);
  EXPECT_TRUE(blockId.isNull());
}

TEST_F(BlockUtilities, InsertBlockPlacesAReferenceInTheOwner) {
  const AcDbObjectId frame = tzt::addBlock(db, "Frame");
  tzt::addLayer(db, "Titles");
  AcDbObjectId layoutBlock;
  tzt::addLayout(db, "Sheet", &layoutBlock);
  AcDbObjectId ref;
  // The scales for x and y differ, so a swap would show; z is not passed and has to come out as 1.
  EXPECT_EQ(mgr.InsertBlock(AcGePoint3d(5, 6, 0), 0.25, 2, 3, nullptr, layoutBlock, frame, "Titles", ref), 1);
  ASSERT_FALSE(ref.isNull());
  AcDbBlockReference* r = nullptr;
  ASSERT_EQ(acdbOpenObject(r, ref, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(r->blockTableRecord(), frame);
  EXPECT_EQ(r->position().x, 5);
  EXPECT_EQ(r->rotation(), 0.25);
  EXPECT_EQ(r->scaleFactors().sx, 2);
  EXPECT_EQ(r->scaleFactors().sy, 3);
  EXPECT_EQ(r->scaleFactors().sz, 1);
  EXPECT_EQ(r->layer(), "Titles");
  EXPECT_EQ(r->ownerId(), layoutBlock);
  r->close();
  // No layer named: the current one.
  EXPECT_EQ(mgr.InsertBlock(AcGePoint3d(0, 0, 0), 0, 1, 1, nullptr, layoutBlock, frame, "", ref), 1);
  EXPECT_EQ(onLayer(layoutBlock, "0").size(), 1u + 1u);  // with the overall viewport
}

TEST_F(BlockUtilities, InsertBlockThatCannotBeAppendedLeavesANullId) {
  const AcDbObjectId frame = tzt::addBlock(db, "Frame");
  // Counted before the refusal is armed, which leaves the refusal for InsertBlock to meet.
  const std::size_t before = liveEntities(tzt::modelSpace(db)).size();
  AcDbObjectId ref = frame;
  db->faultPlan().arm(AcDbFaultPlan::kOpen, db->modelSpaceId(), Acad::eRefused, 1);
  // The return value is 1 even though nothing was appended, so a caller has to test the id. It was
  // preset to the frame's id, which proves that the call sets it to null.
  EXPECT_EQ(mgr.InsertBlock(AcGePoint3d(), 0, 1, 1, nullptr, db->modelSpaceId(), frame, "", ref), 1);
  EXPECT_TRUE(ref.isNull());
  ref = frame;
  // A definition that is no block: no broken reference either.
  EXPECT_EQ(mgr.InsertBlock(AcGePoint3d(), 0, 1, 1, nullptr, db->modelSpaceId(), db->layerZero(), "", ref), 1);
  EXPECT_TRUE(ref.isNull());
  EXPECT_EQ(liveEntities(tzt::modelSpace(db)).size(), before);
}

TEST_F(BlockUtilities, CloneEntofLayersCopiesTheEntitiesOfTheNamedLayers) {
  tzt::addLayer(db, "Keep");
  tzt::addLayer(db, "Skip");
  const AcDbObjectId source = tzt::addBlock(db, "Source");
  const AcDbObjectId target = tzt::addBlock(db, "Target");
  tzt::addRectangle(source, 0, 0, 1, 1, 0, "Keep");
  tzt::addRectangle(source, 0, 0, 2, 2, 0, "Skip");
  // On a wanted layer but erased, so it must not be copied.
  const AcDbObjectId gone = tzt::addRectangle(source, 0, 0, 3, 3, 0, "Keep");
  tzt::eraseObject(gone);
  CStringArray none;
  // An empty list of layers counts as success and copies nothing.
  EXPECT_EQ(mgr.CloneEntofLayers(target, source, none), 1);
  EXPECT_TRUE(liveEntities(target).empty());
  CStringArray layers;
  layers.Add("Other");
  layers.Add("KEEP");
  EXPECT_EQ(mgr.CloneEntofLayers(target, source, layers), 1);
  const std::vector<AcDbObjectId> copies = liveEntities(target);
  ASSERT_EQ(copies.size(), 1u);
  // Vertex 2 is the corner opposite the first, so its x gives the size: 1 is the kept rectangle, 2
  // the one on "Skip", 3 the erased one.
  EXPECT_EQ(pointsOf(copies[0])[2].x, 1);
  EXPECT_EQ(onLayer(target, "Keep").size(), 1u);
  EXPECT_EQ(liveEntities(source).size(), 2u);  // the source is unchanged
  // The source and then the target refuse to open. Either one gives 0, and the target still holds
  // just the copy made before.
  db->faultPlan().arm(AcDbFaultPlan::kOpen, source, Acad::eRefused, 1);
  EXPECT_EQ(mgr.CloneEntofLayers(target, source, layers), 0);
  db->faultPlan().arm(AcDbFaultPlan::kOpen, target, Acad::eRefused, 1);
  EXPECT_EQ(mgr.CloneEntofLayers(target, source, layers), 0);
  EXPECT_EQ(liveEntities(target).size(), 1u);
}

TEST_F(BlockUtilities, DeleteAcDbEntityErasesOneLayerOfOneBlock) {
  tzt::addLayer(db, "Hatch");
  const AcDbObjectId block = tzt::addBlock(db, "Sheet");
  const AcDbObjectId other = tzt::addBlock(db, "Other");
  tzt::addRectangle(block, 0, 0, 1, 1, 0, "Hatch");
  const AcDbObjectId kept = tzt::addRectangle(block, 0, 0, 1, 1);
  // Same layer in another block, to show that the erasing stops at the block named.
  tzt::addRectangle(other, 0, 0, 1, 1, 0, "Hatch");
  mgr.DeleteAcDbEntity(block, "Nothing");
  EXPECT_EQ(liveEntities(block).size(), 2u);
  mgr.DeleteAcDbEntity(block, "hatch");
  EXPECT_EQ(liveEntities(block), std::vector<AcDbObjectId>{kept});
  EXPECT_EQ(liveEntities(other).size(), 1u);
}

}  // namespace
