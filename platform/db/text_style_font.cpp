/*
 * Collects the font names that text measuring needs from a text style, and gives empty names when
 * no style can be reached.
 */
#include "platform/db/text_style_font.h"
#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/object_peek.h"
#include "platform/db/text_style_table_record.h"

TextStyleFont tzTextStyleFont(AcDbObjectId styleId, AcDbDatabase* db) {
  TextStyleFont font;
  if (styleId.isNull()) {
    if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return font;
    styleId = db->textstyle();
  }
  const AcDbTextStyleTableRecord* style = AcDbTextStyleTableRecord::cast(tzPeekObject(styleId));
  if (style == nullptr) return font;
  // The getters below assert read access to a style that was not opened here, so this guard comes
  // before them.
  TzPeekRead peek(style);
  const char* name = nullptr;
  if (style->fileName(name) == Acad::eOk) font.shapeFile = name;
  if (style->bigFontFileName(name) == Acad::eOk) font.bigFontFile = name;
  bool bold = false, italic = false;
  int charset = 0, pitch = 0;
  style->font(font.typeface, bold, italic, charset, pitch);
  return font;
}
