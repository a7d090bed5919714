/*
 * Converts entity names to object ids and back, and looks up the last entity of the working
 * database. A small helper turns each lookup into an id, with a failed search becoming the null
 * id, so the tests can compare ids directly. The lookup test adds and erases entities in one
 * drawing step by step, so each expectation depends on the steps before it.
 */
#include <gtest/gtest.h>

#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/ed/editor.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/fixtures/probe_entity.h"

namespace {

using EntityNames = DbTest;

AcDbObjectId lastEntity() {
  ads_name n;
  // A search that finds nothing must also make the name nil; n is uninitialised until the call.
  if (acdbEntLast(n) != RTNORM) {
    EXPECT_TRUE(ads_name_nil(n));
    return AcDbObjectId::kNull;
  }
  AcDbObjectId id;
  EXPECT_EQ(acdbGetObjectId(id, n), Acad::eOk);
  return id;
}

TEST_F(EntityNames, NamesAndIdsRoundTrip) {
  const AcDbObjectId id = tzt::appendTo(db->modelSpaceId(), new tzt::ProbeEntity());
  ads_name n;
  ASSERT_EQ(acdbGetAdsName(n, id), Acad::eOk);
  AcDbObjectId back;
  ASSERT_EQ(acdbGetObjectId(back, n), Acad::eOk);
  EXPECT_EQ(back, id);
  ads_name copy;
  ads_name_set(n, copy);
  EXPECT_TRUE(ads_name_equal(n, copy));
  // n still holds the valid name from above, so a failed conversion is seen to clear its output
  // rather than leave the old value. The same goes for back, which held id.
  EXPECT_EQ(acdbGetAdsName(n, AcDbObjectId::kNull), Acad::eNullObjectId);
  EXPECT_TRUE(ads_name_nil(n));
  EXPECT_EQ(acdbGetObjectId(back, n), Acad::eNullObjectId);
  EXPECT_TRUE(back.isNull());
}

TEST_F(EntityNames, LastIsTheNewestDrawnEntityNotErasedNotInABlockDefinition) {
  // The default drawing's only entity is Layout1's overall viewport.
  const AcDbObjectId first = lastEntity();
  EXPECT_FALSE(first.isNull());
  const AcDbObjectId model = tzt::appendTo(db->modelSpaceId(), new tzt::ProbeEntity());
  EXPECT_EQ(lastEntity(), model);
  const AcDbObjectId paper = tzt::appendTo(db->paperSpaceId(), new tzt::ProbeEntity());
  EXPECT_EQ(lastEntity(), paper);
  // The block's entity and the layer record are both newer than paper, yet neither may be
  // returned.
  const AcDbObjectId block = tzt::addBlock(db, "Symbol");
  tzt::appendTo(block, new tzt::ProbeEntity());
  tzt::addLayer(db, "AfterwardsNotAnEntity");
  EXPECT_EQ(lastEntity(), paper);
  // Erasing the newest makes the one before it last again.
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(ent, paper, AcDb::kForWrite), Acad::eOk);
  ent->erase();
  ent->close();
  EXPECT_EQ(lastEntity(), model);
  // The newest may be open for write: nothing is opened to find it.
  ASSERT_EQ(acdbOpenAcDbEntity(ent, model, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(lastEntity(), model);
  ent->close();

  // The fixture's drawing is made current again before empty is destroyed, so the working database
  // never refers to a dead object.
  AcDbDatabase empty(false);
  acdbHostApplicationServices()->setWorkingDatabase(&empty);
  EXPECT_TRUE(lastEntity().isNull());
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_TRUE(lastEntity().isNull());
  acdbHostApplicationServices()->setWorkingDatabase(db);
}

}  // namespace
