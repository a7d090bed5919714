#include <cmath>

#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/symbol_table_pointer.h"
#include "platform/db/text_style_table_record.h"
#include "services/acad_fun_manager.h"

namespace {

const int kGb2312Charset = 134;  // the character set of code page 936 fonts

// The style of that name open for write, made when it is missing (then it is new and
// resident). Holding nothing on a failure, with nothing left behind.
AcDbTextStyleTableRecordPointer openOrMakeStyle(AcDbDatabase* db, const CString& name) {
  AcDbTextStyleTableRecordPointer style;
  AcDbTextStyleTablePointer table(db, AcDb::kForRead);
  if (table.openStatus() != Acad::eOk) return style;
  AcDbTextStyleTableRecord* raw = nullptr;
  if (table->getAt(name, raw, AcDb::kForWrite) == Acad::eOk) {
    style.acquire(raw);
    return style;
  }
  if (table->has(name) || table->upgradeOpen() != Acad::eOk) return style;  // present but cannot be opened
  style.create();                                                           // deleted unless the table takes it
  AcDbObjectId id;
  if (style->setName(name) != Acad::eOk || table->add(id, style.object()) != Acad::eOk) style.close();
  return style;
}

}  // namespace

int CAcadFunManager::SetTTFStyle(const CString& styleName, const CString& typeface, AcDbDatabase* db,
                                 AcDbObjectId& styleId) {
  if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr || styleName.IsEmpty() || typeface.IsEmpty()) return 0;
  AcDbTextStyleTableRecordPointer style = openOrMakeStyle(db, styleName);
  if (!style) return 0;
  const bool ok = style->setFont(typeface, false, false, kGb2312Charset, 0) == Acad::eOk &&
                  style->setBigFontFileName("") == Acad::eOk;
  styleId = style->objectId();
  return ok ? 1 : 0;
}

int CAcadFunManager::SetCStyle(const CString& styleName, const CString& shxFont, const CString& bigFont,
                               AcDbDatabase* db, AcDbObjectId& styleId, double widthFactor) {
  if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr || styleName.IsEmpty() || shxFont.IsEmpty()) return 0;
  if (!std::isfinite(widthFactor) || widthFactor <= 0) return 0;
  AcDbTextStyleTableRecordPointer style = openOrMakeStyle(db, styleName);
  if (!style) return 0;
  const bool ok = style->setFont("", false, false, 0, 0) == Acad::eOk &&
                  style->setFileName(shxFont) == Acad::eOk && style->setBigFontFileName(bigFont) == Acad::eOk &&
                  style->setXScale(widthFactor) == Acad::eOk;
  styleId = style->objectId();
  return ok ? 1 : 0;
}
