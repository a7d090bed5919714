#pragma once
// The --template option: a block of the drawing, or a template drawing file inserted as a
// block named after the file (layout/sheet_template.h reads it).
#include <string>

#include "layout/sheet_template.h"

// A name ending in ".dxf" (any case) is a template drawing, otherwise a block name (UTF-8).
// False with a message when the template cannot be had or has no map window.
bool tzLoadSheetTemplate(const std::string& name, SheetTemplate& out, std::string& error);

// True when the name ends in ".dxf", ignoring case.
bool tzIsTemplateFile(const std::string& name);
