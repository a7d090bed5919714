/*
 * Reads the drawing that the fixture supplies, before any test has added to it, and pins down its
 * starting content. The checks go from the header, which gives ids for layers, spaces and styles,
 * to the records behind those ids, and then compare the two. Records and tables are opened for
 * read and closed again before the test ends. Other tests build on these numbers, such as two
 * layouts and an empty model space.
 */
#include <gtest/gtest.h>
#include "platform/db/block_table_record.h"
#include "platform/db/dictionary.h"
#include "platform/db/entity.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/layout.h"
#include "platform/db/linetype_table_record.h"
#include "platform/db/symbol_table.h"
#include "platform/db/text_style_table_record.h"
#include "platform/db/viewport.h"
#include "tests/fixtures/db_fixture.h"

namespace {

using DefaultDrawing = DbTest;

TEST_F(DefaultDrawing, HoldsTheStandardRecordsAndHeader) {
  AcDbLinetypeTable* linetypes = nullptr;
  ASSERT_EQ(db->getLinetypeTable(linetypes, AcDb::kForRead), Acad::eOk);
  // The names are gathered in iteration order and compared as a whole vector, so an extra linetype
  // or a different order fails as well as a missing one.
  std::vector<CString> names;
  AcDbLinetypeTableIterator* it = nullptr;
  linetypes->newIterator(it);
  for (; !it->done(); it->step()) {
    AcDbLinetypeTableRecord* lt = nullptr;
    ASSERT_EQ(it->getRecord(lt, AcDb::kForRead), Acad::eOk);
    names.push_back(lt->name());
    lt->close();
  }
  delete it;
  linetypes->close();
  EXPECT_EQ(names, (std::vector<CString>{"ByBlock", "ByLayer", "Continuous"}));

  AcDbLayerTableRecord* zero = nullptr;
  ASSERT_EQ(acdbOpenObject(zero, db->layerZero(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(zero->name(), "0");
  EXPECT_EQ(zero->color().colorIndex(), 7);
  EXPECT_EQ(zero->linetypeObjectId(), db->continuousLinetype());
  zero->close();

  AcDbTextStyleTableRecord* standard = nullptr;
  ASSERT_EQ(acdbOpenObject(standard, db->textstyle(), AcDb::kForRead), Acad::eOk);
  // The two file names come back as bare pointers, so they are compared while the record is still
  // open.
  const char* file = nullptr;
  const char* bigFont = nullptr;
  standard->fileName(file);
  standard->bigFontFileName(bigFont);
  EXPECT_EQ(standard->name(), "Standard");
  EXPECT_STREQ(file, "txt");
  EXPECT_STREQ(bigFont, "");
  EXPECT_DOUBLE_EQ(standard->xScale(), 1.0);
  standard->close();

  EXPECT_EQ(db->clayer(), db->layerZero());
  EXPECT_EQ(db->celtype(), db->byLayerLinetype());
  EXPECT_FALSE(db->byBlockLinetype().isNull());
  EXPECT_TRUE(db->tilemode());
  EXPECT_EQ(db->currentSpaceId(), db->modelSpaceId());
  EXPECT_FALSE(db->groupDictionaryId().isNull());
}

TEST_F(DefaultDrawing, LayoutsAndTheirBlocksAreLinkedBothWays) {
  struct Case {
    const char* layout;
    AcDbObjectId block;
    int tab;
  };
  // The tab number also marks the current layout: the case with tab 0, Model, is the one compared
  // with currentLayoutId below.
  const Case cases[] = {{"Model", db->modelSpaceId(), 0}, {"Layout1", db->paperSpaceId(), 1}};
  AcDbDictionary* layouts = nullptr;
  ASSERT_EQ(db->getLayoutDictionary(layouts, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(layouts->numEntries(), 2u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    ASSERT_FALSE(c.block.isNull());
    AcDbLayout* layout = nullptr;
    ASSERT_EQ(layouts->getAt(c.layout, layout, AcDb::kForRead), Acad::eOk);
    CString name;
    layout->getLayoutName(name);
    EXPECT_EQ(name, c.layout);
    EXPECT_EQ(layout->getBlockTableRecordId(), c.block);
    EXPECT_EQ(layout->getTabOrder(), c.tab);
    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(acdbOpenObject(block, c.block, AcDb::kForRead), Acad::eOk);
    // The layout was reached by name and gave the block id; here the block has to give back the
    // same layout, which closes the circle.
    EXPECT_EQ(block->getLayoutId(), layout->objectId());
    EXPECT_TRUE(block->isLayout());
    block->close();
    if (c.tab == 0) {
      EXPECT_EQ(db->currentLayoutId(), layout->objectId());
    }
    layout->close();
  }
  layouts->close();
}

TEST_F(DefaultDrawing, PaperSpaceHoldsItsOverallViewportOnly) {
  AcDbBlockTableRecord* paper = nullptr;
  ASSERT_EQ(acdbOpenObject(paper, db->paperSpaceId(), AcDb::kForRead), Acad::eOk);
  // The ids are copied into a local vector, so they stay usable after the block is closed.
  const std::vector<AcDbObjectId> ids = paper->entityIds();
  paper->close();
  ASSERT_EQ(ids.size(), 1u);
  AcDbViewport* vp = nullptr;
  ASSERT_EQ(acdbOpenObject(vp, ids[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(vp->number(), 1);
  // A centre of (6, 4.5) with width 12 and height 9 puts the viewport's corners at (0, 0) and (12,
  // 9).
  EXPECT_EQ(vp->centerPoint(), AcGePoint3d(6, 4.5, 0));
  EXPECT_DOUBLE_EQ(vp->width(), 12.0);
  EXPECT_DOUBLE_EQ(vp->height(), 9.0);
  EXPECT_EQ(vp->layerId(), db->layerZero());
  EXPECT_EQ(vp->ownerId(), db->paperSpaceId());
  vp->close();

  AcDbBlockTableRecord* model = nullptr;
  ASSERT_EQ(acdbOpenObject(model, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(model->entityIds().empty());
  model->close();
}

}  // namespace
