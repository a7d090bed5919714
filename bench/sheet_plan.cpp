/*
 * Builds test drawing pieces through the platform's database classes: a square outline left to the
 * caller to place, and a block definition that joins the block table before its texts are
 * appended.
 */
#include "bench/sheet_plan.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/polyline.h"
#include "platform/db/symbol_table.h"
#include "platform/db/text.h"

AcDbPolyline* tzbSquare(double x, double y, double size, double width) {
  AcDbPolyline* pl = new AcDbPolyline(4);
  const double xs[4] = {0, 1, 1, 0}, ys[4] = {0, 0, 1, 1};
  for (unsigned int v = 0; v < 4; ++v)
    pl->addVertexAt(v, AcGePoint2d(x + xs[v] * size, y + ys[v] * size), 0, width, width);
  // Closing draws the fourth side, from the last vertex back to the first.
  pl->setClosed(true);
  return pl;
}

void tzbAddTemplate(AcDbDatabase* db, const char* name,
                    const std::vector<std::pair<const char*, AcGePoint2d>>& texts) {
  AcDbBlockTable* blocks = nullptr;
  if (db->getBlockTable(blocks, AcDb::kForWrite) != Acad::eOk) return;
  AcDbBlockTableRecord* t = new AcDbBlockTableRecord;
  t->setName(name);
  blocks->add(t);
  blocks->close();
  for (const auto& k : texts) {
    AcDbText* text = new AcDbText(AcGePoint3d(k.second.x, k.second.y, 0), k.first);
    // The text belongs to the record once appended, but still has to be closed here.
    t->appendAcDbEntity(text);
    text->close();
  }
  t->close();
}
