/*
 * Covers appending entities to blocks and erasing or restoring objects through g_acadFunManager,
 * on the fixture's database. The thread through the cases is ownership: a successful append hands
 * the entity to the database, while a failed one leaves it with the caller, who must append it
 * elsewhere or delete it. Refusals are provoked by arming the database's fault plan for a given
 * operation and object id.
 */
#include <gtest/gtest.h>

#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/fault_plan.h"
#include "platform/db/host_services.h"
#include "services/acad_fun_manager.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/fixtures/probe_entity.h"

namespace {

using Append = DbTest;
using tzt::ProbeEntity;

// A block that fails to open also gives an empty list, but the EXPECT has then already failed the
// test.
std::vector<AcDbObjectId> entitiesOf(AcDbObjectId blockId) {
  AcDbBlockTableRecord* block = nullptr;
  EXPECT_EQ(acdbOpenObject(block, blockId, AcDb::kForRead), Acad::eOk);
  if (block == nullptr) return {};
  std::vector<AcDbObjectId> ids = block->entityIds();
  block->close();
  return ids;
}

TEST_F(Append, ClosesOrLeavesOpenByTheFlag) {
  const AcDbObjectId block = tzt::addBlock(db, "Legend");
  ProbeEntity* closed = new ProbeEntity();
  AcDbObjectId closedId;
  ASSERT_EQ(g_acadFunManager.appendToBlock(closed, closedId, block), Acad::eOk);
  EXPECT_FALSE(closedId.isNull());
  ProbeEntity* open = new ProbeEntity();
  AcDbObjectId openId;
  // The last argument 0 keeps the entity open for write after the append; left out, as above, it
  // is closed.
  ASSERT_EQ(g_acadFunManager.appendToBlock(open, openId, block, 0), Acad::eOk);
  EXPECT_TRUE(open->isWriteEnabled());  // the caller's to close
  ASSERT_EQ(open->close(), Acad::eOk);
  EXPECT_EQ(entitiesOf(block), (std::vector<AcDbObjectId>{closedId, openId}));
}

TEST_F(Append, RefusedBlockLeavesTheEntityToTheCaller) {
  const AcDbObjectId block = tzt::addBlock(db, "Refusing");
  // The fault is tied to this block's id, so the later append to model space goes through.
  db->faultPlan().arm(AcDbFaultPlan::kAppendToBlock, block);
  ProbeEntity* ent = new ProbeEntity();
  AcDbObjectId id;
  EXPECT_EQ(g_acadFunManager.appendToBlock(ent, id, block), Acad::eRefused);
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kAppendToBlock), 1);
  EXPECT_FALSE(ent->isDatabaseResident());
  EXPECT_TRUE(id.isNull());
  EXPECT_TRUE(entitiesOf(block).empty());
  // Still usable: it goes elsewhere, and the database owns it from then on.
  ASSERT_EQ(g_acadFunManager.appendToPaperOrModelSpace(ent, 0, id), Acad::eOk);
  EXPECT_EQ(entitiesOf(db->modelSpaceId()), (std::vector<AcDbObjectId>{id}));
}

TEST_F(Append, RefusedOpenOfTheBlockAndBadArgumentsKeepTheEntity) {
  db->faultPlan().arm(AcDbFaultPlan::kOpen, db->modelSpaceId(), Acad::eRefused, 1);
  ProbeEntity* ent = new ProbeEntity();
  AcDbObjectId id;
  EXPECT_EQ(g_acadFunManager.appendToPaperOrModelSpace(ent, 0, id), Acad::eRefused);
  EXPECT_FALSE(ent->isDatabaseResident());
  // Only 0 (model space) and 1 (paper space) name a space, so 2 is refused as input.
  EXPECT_EQ(g_acadFunManager.appendToPaperOrModelSpace(ent, 2, id), Acad::eInvalidInput);
  EXPECT_EQ(g_acadFunManager.appendToBlock(nullptr, id, db->modelSpaceId()), Acad::eNullEntityPointer);
  EXPECT_EQ(g_acadFunManager.appendToBlock(ent, id, AcDbObjectId::kNull), Acad::eNullObjectId);
  EXPECT_FALSE(ent->isDatabaseResident());
  // No append succeeded, so the entity still belongs to the test. Deleting one that the database
  // had taken would free it twice.
  delete ent;
}

TEST_F(Append, PaperMeansThePaperSpaceBlockAndNoDatabaseIsRefused) {
  AcDbObjectId id;
  ASSERT_EQ(g_acadFunManager.appendToPaperOrModelSpace(new ProbeEntity(), 1, id), Acad::eOk);
  const std::vector<AcDbObjectId> paper = entitiesOf(db->paperSpaceId());
  // An ASSERT, because back() on an empty vector is undefined.
  ASSERT_FALSE(paper.empty());
  EXPECT_EQ(paper.back(), id);

  // The checks until the working database is put back are EXPECTs, which do not return early, so
  // the restoring line is reached even when one fails.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  ProbeEntity* ent = new ProbeEntity();
  EXPECT_EQ(g_acadFunManager.appendToPaperOrModelSpace(ent, 0, id), Acad::eNoDatabase);
  // An explicit database works without a working one.
  EXPECT_EQ(g_acadFunManager.appendToPaperOrModelSpace(ent, 0, id, db), Acad::eOk);
  acdbHostApplicationServices()->setWorkingDatabase(db);
}

TEST_F(Append, EraseAndUnerase) {
  const AcDbObjectId id = tzt::appendTo(db->modelSpaceId(), new ProbeEntity());
  ASSERT_EQ(g_acadFunManager.EraseAcDbObject(id, 1, "QN_RLI_OBJ"), Acad::eOk);
  EXPECT_TRUE(id.isErased());
  // With the flag left out the call erases, hence eWasErased on the second go; 0 brings the object
  // back.
  EXPECT_EQ(g_acadFunManager.EraseAcDbObject(id), Acad::eWasErased);
  ASSERT_EQ(g_acadFunManager.EraseAcDbObject(id, 0), Acad::eOk);
  EXPECT_FALSE(id.isErased());
  EXPECT_EQ(g_acadFunManager.EraseAcDbObject(AcDbObjectId::kNull), Acad::eNullObjectId);
  db->faultPlan().arm(AcDbFaultPlan::kOpenForWrite, id);
  EXPECT_NE(g_acadFunManager.EraseAcDbObject(id), Acad::eOk);
  EXPECT_FALSE(id.isErased());
}

}  // namespace
