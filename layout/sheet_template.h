#pragma once
// The template a sheet is composed with: a block of the drawing, or a template drawing
// file inserted as a block. Its keyword texts and parameters are read once, for every
// sheet composed with it.
#include <memory>
#include <string>

#include "layout/sheet_status.h"
#include "platform/db/object_id.h"
#include "platform/mfc/cstring.h"
#include "platform/mfc/cstring_array.h"

class CTemplateParam;

struct SheetTemplate {
  SheetTemplate();
  ~SheetTemplate();
  AcDbObjectId blockId;
  CString blockName;
  CStringArray keyTexts;
  std::unique_ptr<CTemplateParam> param;
  bool alreadyDefined = false;  // a drawing's block name was defined: that definition serves
  std::string fileError;        // why a template drawing could not be read ("file:line: what")
};

// The template block of that name: its keyword texts and parameters. A template needs a
// map window ("[MIN]" and "[MAX]" with a positive width and height between them).
SheetError tzReadSheetTemplate(const CString& blockName, SheetTemplate& out);

// The template drawing at path (a regular file) inserted as the block blockName and read
// as above. When the drawing already defines that block, its definition is the template,
// as inserting a drawing into a drawing does (alreadyDefined tells).
SheetError tzInsertSheetTemplate(const CString& path, const CString& blockName, SheetTemplate& out);
