/*
 * Checks how an entity enters a block table record and what a refused append leaves behind. A
 * successful append gives the entity an id, an owner, a place in the record's order and, where
 * none was set, the current layer; it stays open until the caller closes it. After a refusal it is
 * still the caller's and must be appended again or deleted. The last test walks a block with
 * iterators, forwards and backwards.
 */
#include <gtest/gtest.h>
#include "platform/db/block_table_record.h"
#include "platform/db/fault_plan.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/fixtures/probe_entity.h"

namespace {

using Append = DbTest;
using tzt::ProbeEntity;

TEST_F(Append, MakesTheEntityResidentOwnedAndInOrderWithTheDatabaseDefaults) {
  const AcDbObjectId current = tzt::addLayer(db, "Current");
  // Set before the append, since an entity without a layer takes the current one at that moment:
  // first gets Current, second keeps 0.
  ASSERT_EQ(db->setClayer(current), Acad::eOk);
  const AcDbObjectId first = tzt::appendTo(db->modelSpaceId(), new ProbeEntity());
  ProbeEntity* second = new ProbeEntity();
  ASSERT_EQ(second->setLayer("0"), Acad::eOk);  // set before: kept
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId secondId;
  ASSERT_EQ(ms->appendAcDbEntity(secondId, second), Acad::eOk);
  EXPECT_TRUE(second->isWriteEnabled());  // left open for the caller
  EXPECT_EQ(second->objectId(), secondId);
  EXPECT_EQ(ms->entityIds(), (std::vector<AcDbObjectId>{first, secondId}));
  ms->close();
  // The block is already closed, but the entity has its own open and can still be read.
  EXPECT_EQ(second->layerId(), db->layerZero());
  second->close();

  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(ent, first, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(ent->ownerId(), db->modelSpaceId());
  EXPECT_EQ(ent->blockId(), db->modelSpaceId());
  EXPECT_EQ(ent->layerId(), current);
  EXPECT_EQ(ent->layer(), "Current");
  EXPECT_EQ(ent->linetypeId(), db->byLayerLinetype());
  EXPECT_EQ(ent->linetype(), "ByLayer");
  ent->close();
}

TEST_F(Append, RefusesWithoutAWriteOpenAndForAResidentEntity) {
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  // One entity serves all the calls: the refused append leaves it outside the database, so it can
  // be appended after the upgrade.
  ProbeEntity* ent = new ProbeEntity();
  EXPECT_EQ(ms->appendAcDbEntity(ent), Acad::eNotOpenForWrite);
  EXPECT_FALSE(ent->isDatabaseResident());
  ASSERT_EQ(ms->upgradeOpen(), Acad::eOk);
  EXPECT_EQ(ms->appendAcDbEntity(nullptr), Acad::eNullEntityPointer);
  ASSERT_EQ(ms->appendAcDbEntity(ent), Acad::eOk);
  EXPECT_EQ(ms->appendAcDbEntity(ent), Acad::eAlreadyInDb);
  EXPECT_EQ(ms->entityIds().size(), 1u);
  ent->close();
  ms->close();
}

TEST_F(Append, RefusalOfTheFaultPlanLeavesTheEntityToItsMaker) {
  const AcDbObjectId block = tzt::addBlock(db, "Target");
  db->faultPlan().arm(AcDbFaultPlan::kAppendToBlock, block);
  AcDbBlockTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, block, AcDb::kForWrite), Acad::eOk);
  ProbeEntity* ent = new ProbeEntity();
  AcDbObjectId id;
  EXPECT_EQ(rec->appendAcDbEntity(id, ent), Acad::eRefused);
  EXPECT_FALSE(ent->isDatabaseResident());
  EXPECT_TRUE(ent->ownerId().isNull());
  EXPECT_TRUE(id.isNull());
  EXPECT_TRUE(rec->entityIds().empty());
  rec->close();
  // No database has taken the entity, so it must be deleted here, not closed.
  delete ent;
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kAppendToBlock), 1);
  // Only that block refuses.
  EXPECT_FALSE(tzt::appendTo(db->modelSpaceId(), new ProbeEntity()).isNull());
}

TEST_F(Append, RefusesALayerOfAnotherDrawing) {
  AcDbDatabase other;
  const AcDbObjectId foreign = tzt::addLayer(&other, "Foreign");
  ProbeEntity* ent = new ProbeEntity();
  ASSERT_EQ(ent->setLayer(foreign), Acad::eOk);  // not resident: any drawing's layer
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  // The layer was accepted while the entity had no database; the append is where the two drawings
  // are compared.
  EXPECT_EQ(ms->appendAcDbEntity(ent), Acad::eWrongDatabase);
  ms->close();
  EXPECT_FALSE(ent->isDatabaseResident());
  delete ent;
  expectClean(&other);
}

TEST_F(Append, BlockIteratorSkipsErasedEntitiesAndMissesLaterAppends) {
  const AcDbObjectId block = tzt::addBlock(db, "B");
  const AcDbObjectId a = tzt::appendTo(block, new ProbeEntity());
  const AcDbObjectId b = tzt::appendTo(block, new ProbeEntity());
  const AcDbObjectId c = tzt::appendTo(block, new ProbeEntity());
  // With a and c erased, b is the one entity the default iterator should return.
  for (AcDbObjectId id : {a, c}) {
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForWrite), Acad::eOk);
    ent->erase();
    ent->close();
  }
  AcDbBlockTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, block, AcDb::kForWrite), Acad::eOk);
  AcDbBlockTableRecordIterator* it = nullptr;
  ASSERT_EQ(rec->newIterator(it), Acad::eOk);
  // Appended after newIterator, so the iterator must work on the entries it found when it was
  // made.
  const AcDbObjectId d = [&] {
    AcDbObjectId id;
    ProbeEntity* late = new ProbeEntity();
    EXPECT_EQ(rec->appendAcDbEntity(id, late), Acad::eOk);
    late->close();
    return id;
  }();
  std::vector<AcDbObjectId> seen;
  for (; !it->done(); it->step()) {
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(it->getEntity(ent, AcDb::kForRead), Acad::eOk);
    seen.push_back(ent->objectId());
    ent->close();
  }
  delete it;
  EXPECT_EQ(seen, (std::vector<AcDbObjectId>{b}));
  // The two false arguments ask for a walk from the end that includes erased entities. This
  // iterator is made after the late append, so it starts with d.
  rec->newIterator(it, false, false);
  seen.clear();
  for (; !it->done(); it->step(false, false)) {
    AcDbObjectId id;
    it->getEntityId(id);
    seen.push_back(id);
  }
  delete it;
  EXPECT_EQ(seen, (std::vector<AcDbObjectId>{d, c, b, a}));
  rec->close();
}

}  // namespace
