#include <cmath>

#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/text_style_table_record.h"
#include "services/acad_fun_manager.h"

namespace {

const int kGb2312Charset = 134;   // the character set of code page 936 fonts

// Opens the style of that name for write, making it when it is missing (then it is new
// and resident). Null on a failure, with nothing left behind.
AcDbTextStyleTableRecord* openOrMakeStyle(AcDbDatabase* db, const CString& name) {
  AcDbTextStyleTable* table = nullptr;
  if (db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk) return nullptr;
  AcDbTextStyleTableRecord* style = nullptr;
  if (table->getAt(name, style, AcDb::kForWrite) == Acad::eOk) {
    table->close();
    return style;
  }
  if (table->has(name) || table->upgradeOpen() != Acad::eOk) {   // present but cannot be opened
    table->close();
    return nullptr;
  }
  style = new AcDbTextStyleTableRecord;
  AcDbObjectId id;
  if (style->setName(name) != Acad::eOk || table->add(id, style) != Acad::eOk) {
    table->close();
    delete style;   // never made resident
    return nullptr;
  }
  table->close();
  return style;
}

}  // namespace

int CAcadFunManager::SetTTFStyle(const CString& styleName, const CString& typeface, AcDbDatabase* db,
                                 AcDbObjectId& styleId) {
  if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr || styleName.IsEmpty() || typeface.IsEmpty()) return 0;
  AcDbTextStyleTableRecord* style = openOrMakeStyle(db, styleName);
  if (style == nullptr) return 0;
  const bool ok = style->setFont(typeface, false, false, kGb2312Charset, 0) == Acad::eOk &&
                  style->setBigFontFileName("") == Acad::eOk;
  styleId = style->objectId();
  style->close();
  return ok ? 1 : 0;
}

int CAcadFunManager::SetCStyle(const CString& styleName, const CString& shxFont, const CString& bigFont,
                               AcDbDatabase* db, AcDbObjectId& styleId, double widthFactor) {
  if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr || styleName.IsEmpty() || shxFont.IsEmpty()) return 0;
  if (!std::isfinite(widthFactor) || widthFactor <= 0) return 0;
  AcDbTextStyleTableRecord* style = openOrMakeStyle(db, styleName);
  if (style == nullptr) return 0;
  const bool ok = style->setFont("", false, false, 0, 0) == Acad::eOk &&
                  style->setFileName(shxFont) == Acad::eOk &&
                  style->setBigFontFileName(bigFont) == Acad::eOk &&
                  style->setXScale(widthFactor) == Acad::eOk;
  styleId = style->objectId();
  style->close();
  return ok ? 1 : 0;
}
