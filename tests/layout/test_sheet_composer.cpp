// The sheet composer chained as the print module chains it: a template block read once,
// then sheets composed in layouts made or cleared for them. Failure paths go through the
// platform's fault plan.
#include <gtest/gtest.h>

#include "layout/sheet_clear.h"
#include "layout/sheet_composer.h"
#include "layout/sheet_template.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/fault_plan.h"
#include "platform/db/text.h"
#include "platform/db/viewport.h"
#include "records/border_config_mgr.h"
#include "template/template_param.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/layout/sheet_decoration_fixture.h"

namespace {
// Entities of the block that are not erased: (kind, viewport number or -1).
std::vector<std::pair<std::string, int>> liveKinds(const AcDbObjectId& blockId) {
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

// The visible single-line texts of the block: their strings in block order.
std::vector<std::string> visibleTexts(const AcDbObjectId& blockId) {
  std::vector<std::string> out;
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return out;
  const std::vector<AcDbObjectId> ids = block->entityIds();
  block->close();
  for (const AcDbObjectId& id : ids) {
    AcDbText* text = nullptr;
    if (id.isErased() || acdbOpenObject(text, id, AcDb::kForRead) != Acad::eOk) continue;
    if (text->visibility() == AcDb::kVisible) out.push_back(text->textString().GetString());
    text->close();
  }
  return out;
}

AcDbObjectId addViewport(const AcDbObjectId& blockId) { return tzt::appendTo(blockId, new AcDbViewport); }
}  // namespace

class ClearSheetTest : public DbTest {};

TEST_F(ClearSheetTest, EverythingGoesButTheOverallViewport) {
  AcDbObjectId block;
  tzt::addLayout(db, "S", &block);
  tzt::addRectangle(block, 0, 0, 10, 10);
  tzt::addText(block, "[MIN]", AcGePoint3d(1, 1, 0));
  addViewport(block);  // a composed viewport is number 0, not the sheet's own
  EXPECT_EQ(tzClearSheet(block), 3);
  EXPECT_EQ(liveKinds(block), (std::vector<std::pair<std::string, int>>{{"VIEWPORT", 1}}));
  EXPECT_EQ(tzClearSheet(block), 0);  // a cleared sheet stays as it is
}

TEST_F(ClearSheetTest, RefusalsAreCountedAndLeaveNothingOpen) {
  AcDbObjectId block;
  tzt::addLayout(db, "S", &block);
  const AcDbObjectId kept = tzt::addRectangle(block, 0, 0, 10, 10);
  tzt::addRectangle(block, 20, 0, 30, 10);
  db->faultPlan().arm(AcDbFaultPlan::kOpenForWrite, kept);
  EXPECT_EQ(tzClearSheet(block), 1);
  EXPECT_EQ(liveKinds(block).size(), 2u);  // the overall viewport and the refused outline
  db->faultPlan().clear();
  db->faultPlan().arm(AcDbFaultPlan::kOpen, block);
  EXPECT_EQ(tzClearSheet(block), -1);
  db->faultPlan().clear();
}

// The decorations' drawing (border "B1" of width 2, template "T" with the map window
// (10, 10) - (290, 200)) with a border-name keyword, a marker keyword and a scale keyword,
// the template read once.
class SheetComposerTest : public SheetDecorationTest {
 protected:
  void SetUp() override {
    SheetDecorationTest::SetUp();
    Keyword("[TZBORDER]", 250, 5);
    Keyword("[DRAWER]", 200, 5);
    Keyword("[scale]", 150, 5);
    templ.reset(new SheetTemplate);
    ASSERT_EQ(tzReadSheetTemplate("T", *templ), SheetError::kNone);
  }
};

TEST_F(SheetComposerTest, TwoViewportsWithoutAPositionWindowAndOnlyTheTitleBlockShown) {
  ASSERT_EQ(tzComposeSheet(request, *templ, result), SheetError::kNone);
  EXPECT_EQ(result.scale, "1800");  // 502 x 302 into 280 x 190: 1:1793, to the nearest hundred
  EXPECT_EQ(result.viewports, 2);
  EXPECT_FALSE(result.replaced);
  EXPECT_TRUE(result.warnings.empty());
  EXPECT_EQ(templ->param->m_minPoint.x, 10);
  EXPECT_EQ(visibleTexts(result.layoutBlockId), (std::vector<std::string>{"B1", "1:1800"}));
  // The template block itself keeps its keyword texts as they were.
  EXPECT_EQ(visibleTexts(templateBlock),
            (std::vector<std::string>{"[MIN]", "[MAX]", "[TZBORDER]", "[DRAWER]", "[scale]"}));

  const AcDbObjectId layoutBlock = result.layoutBlockId;
  result = SheetResult();
  request.autoScale = false;
  request.scale = "500";
  request.keywordValues = {CReplaceKeyWordCfg("[drawer]", "Li"), CReplaceKeyWordCfg("[TZBORDER]", "North"),
                           CReplaceKeyWordCfg("[SCALE]", "1:1")};
  ASSERT_EQ(tzComposeSheet(request, *templ, result), SheetError::kNone);
  EXPECT_TRUE(result.replaced);
  EXPECT_EQ(result.layoutBlockId, layoutBlock);
  EXPECT_EQ(result.scale, "500");
  // A value given wins over the standard one, but the scale stays the sheet's own; a
  // composed sheet holds one template copy.
  EXPECT_EQ(visibleTexts(layoutBlock), (std::vector<std::string>{"North", "Li", "1:500"}));
}

TEST_F(SheetComposerTest, MissingLayersAreWarnedOnceEach) {
  tzt::addLayer(db, "Roads");
  for (const char* n : {" Roads ", "Nope"}) request.frontLayers.Add(n);
  request.backLayers.Add(" Roads ");  // looked up as written
  request.positionLayers.Add("Roads");
  request.keptLayer = "Gone";
  const SheetWarnings w = tzSheetRequestWarnings(request);
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0].kind, SheetWarning::kNoFrontLayer);
  EXPECT_EQ(w[0].subject, "Nope");
  EXPECT_EQ(w[1].kind, SheetWarning::kNoBackLayer);
  EXPECT_EQ(w[1].subject, " Roads ");
  EXPECT_EQ(w[2].kind, SheetWarning::kNoKeptLayer);
  EXPECT_EQ(w[2].subject, "Gone");
}

TEST_F(SheetComposerTest, RefusalsStopTheSheetWithTheirError) {
  AcDbObjectId composedBlock;
  tzt::addLayout(db, "Composed", &composedBlock);
  {
    SheetRequest r = request;
    r.layoutName = "Composed";
    ASSERT_EQ(tzComposeSheet(r, *templ, result), SheetError::kNone);
  }
  AcDbObjectId plainBlock;
  const AcDbObjectId plain = tzt::addLayout(db, "Plain", &plainBlock);
  const struct {
    const char* what;
    const char* layout;
    AcDbFaultPlan::Kind fault;
    AcDbObjectId target;
    SheetError expected;
  } cases[] = {
      {"layout not made", "S", AcDbFaultPlan::kAddToDictionary, db->layoutDictionaryId(),
       SheetError::kLayoutNotCreated},
      {"block not cleared", "Composed", AcDbFaultPlan::kOpen, composedBlock, SheetError::kLayoutBlockUnopened},
      {"template not copied", "Plain", AcDbFaultPlan::kOpenForWrite, plainBlock, SheetError::kTemplateNotCopied},
      {"record not stored", "Plain", AcDbFaultPlan::kExtensionDictionary, plain, SheetError::kRecordNotStored},
  };
  for (const auto& c : cases) {
    SheetRequest r = request;
    r.layoutName = c.layout;
    db->faultPlan().arm(c.fault, c.target);
    SheetResult res;
    EXPECT_EQ(tzComposeSheet(r, *templ, res), c.expected) << c.what;
    EXPECT_GT(db->faultPlan().fired(c.fault), 0) << c.what;
    db->faultPlan().clear();
  }
  SheetRequest model = request;
  model.layoutName = "Model";
  EXPECT_EQ(tzComposeSheet(model, *templ, result), SheetError::kModelLayout);
  SheetRequest far = request;
  far.borderId = AcDbObjectId::kNull;  // no extents: no scale fits
  EXPECT_EQ(tzComposeSheet(far, *templ, result), SheetError::kNoScaleFits);
}

TEST_F(SheetComposerTest, TemplatesWithoutAMapWindowAreRefused) {
  const AcDbObjectId flat = tzt::addBlock(db, "Flat");
  tzt::addText(flat, "[MIN]", AcGePoint3d(10, 10, 0));
  tzt::addText(flat, "[MAX]", AcGePoint3d(290, 10, 0));
  const AcDbObjectId bare = tzt::addBlock(db, "Bare");
  tzt::addText(bare, "[MIN]", AcGePoint3d(10, 10, 0));
  const struct {
    const char* name;
    SheetError expected;
  } cases[] = {
      {"Flat", SheetError::kMapWindowWithoutArea},
      {"Bare", SheetError::kNoMapWindowTexts},
      {"None", SheetError::kTemplateBlockMissing},
      {"*Paper_Space", SheetError::kTemplateIsLayout},
  };
  for (const auto& c : cases) {
    SheetTemplate t;
    EXPECT_EQ(tzReadSheetTemplate(c.name, t), c.expected) << c.name;
  }
  SheetTemplate t;
  EXPECT_EQ(tzInsertSheetTemplate("/nonexistent/T.dxf", "T", t), SheetError::kTemplateFileMissing);
  EXPECT_EQ(tzInsertSheetTemplate(TZ_SOURCE_DIR "/layout", "layout", t), SheetError::kTemplateFileMissing);
}
