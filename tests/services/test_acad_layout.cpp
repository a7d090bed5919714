/*
 * Switches the current layout to a paper sheet and back to model space, checking that layout,
 * current space and tilemode move together.
 */
#include <gtest/gtest.h>

#include "platform/db/database.h"
#include "services/acad_layout_mgr.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"

namespace {

using LayoutSwitch = DbTest;

TEST_F(LayoutSwitch, PaperLayoutThenModelSpace) {
  AcDbObjectId block;
  const AcDbObjectId layout = tzt::addLayout(db, "图纸1", &block);
  CAcadLayoutMgr mgr;
  ASSERT_EQ(mgr.SetCurrentLayoutId(layout), 1);
  EXPECT_EQ(db->currentLayoutId(), layout);
  EXPECT_EQ(db->currentSpaceId(), block);
  EXPECT_FALSE(db->tilemode());
  ASSERT_EQ(mgr.ChangeToModelSpace(), 1);
  EXPECT_EQ(db->currentSpaceId(), db->modelSpaceId());
  EXPECT_TRUE(db->tilemode());
  EXPECT_EQ(mgr.SetCurrentLayoutId(AcDbObjectId::kNull), 0);
  EXPECT_EQ(mgr.SetCurrentLayoutId(db->modelSpaceId()), 0);  // a block, not a layout
  // Still model space: the two refused ids, null and a block, left the current space alone.
  EXPECT_EQ(db->currentSpaceId(), db->modelSpaceId());
}

}  // namespace
