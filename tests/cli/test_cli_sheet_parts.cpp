// The command's own parts, run in-process so their failure paths can go through the
// platform's fault plan: clearing a composed sheet, composing one sheet, writing the result.
#include <gtest/gtest.h>

#include "cli/compose_sheet.h"
#include "cli/compose_template.h"
#include "cli/drawing_session.h"
#include "cli/sheet_reset.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/fault_plan.h"
#include "platform/db/viewport.h"
#include "records/border_config_mgr.h"
#include "tests/cli/cli_runner.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"

namespace {
// Entities of the block that are not erased: (kind, viewport number or -1).
std::vector<std::pair<std::string, int>> liveEntities(const AcDbObjectId& blockId) {
  std::vector<std::pair<std::string, int>> live;
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return live;
  const std::vector<AcDbObjectId> ids = block->entityIds();
  block->close();
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    const AcDbViewport* vp = AcDbViewport::cast(ent);
    live.emplace_back(ent->isA()->dxfName(), vp != nullptr ? vp->number() : -1);
    ent->close();
  }
  return live;
}

AcDbObjectId addViewport(const AcDbObjectId& blockId) { return tzt::appendTo(blockId, new AcDbViewport); }
}  // namespace

class ClearSheetTest : public DbTest {};

TEST_F(ClearSheetTest, EverythingGoesButTheOverallViewport) {
  AcDbObjectId block;
  tzt::addLayout(db, "S", &block);
  tzt::addRectangle(block, 0, 0, 10, 10);
  tzt::addText(block, "[MIN]", AcGePoint3d(1, 1, 0));
  addViewport(block);   // a composed viewport is number 0, not the sheet's own
  EXPECT_EQ(tzClearSheet(block), 3);
  EXPECT_EQ(liveEntities(block), (std::vector<std::pair<std::string, int>>{{"VIEWPORT", 1}}));
  EXPECT_EQ(tzClearSheet(block), 0);   // a cleared sheet stays as it is
}

TEST_F(ClearSheetTest, RefusalsAreCountedAndLeaveNothingOpen) {
  AcDbObjectId block;
  tzt::addLayout(db, "S", &block);
  const AcDbObjectId kept = tzt::addRectangle(block, 0, 0, 10, 10);
  tzt::addRectangle(block, 20, 0, 30, 10);
  db->faultPlan().arm(AcDbFaultPlan::kOpenForWrite, kept);
  EXPECT_EQ(tzClearSheet(block), 1);
  EXPECT_EQ(liveEntities(block).size(), 2u);   // the overall viewport and the refused outline
  db->faultPlan().clear();
  db->faultPlan().arm(AcDbFaultPlan::kOpen, block);
  EXPECT_EQ(tzClearSheet(block), -1);
  db->faultPlan().clear();
}

// A drawing with one print border "B1" (width 2) and a template "T" whose map window is
// (10, 10) - (290, 200).
class ComposeSheetTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    border = tzt::addRectangle(tzt::modelSpace(db), 0, 0, 500, 300, 2);
    CBorderConfig config;
    config.m_borderName = "B1";
    ASSERT_EQ(CBorderConfigMgr().WriteBorderConfig(border, config), 1);
    const AcDbObjectId t = tzt::addBlock(db, "T");
    tzt::addText(t, "[MIN]", AcGePoint3d(10, 10, 0));
    tzt::addText(t, "[MAX]", AcGePoint3d(290, 200, 0));
    tzt::addText(t, "[TZBORDER]", AcGePoint3d(250, 5, 0));
    std::string error;
    ASSERT_TRUE(tzLoadSheetTemplate("T", templ, error)) << error;
    request.borderId = border;
    request.borderName = "B1";
    request.layoutName = "S";
  }
  AcDbObjectId border;
  SheetTemplate templ;
  SheetRequest request;
  SheetResult result;
  std::string error;
};

TEST_F(ComposeSheetTest, TwoViewportsWithoutAPositionWindow) {
  ASSERT_TRUE(tzComposeSheet(request, templ, result, error)) << error;
  EXPECT_EQ(result.scale, "1800");   // 502 x 302 into 280 x 190: 1:1793, to the nearest hundred
  EXPECT_EQ(result.viewports, 2);
  EXPECT_FALSE(result.replaced);
  ASSERT_TRUE(tzComposeSheet(request, templ, result, error)) << error;
  EXPECT_TRUE(result.replaced);
}

TEST_F(ComposeSheetTest, AFailedLayoutCreationIsReported) {
  db->faultPlan().arm(AcDbFaultPlan::kAddToDictionary, db->layoutDictionaryId());
  EXPECT_FALSE(tzComposeSheet(request, templ, result, error));
  EXPECT_EQ(error, "layout 'S' cannot be created (is the name valid?)");
  db->faultPlan().clear();
}

TEST_F(ComposeSheetTest, ATemplateThatCannotBeCopiedIsReported) {
  AcDbObjectId block;
  tzt::addLayout(db, "S", &block);
  db->faultPlan().arm(AcDbFaultPlan::kOpenForWrite, block);
  EXPECT_FALSE(tzComposeSheet(request, templ, result, error));
  EXPECT_EQ(error, "the template cannot be copied into layout 'S'");
  db->faultPlan().clear();
}

TEST_F(ComposeSheetTest, ARecordThatCannotBeStoredIsReported) {
  const AcDbObjectId layout = tzt::addLayout(db, "S");
  db->faultPlan().arm(AcDbFaultPlan::kExtensionDictionary, layout);
  EXPECT_FALSE(tzComposeSheet(request, templ, result, error));
  EXPECT_EQ(error, "the print record of layout 'S' cannot be stored");
  EXPECT_GT(db->faultPlan().fired(AcDbFaultPlan::kExtensionDictionary), 0);
  db->faultPlan().clear();
}

TEST(DrawingSessionTest, ADirtyOrRefusedWriteLeavesNoFile) {
  tzt::TempDir dir;
  DrawingSession drawing;
  std::string error;
  ASSERT_TRUE(drawing.load(examplePath(), error)) << error;
  AcDbObject* open = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(open, drawing.db()->layerTableId(), AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(drawing.save(dir.file("out.dxf"), error));
  EXPECT_NE(error.find("1 object(s) left open: " + drawing.db()->layerTableId().handle().toString()), std::string::npos)
      << error;
  open->close();
  EXPECT_FALSE(fileExists(dir.file("out.dxf")));

  drawing.db()->faultPlan().arm(AcDbFaultPlan::kFileWrite, "");
  EXPECT_FALSE(drawing.save(dir.file("out.dxf"), error));
  EXPECT_NE(error.find("out.dxf"), std::string::npos) << error;
  EXPECT_FALSE(fileExists(dir.file("out.dxf")));
  drawing.db()->faultPlan().clear();
  EXPECT_TRUE(drawing.save(dir.file("out.dxf"), error)) << error;
  EXPECT_EQ(drawing.dirt(), "");
}
