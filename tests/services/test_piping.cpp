/*
 * Checks direction angles in plan, the lookup of label symbols for line features, and the loading
 * checks that depend on the working database. A symbol is found by way of the layer id stored on
 * the entity, which leads to the catalogue layer and its label symbol; a break in that chain gives
 * an empty list.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "services/entity_property.h"
#include "services/gis_core.h"
#include "services/label_symbol_mgr.h"
#include "services/pipe_line_mgr.h"
#include "services/piping_params.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/fixtures/gis_fixture.h"

namespace {

using Piping = DbTest;

TEST(PipeLineAngle, InTheHalfOpenTurn) {
  const CPipeLineMgr mgr;
  // The start and end points differ in z as well, which must not affect the angle. Coincident
  // points have no direction and give 0.
  const struct {
    double x, y, expected;
  } cases[] = {
      {1, 0, 0},       {0, 1, M_PI / 2},     {-1, 0, M_PI}, {0, -1, 1.5 * M_PI},
      {1, -1e-300, 0}, {1, -1, 1.75 * M_PI}, {0, 0, 0},
  };
  for (const auto& c : cases) {
    const double a = mgr.GetAngle(AcGePoint3d(5, 5, 1), AcGePoint3d(5 + c.x, 5 + c.y, 9));
    EXPECT_NEAR(a, c.expected, 1e-12) << c.x << "," << c.y;
    EXPECT_GE(a, 0);
    EXPECT_LT(a, 2 * M_PI);
  }
}

TEST_F(Piping, LabelSymbolsOfLineFeaturesFromTheCatalogue) {
  // The parameters count as loaded only when the drawing has a catalogue, so the answer changes
  // after the next step.
  EXPECT_EQ(PipingParamsIsLoad(), 0);
  tzt::addGisCatalogue(db);
  EXPECT_EQ(PipingParamsIsLoad(), 1);
  EXPECT_EQ(InitWipeOut(), 1);
  tzt::addLayer(db, "S道路");
  const AcDbObjectId road = tzt::addPolyline(db->modelSpaceId(), {{0, 0}, {10, 0}}, false, 0, "S道路");
  const AcDbObjectId area = tzt::addRectangle(db->modelSpaceId(), 0, 0, 1, 1);
  CFigureInfo info;
  info.SetLayer(getLayer(203));
  ASSERT_EQ(WriteEntityProperty(road, info, 1), 1);
  info.SetLayer(getLayer(201));
  ASSERT_EQ(WriteEntityProperty(area, info, 1), 1);

  CArray<_S_BlockCfg, _S_BlockCfg&> cfgs;
  ASSERT_EQ(CLabelSymbolMgr().GetSymbolConfig(road, cfgs), 1);
  ASSERT_EQ(cfgs.GetSize(), 1);
  EXPECT_EQ(cfgs[0].m_blockName, "ARROW");
  EXPECT_EQ(cfgs[0].m_scaleY, 2);
  // An area feature, a plain entity and a null id have none; the list is replaced.
  const AcDbObjectId plain = tzt::addRectangle(db->modelSpaceId(), 5, 5, 6, 6);
  // On the first pass the list still holds the ARROW entry, so a size of 0 shows that a failed
  // lookup empties it.
  for (const AcDbObjectId& id : {area, plain, AcDbObjectId::kNull}) {
    EXPECT_EQ(CLabelSymbolMgr().GetSymbolConfig(id, cfgs), 0);
    EXPECT_EQ(cfgs.GetSize(), 0);
  }
}

TEST(PipingNoDrawing, NothingToLoadWithoutAWorkingDatabase) {
  // The working database is shared by the process, so it is saved here and put back at the end for
  // the tests that follow.
  AcDbDatabase* before = acdbHostApplicationServices()->workingDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_EQ(InitWipeOut(), 0);
  EXPECT_EQ(PipingParamsIsLoad(), 0);
  acdbHostApplicationServices()->setWorkingDatabase(before);
}

}  // namespace
