/*
 * Turns the text of the --template option into a loaded SheetTemplate. The ending of the name
 * decides the path: a drawing file is inserted as a block, anything else is looked up as a block
 * of the drawing. Both paths end in one SheetError, which is put into words in a single place.
 */
#include "cli/compose_template.h"

#include <strings.h>

#include "cli/cli_messages.h"

// The name must be longer than the ending, so ".dxf" alone is taken as a block name.
bool tzIsTemplateFile(const std::string& name) {
  return name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".dxf") == 0;
}

namespace {
// The block name a template drawing is inserted under: its file name without folder and
// extension.
bool blockNameOfFile(const std::string& path, CString& name) {
  // "sheets/A1.dxf" gives "A1". The last four characters can be cut without a length check because
  // tzIsTemplateFile has already accepted the name; "sheets/.dxf" leaves nothing and is refused.
  std::string stem = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  stem = stem.substr(0, stem.size() - 4);
  return !stem.empty() && tzGbkFromUtf8(stem, name);
}

// Uses the block name and file error that the failed load left in templ, so it must get the same
// object that was passed to the load.
std::string templateErrorText(SheetError e, const std::string& name, const SheetTemplate& templ) {
  const std::string block = tzQuote(templ.blockName);
  switch (e) {
    case SheetError::kTemplateFileMissing: return "--template: no template drawing " + tzQuote(name);
    case SheetError::kTemplateFileNotInserted:
      return "--template: the template drawing " + tzQuote(name) + " cannot be inserted" +
             (templ.fileError.empty() ? std::string() : ": " + tzFileErrorText(templ.fileError, name));
    case SheetError::kTemplateBlockMissing: return "--template: no block named " + tzQuote(name);
    case SheetError::kTemplateIsLayout:
      return "--template: " + block + " is the block of a layout, not a template";
    case SheetError::kNoMapWindowTexts:
      return "template " + block + " has no \"[MIN]\" and \"[MAX]\" keyword texts: its map window is unknown";
    case SheetError::kMapWindowWithoutArea:
      return "template " + block + ": the map window from \"[MIN]\" to \"[MAX]\" has no area";
    default: return "--template: " + tzQuote(name) + " cannot be read";
  }
}
}  // namespace

bool tzLoadSheetTemplate(const std::string& name, SheetTemplate& out, std::string& error) {
  SheetError e = SheetError::kNone;
  if (tzIsTemplateFile(name)) {
    CString blockName;
    if (!blockNameOfFile(name, blockName)) {
      error = "--template: " + tzQuote(name) + " gives no block name in code page 936";
      return false;
    }
    // Only the block name is converted to code page 936; the path is passed on with the bytes it
    // was given.
    e = tzInsertSheetTemplate(CString(name.c_str()), blockName, out);
    if (out.alreadyDefined)
      tzInfo("the drawing already defines block " + tzQuote(out.blockName) + "; that definition is the template");
  } else {
    CString blockName;
    // A name that has no form in code page 936 is reported like a block that does not exist.
    e = tzGbkFromUtf8(name, blockName) ? tzReadSheetTemplate(blockName, out) : SheetError::kTemplateBlockMissing;
  }
  if (e == SheetError::kNone) return true;
  error = templateErrorText(e, name, out);
  return false;
}
