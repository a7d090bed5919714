#pragma once
// From the template's font keyword to a text style of the working drawing.
#include "platform/db/object_id.h"
#include "platform/mfc/cstring.h"

class CFontConfig;
class CTemplateParam;

// The template's font settings as a record. Without a font keyword: the style "BGYHZ",
// not configured (other fields untouched). A TrueType record needs a style name and a
// typeface, a shape-font record a style name, a shape font and a big font, to stay
// configured; a kind that is neither keeps m_fontType and stays configured.
void ReadFontConfig(const CTemplateParam& param, CFontConfig& cfg);

// Chooses the style for cfg: a configured record makes or updates its style through the
// CAD utility library; otherwise, or when that gave no style, the existing style of that
// name is used, its typeface set to "宋体" (its other font settings kept). styleId is the
// style's, or null when there is none. created is set to 1 when the library reported
// success, styleName to the record's style name when it is configured; both are left
// untouched otherwise (either may be null). Always 1.
int SelectFontStyle(const CFontConfig& cfg, AcDbObjectId& styleId, int* created, CString* styleName);

// The free form: reports created and the style name, not the id. Always 1.
int SetFont(const CFontConfig& cfg, int& created, CString& styleName);
