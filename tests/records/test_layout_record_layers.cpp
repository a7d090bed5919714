// The layer look-ups of a layout's print record: by name ignoring case, then membership
// in the frozen lists of the three viewports.
#include "platform/db/fault_plan.h"
#include "platform/db/layer_table_record.h"
#include "records/layout_xrecord.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/records/records_helpers.h"

namespace {

using LayoutRecordLayers = DbTest;

// The tests give a CLayoutXrecord lists of layer ids and ask about them by layer name. A look-up
// first turns the name into an id through the drawing's layer table, then searches the one list it
// answers for, so a failure in the first step means "not found" whatever the lists hold. The last
// test checks that copying and assigning a record carry its fields along.
TEST_F(LayoutRecordLayers, EachListAnswersForItsOwnViewport) {
  const AcDbObjectId roads = tzt::addLayer(db, "ROADS");
  const AcDbObjectId water = tzt::addLayer(db, "水系");
  CLayoutXrecord r;
  r.m_frozenFrontLayerIds.append(roads);
  r.m_frozenBackLayerIds.append(water);
  r.m_positionLayerIds.append(water);
  r.m_positionLayerIds.append(roads);

  struct Case {
    const char* name;
    int front, back, position;
  };
  const Case cases[] = {
      {"ROADS", 1, 0, 1},  {"roads", 1, 0, 1},                  // the same word in lower case
      {"Roads", 1, 0, 1},  {"水系", 0, 1, 1},  {"0", 0, 0, 0},  // exists, in no list
      {"NOSUCH", 0, 0, 0},                                      // does not exist
      {"", 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(r.FindFrozenFrontLayer(c.name), c.front) << c.name;
    EXPECT_EQ(r.FindFrozenBackLayer(c.name), c.back) << c.name;
    EXPECT_EQ(r.FindPositionLayer(c.name), c.position) << c.name;
  }
}

TEST_F(LayoutRecordLayers, FindLayerIdIgnoresCaseAndResetsTheId) {
  const AcDbObjectId roads = tzt::addLayer(db, "ROADS");
  const CLayoutXrecord r;
  AcDbObjectId id;
  EXPECT_EQ(r.FindLayerId("roads", id), 1);
  EXPECT_EQ(id, roads);
  // The id still holds ROADS from the call before, so the null check below proves that a failed
  // look-up clears it.
  EXPECT_EQ(r.FindLayerId("NOSUCH", id), 0);
  EXPECT_TRUE(id.isNull());
}

TEST_F(LayoutRecordLayers, AnErasedLayerIsNotFound) {
  const AcDbObjectId gone = tzt::addLayer(db, "GONE");
  AcDbLayerTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, gone, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(rec->erase(), Acad::eOk);
  rec->close();
  CLayoutXrecord r;
  // The erased layer's id stays in the list, so a search by id alone would still find it; the
  // answer has to be 0 because the name no longer resolves.
  r.m_frozenFrontLayerIds.append(gone);
  AcDbObjectId id = gone;
  EXPECT_EQ(r.FindLayerId("GONE", id), 0);
  EXPECT_EQ(r.FindFrozenFrontLayer("GONE"), 0);
}

TEST_F(LayoutRecordLayers, ARefusedLayerTableFindsNothing) {
  const AcDbObjectId roads = tzt::addLayer(db, "ROADS");
  CLayoutXrecord r;
  r.m_frozenFrontLayerIds.append(roads);
  db->faultPlan().arm(AcDbFaultPlan::kOpen, db->layerTableId());
  AcDbObjectId id;
  EXPECT_EQ(r.FindLayerId("ROADS", id), 0);
  EXPECT_EQ(r.FindFrozenFrontLayer("ROADS"), 0);
  // One refusal for each of the two calls: both open the layer table anew, and no earlier result
  // is reused.
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kOpen), 2);
  db->faultPlan().clear();
}

TEST_F(LayoutRecordLayers, CopiesCarryEveryField) {
  CLayoutXrecord r;
  r.m_layoutName = "L";
  r.m_borderHandle[0] = 5;
  r.m_frozenFrontLayerIds.append(db->layerZero());
  r.m_callerIds2.append(db->layerZero());
  r.m_positionWindowMax = AcGePoint3d(7, 8, 9);
  r.m_borderId = db->layerZero();
  CLayoutXrecord copy(r);
  CLayoutXrecord assigned;
  // Assigned to an object that already exists, so that operator= runs; an initialisation in the
  // declaration would call the copy constructor again.
  assigned = r;
  for (const CLayoutXrecord* c : {&copy, &assigned}) {
    EXPECT_EQ(c->m_layoutName, "L");
    EXPECT_EQ(c->m_borderHandle[0], 5);
    // Only element 0 was set, so this one shows that the default of -1 is carried over too.
    EXPECT_EQ(c->m_borderHandle[1], -1);
    ASSERT_EQ(c->m_frozenFrontLayerIds.length(), 1);
    ASSERT_EQ(c->m_callerIds2.length(), 1);
    EXPECT_EQ(c->m_callerIds2[0], db->layerZero());
    EXPECT_EQ(c->m_positionWindowMax, AcGePoint3d(7, 8, 9));
    EXPECT_EQ(c->m_borderId, db->layerZero());
  }
}

}  // namespace
