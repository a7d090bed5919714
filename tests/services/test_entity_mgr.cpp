/*
 * Checks that an entity's extents reach the caller's box on success, and that a failed query
 * leaves the box as it was. One extents variable is carried through the first three failing calls,
 * so an overwrite by one of them shows up in a later comparison.
 */
#include <gtest/gtest.h>

#include "platform/db/fault_plan.h"
#include "platform/db/database.h"
#include "services/acad_entity_mgr.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/fixtures/probe_entity.h"

namespace {

using EntityExtents = DbTest;

TEST_F(EntityExtents, MeasuresOrLeavesTheCallersExtents) {
  const AcDbObjectId box =
      tzt::appendTo(db->modelSpaceId(), new tzt::ProbeEntity(AcGePoint3d(1, 2, 0), AcGePoint3d(4, 6, 0)));
  const AcDbObjectId bare = tzt::appendTo(db->modelSpaceId(), new tzt::BareEntity());
  CAcadAcDbEntityMgr mgr;
  AcDbExtents ext;
  ASSERT_EQ(mgr.GetExtends(box, ext), Acad::eOk);
  EXPECT_TRUE(ext.minPoint().isEqualTo(AcGePoint3d(1, 2, 0)));
  EXPECT_TRUE(ext.maxPoint().isEqualTo(AcGePoint3d(4, 6, 0)));

  // Failures keep what the caller had.
  const AcDbExtents before = ext;
  EXPECT_EQ(mgr.GetExtends(bare, ext), Acad::eInvalidExtents);
  EXPECT_TRUE(ext.minPoint().isEqualTo(before.minPoint()) && ext.maxPoint().isEqualTo(before.maxPoint()));
  EXPECT_EQ(mgr.GetExtends(db->layerZero(), ext), Acad::eNotThatKindOfClass);
  // The fault hits the same entity that measured correctly above, so the refused open is the one
  // thing that can explain the different result.
  db->faultPlan().arm(AcDbFaultPlan::kOpen, box);
  EXPECT_EQ(mgr.GetExtends(box, ext), Acad::eRefused);
  EXPECT_TRUE(ext.minPoint().isEqualTo(before.minPoint()) && ext.maxPoint().isEqualTo(before.maxPoint()));
  AcDbExtents fresh;
  EXPECT_EQ(mgr.GetExtends(AcDbObjectId::kNull, fresh), Acad::eNullObjectId);
}

}  // namespace
