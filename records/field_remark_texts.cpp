/*
 * Reads the bracketed remark texts from the model space of a template drawing and parses them into
 * records. The file is loaded into a separate database that lives only during the call, so the
 * texts are collected as strings first and parsed afterwards. Texts beginning "[RM=" become type 1
 * and those beginning "[ORM=" type 2; other bracketed texts are dropped. Items that do not read as
 * numbers are noted by position and do not stop the parse.
 */
#include "records/field_remark_texts.h"

#include <cstdlib>
#include <memory>

#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/object_pointer.h"
#include "platform/db/symbol_table_pointer.h"
#include "platform/db/text.h"
#include "records/mbcs_trim.h"
#include "services/common_fun_manager.h"
#include "services/err_info.h"
#include "services/file_util.h"
#include "services/install_path.h"
#include "template/key_text_value.h"

namespace {

// An item read as a number is one when something of it reads: "12abc" reads as 12.
bool IsNumber(const CString& item) {
  const char* s = item;
  char* end = nullptr;
  std::strtod(s, &end);
  // strtod leaves end at the start when nothing converts, so "abc" and an empty item are both
  // refused.
  return end != s;
}

CString RemovedAll(const CString& text, const char* keyword) {
  CString t = text;
  t.Replace(keyword, "");
  // With the keyword gone, the last character is the closing bracket: "[RM=3,Name,1,2,0,5]"
  // becomes "3,Name,1,2,0,5", ready to be split at the commas.
  return tzkey::DropLastChar(t);
}

// "[RM=" layer, field, three numbers, an integer, up to three more integers.
void ReadFieldRemark(const CString& text, FieldRemarkText& r) {
  r.remark = CRemark();
  r.remark.m_remarkType = 1;
  CStringArray items;
  g_commonFunManager.AnalyseStringToArray(RemovedAll(text, "[RM="), ",", items);
  r.items = static_cast<int>(items.GetSize());
  // The first six items are required. A shorter remark is only marked as skipped, and the caller
  // still lists it with its text and item count.
  if (r.items < 6) {
    r.skipped = true;
    return;
  }
  // A blank after a comma would keep the name from matching its field: names are trimmed.
  for (int i = 0; i < r.items && i < 9; ++i) {
    items[i] = TrimMbcsSpace(items[i]);
    // Item 1 is the field name and may be any text. Positions are noted counting from 1, so
    // "[RM=x,Name,1,2,0,5]" notes 1, and its layer id then reads as 0.
    if (i != 1 && !IsNumber(items[i])) r.notNumbers.push_back(i + 1);
  }
  r.remark.m_layerId = std::atoi(items[0]);
  r.remark.m_fieldName = items[1];
  r.remark.m_value1 = std::strtod(items[2], nullptr);
  r.remark.m_value2 = std::strtod(items[3], nullptr);
  r.remark.m_value3 = std::strtod(items[4], nullptr);
  r.remark.m_intValue1 = std::atoi(items[5]);
  // The last three integers are optional; an absent one keeps the value a fresh CRemark has.
  if (r.items > 6) r.remark.m_intValue2 = std::atoi(items[6]);
  if (r.items > 7) r.remark.m_intValue3 = std::atoi(items[7]);
  if (r.items > 8) r.remark.m_intValue4 = std::atoi(items[8]);
}

// "[ORM=" three numbers; false when there are not exactly three.
bool ReadPlainRemark(const CString& text, FieldRemarkText& r) {
  r.remark = CRemark();
  r.remark.m_remarkType = 2;
  CStringArray items;
  g_commonFunManager.AnalyseStringToArray(RemovedAll(text, "[ORM="), ",", items);
  r.items = static_cast<int>(items.GetSize());
  // A wrong count here ends the whole read with 0, whereas a short "[RM=" remark is merely
  // skipped.
  if (r.items != 3) return false;
  for (int i = 0; i < 3; ++i)
    if (!IsNumber(items[i])) r.notNumbers.push_back(i + 1);
  r.remark.m_value1 = std::strtod(items[0], nullptr);
  r.remark.m_value2 = std::strtod(items[1], nullptr);
  r.remark.m_value3 = std::strtod(items[2], nullptr);
  return true;
}

// The bracketed texts of model space, in its order.
bool ModelSpaceKeyTexts(AcDbDatabase& db, CStringArray& texts) {
  AcDbBlockTablePointer table(&db, AcDb::kForRead);
  if (table.openStatus() != Acad::eOk) return false;
  AcDbBlockTableRecord* opened = nullptr;
  const Acad::ErrorStatus es = table->getAt("*Model_Space", opened, AcDb::kForRead);
  table.close();
  if (es != Acad::eOk) return false;
  AcDbObjectPointer<AcDbBlockTableRecord> model;
  // The pointer takes over the open record and closes it on every return below.
  model.acquire(opened);
  AcDbBlockTableRecordIterator* it = nullptr;
  if (model->newIterator(it) != Acad::eOk) return true;
  std::unique_ptr<AcDbBlockTableRecordIterator> walk(it);
  for (; !walk->done(); walk->step()) {
    AcDbEntity* opened = nullptr;
    // An entity that does not open is passed over, so it cannot hide the texts after it.
    if (walk->getEntity(opened, AcDb::kForRead) != Acad::eOk) continue;
    AcDbEntityPointer ent;
    ent.acquire(opened);
    if (const AcDbText* text = AcDbText::cast(ent.object())) {
      const CString s = text->textString();
      if (!s.IsEmpty() && s.GetAt(0) == '[' && s.GetAt(s.GetLength() - 1) == ']') texts.Add(s);
    }
  }
  return true;
}

}  // namespace

CString TemplateFilePath(const CString& templatePath) {
  // A path that is not relative is used as it stands.
  if (!PathIsRelativeA(templatePath)) return templatePath;
  CString folder = GetInstallPath();
  if (!folder.IsEmpty()) {
    const char last = folder.GetAt(folder.GetLength() - 1);
    if (last != '/' && last != '\\') folder += '/';
  }
  CString relative = templatePath;
  // Leading separators go, because the folder already ends in one: "C:/App" and "/dwg/a.dwg" give
  // "C:/App/dwg/a.dwg".
  while (!relative.IsEmpty() && (relative.GetAt(0) == '/' || relative.GetAt(0) == '\\'))
    relative = relative.Mid(1);
  CString path;
  path.Format("%s%s", static_cast<const char*>(folder), static_cast<const char*>(relative));
  return path;
}

int ReadFieldRemarkTexts(const CString& templatePath, std::vector<FieldRemarkText>& out, CErrInfo& err) {
  err.SetNull();
  if (templatePath.IsEmpty()) {
    err.Set(CErrInfo::kError, 1026);
    return 0;
  }
  const CString path = TemplateFilePath(templatePath);
  if (!IsExistFile(path)) {
    err.Set(CErrInfo::kError, 1034);
    return 0;
  }
  // The separate database goes on every path out.
  std::unique_ptr<AcDbDatabase> db(new AcDbDatabase(false, false));
  if (db->readDwgFile(path, _SH_DENYNO, false, nullptr) != Acad::eOk) {
    err.Set(CErrInfo::kError, CString("图和cad版本不兼容！"));
    return 0;
  }
  CStringArray texts;
  if (!ModelSpaceKeyTexts(*db, texts)) return 0;
  for (const CString& raw : texts) {
    FieldRemarkText r;
    r.text = TrimMbcsSpace(raw);
    if (tzkey::BeginsWith(r.text, "[RM=")) {
      ReadFieldRemark(r.text, r);
    } else if (tzkey::BeginsWith(r.text, "[ORM=")) {
      // Remarks parsed before this one stay in out although the result is 0.
      if (!ReadPlainRemark(r.text, r)) return 0;
    } else {
      continue;
    }
    out.push_back(r);
  }
  return 1;
}
