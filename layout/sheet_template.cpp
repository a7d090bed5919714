/*
 * Fills a SheetTemplate from a block of the working database, either one already there or one
 * inserted from a drawing file. Both entry functions find the block id first and then share
 * readParams, which checks the block, collects its keyword texts and reads the parameters from
 * them.
 */
#include "layout/sheet_template.h"

#include "platform/db/database.h"

#include <sys/stat.h>

#include "platform/db/block_table_record.h"
#include "platform/db/host_services.h"
#include "layout/acad_block_table_mgr.h"
#include "platform/db/object_pointer.h"
#include "template/template_param.h"

// The parameters are allocated here, so param can be dereferenced from the start. Constructor and
// destructor stand in this file because the header only forward-declares CTemplateParam.
SheetTemplate::SheetTemplate() : param(new CTemplateParam) {}
SheetTemplate::~SheetTemplate() = default;

namespace {
// A block that does not open answers false, the same as an ordinary block.
bool isLayoutBlock(const AcDbObjectId& blockId) {
  AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
  return block.openStatus() == Acad::eOk && block->isLayout();
}

bool hasKeyText(const CStringArray& texts, const char* key) {
  for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
    // Trims a copy, so "  [MIN] " matches and the stored text keeps its blanks. Case must match.
    CString t = texts[i];
    if (t.Trim() == key) return true;
  }
  return false;
}

// The keyword texts and parameters of out.blockId.
SheetError readParams(SheetTemplate& out) {
  if (isLayoutBlock(out.blockId)) return SheetError::kTemplateIsLayout;
  CAcadBlockTableMgr blocks;
  blocks.GetAllKeyTextInBlock(out.blockId, out.keyTexts);
  if (!hasKeyText(out.keyTexts, "[MIN]") || !hasKeyText(out.keyTexts, "[MAX]"))
    return SheetError::kNoMapWindowTexts;
  blocks.ReadTemplateParams(out.blockId, out.keyTexts, *out.param);
  const CTemplateParam& p = *out.param;
  // Written as "not greater than zero" so that a NaN extent is refused along with a zero or
  // negative one: x from 10 to 10 gives 0 and fails.
  if (!(p.m_maxPoint.x - p.m_minPoint.x > 0) || !(p.m_maxPoint.y - p.m_minPoint.y > 0))
    return SheetError::kMapWindowWithoutArea;
  return SheetError::kNone;
}
}  // namespace

SheetError tzReadSheetTemplate(const CString& blockName, SheetTemplate& out) {
  out.blockName = blockName;
  if (!CAcadBlockTableMgr().GetBlockId(blockName, out.blockId)) return SheetError::kTemplateBlockMissing;
  return readParams(out);
}

SheetError tzInsertSheetTemplate(const CString& path, const CString& blockName, SheetTemplate& out) {
  struct stat st;
  // The path must name a regular file even when the block turns out to be defined already and the
  // file is not read.
  if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return SheetError::kTemplateFileMissing;
  out.blockName = blockName;
  CAcadBlockTableMgr blocks;
  out.alreadyDefined = blocks.GetBlockId(blockName, out.blockId) != 0;
  if (!out.alreadyDefined) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!blocks.CreateBlock(path, blockName, db, out.blockId)) {
      // Why, as the reader says it: the drawing read once more, on its own.
      AcDbDatabase side(false);
      // The second read only finds the reason. If it succeeds, fileError is left as it was.
      if (side.readDwgFile(path) != Acad::eOk) out.fileError = side.lastFileError();
      return SheetError::kTemplateFileNotInserted;
    }
  }
  return readParams(out);
}
