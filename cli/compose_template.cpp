#include "cli/compose_template.h"

#include <strings.h>
#include <sys/stat.h>

#include "cli/cli_messages.h"
#include "platform/db/block_table_record.h"
#include "platform/db/host_services.h"
#include "template/acad_block_table_mgr.h"
#include "template/template_param.h"

SheetTemplate::SheetTemplate() : param(new CTemplateParam) {}
SheetTemplate::~SheetTemplate() = default;

bool tzIsTemplateFile(const std::string& name) {
  return name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".dxf") == 0;
}

namespace {
bool isLayoutBlock(const AcDbObjectId& blockId) {
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return false;
  const bool layout = block->isLayout();
  block->close();
  return layout;
}

bool hasKeyText(const CStringArray& texts, const char* key) {
  for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
    CString t = texts[i];
    if (t.Trim() == key) return true;
  }
  return false;
}

// The block name a template drawing is inserted under: its file name without folder and
// extension.
bool blockNameOfFile(const std::string& path, CString& name) {
  std::string stem = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  stem = stem.substr(0, stem.size() - 4);
  return !stem.empty() && tzGbkFromUtf8(stem, name);
}

bool insertTemplateFile(const std::string& path, SheetTemplate& out, std::string& error) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "--template: no template drawing " + tzQuote(path);
    return false;
  }
  if (!blockNameOfFile(path, out.blockName)) {
    error = "--template: " + tzQuote(path) + " gives no block name in code page 936";
    return false;
  }
  CAcadBlockTableMgr blocks;
  if (blocks.GetBlockId(out.blockName, out.blockId)) {
    tzInfo("the drawing already defines block " + tzQuote(out.blockName) + "; that definition is the template");
    return true;
  }
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!blocks.CreateBlock(CString(path.c_str()), out.blockName, db, out.blockId)) {
    error = "--template: the template drawing " + tzQuote(path) + " cannot be inserted";
    return false;
  }
  return true;
}
}  // namespace

bool tzLoadSheetTemplate(const std::string& name, SheetTemplate& out, std::string& error) {
  CAcadBlockTableMgr blocks;
  if (tzIsTemplateFile(name)) {
    if (!insertTemplateFile(name, out, error)) return false;
  } else {
    if (!tzGbkFromUtf8(name, out.blockName) || !blocks.GetBlockId(out.blockName, out.blockId)) {
      error = "--template: no block named " + tzQuote(name);
      return false;
    }
  }
  const std::string which = "template " + tzQuote(out.blockName);
  if (isLayoutBlock(out.blockId)) {
    error = "--template: " + tzQuote(out.blockName) + " is the block of a layout, not a template";
    return false;
  }
  blocks.GetAllKeyTextInBlock(out.blockId, out.keyTexts);
  if (!hasKeyText(out.keyTexts, "[MIN]") || !hasKeyText(out.keyTexts, "[MAX]")) {
    error = which + " has no \"[MIN]\" and \"[MAX]\" keyword texts: its map window is unknown";
    return false;
  }
  blocks.ReadTemplateParams(out.blockId, out.keyTexts, *out.param);
  const CTemplateParam& p = *out.param;
  if (!(p.m_maxPoint.x - p.m_minPoint.x > 0) || !(p.m_maxPoint.y - p.m_minPoint.y > 0)) {
    error = which + ": the map window from \"[MIN]\" to \"[MAX]\" has no area";
    return false;
  }
  return true;
}
