#pragma once
// The template a sheet is composed with: a block of the drawing, or a template drawing
// file inserted as a block named after the file. Its keyword texts are read once.
#include <memory>
#include <string>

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
};

// A name ending in ".dxf" (any case) is a template drawing, otherwise a block name (UTF-8).
// A drawing whose block name is already defined uses that definition, as inserting a
// drawing into a drawing does. False with a message when the template cannot be had, or
// has no map window ("[MIN]" and "[MAX]" with a positive width and height between them).
bool tzLoadSheetTemplate(const std::string& name, SheetTemplate& out, std::string& error);

// True when the name ends in ".dxf", ignoring case.
bool tzIsTemplateFile(const std::string& name);
