/*
 * Composes a sheet from a drawing built in memory and reads back what landed on a layer. SetUp
 * draws the border and the template block and fills the request; a test then adds its texts with
 * Keyword and calls Compose, which reads the template afresh and replaces the result. OnLayer and
 * Warnings look at that result, so they come after Compose.
 */
#include "tests/layout/sheet_decoration_fixture.h"

#include "platform/db/block_table_record.h"
#include "platform/db/polyline.h"
#include "platform/db/text.h"
#include "records/border_config_mgr.h"
#include "tests/fixtures/drawing_builders.h"

void SheetDecorationTest::SetUp() {
  DbTest::SetUp();
  border = tzt::addRectangle(tzt::modelSpace(db), 0, 0, 500, 300, 2);
  CBorderConfig config;
  config.m_borderName = "B1";
  ASSERT_EQ(CBorderConfigMgr().WriteBorderConfig(border, config), 1);
  templateBlock = tzt::addBlock(db, "T");
  Keyword("[MIN]", 10, 10);
  // The two marks span a window of 280 x 190, from (10, 10) to (290, 200).
  Keyword("[MAX]", 290, 200);
  request.borderId = border;
  request.borderName = "B1";
  request.layoutName = "S";
}

void SheetDecorationTest::Keyword(const char* text, double x, double y) {
  tzt::addText(templateBlock, text, AcGePoint3d(x, y, 0));
}

void SheetDecorationTest::Compose(const char* scale) {
  templ.reset(new SheetTemplate);
  // A failed ASSERT leaves only this helper, not the test that called it; the test goes on with
  // whatever result holds.
  ASSERT_EQ(tzReadSheetTemplate("T", *templ), SheetError::kNone);
  request.autoScale = false;
  request.scale = scale;
  result = SheetResult();
  ASSERT_EQ(tzComposeSheet(request, *templ, result), SheetError::kNone);
}

std::vector<LayerEntity> SheetDecorationTest::OnLayer(const char* layer) const {
  std::vector<LayerEntity> out;
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, result.layoutBlockId, AcDb::kForRead) != Acad::eOk) return out;
  const std::vector<AcDbObjectId> ids = block->entityIds();
  // The ids are a copy, so the block can be closed before its entities are opened one by one.
  block->close();
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* ent = nullptr;
    if (id.isErased() || acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    if (ent->layer() == layer) {
      LayerEntity e;
      e.kind = ent->isA()->dxfName();
      if (const AcDbText* t = AcDbText::cast(ent)) {
        e.text = t->textString().str();
        e.x = t->alignmentPoint().x;
        e.y = t->alignmentPoint().y;
      } else if (const AcDbPolyline* pl = AcDbPolyline::cast(ent)) {
        AcGePoint2d p;
        // Each vertex is read on its own; a polyline with a single vertex keeps x1 and y1 at 0.
        if (pl->getPointAt(0, p) == Acad::eOk) e.x = p.x, e.y = p.y;
        if (pl->getPointAt(1, p) == Acad::eOk) e.x1 = p.x, e.y1 = p.y;
        e.closed = pl->isClosed();
      }
      out.push_back(e);
    }
    ent->close();
  }
  return out;
}

std::vector<std::string> SheetDecorationTest::Warnings() const {
  std::vector<std::string> out;
  for (const SheetWarning& w : result.warnings) out.push_back(w.subject.str());
  return out;
}
