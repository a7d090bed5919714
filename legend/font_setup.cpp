/*
 * Turns the template's font settings into a text style id in two steps. ReadFontConfig fills a
 * record and decides whether it is complete enough to make a style; SelectFontStyle then makes or
 * updates that style, or falls back to one already in the drawing. The m_isConfigured flag carries
 * the decision between them, so the record must be read first.
 */
#include "legend/font_setup.h"

#include "legend/font_config.h"
#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/symbol_table_pointer.h"
#include "platform/db/text_style_table_record.h"
#include "services/acad_fun_manager.h"
#include "template/template_param.h"

namespace {

const char* const kDefaultStyleName = "BGYHZ";
const char* const kExistingStyleTypeface = "宋体";

// The existing style of that name in the working drawing, its typeface set to the
// standard one; null when the drawing has no such style.
AcDbObjectId UseExistingStyle(const CString& name) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return AcDbObjectId::kNull;
  AcDbObjectId id;
  {
    // The inner scope closes the style table before the record itself is opened for write.
    AcDbTextStyleTablePointer table(db, AcDb::kForRead);
    if (table.openStatus() != Acad::eOk || table->getAt(name, id) != Acad::eOk) return AcDbObjectId::kNull;
  }
  AcDbTextStyleTableRecordPointer style(id, AcDb::kForWrite);
  if (style.openStatus() == Acad::eOk) {
    CString typeface;
    bool bold = false, italic = false;
    int charset = 0, pitchAndFamily = 0;
    // The current flags are read first because setFont replaces them all; passing them back
    // changes the typeface alone.
    style->font(typeface, bold, italic, charset, pitchAndFamily);
    style->setFont(kExistingStyleTypeface, bold, italic, charset, pitchAndFamily);
  }
  // The id is returned even when the record did not open for write; the style then keeps its old
  // typeface.
  return id;
}

}  // namespace

void ReadFontConfig(const CTemplateParam& param, CFontConfig& cfg) {
  if (param.m_hasFontType == 0) {
    cfg.m_textStyleName = kDefaultStyleName;
    cfg.m_isConfigured = 0;
    return;
  }
  const bool ttf = param.m_fontKind.CompareNoCase("TTF") == 0;
  const bool shx = param.m_fontKind.CompareNoCase("SHX") == 0;
  if (ttf) cfg.m_fontType = 1;
  else if (shx) cfg.m_fontType = 0;
  cfg.m_textStyleName = param.m_textStyleName;
  cfg.m_fontName = param.m_fontName;
  cfg.m_bigFontName = param.m_bigFontName;
  cfg.m_isConfigured = 1;
  // An incomplete record is demoted rather than rejected: kind "ttf" with a style name but no
  // typeface ends with 0, so SelectFontStyle looks for an existing style of that name.
  if (ttf && (cfg.m_textStyleName.IsEmpty() || cfg.m_fontName.IsEmpty())) cfg.m_isConfigured = 0;
  if (shx && (cfg.m_textStyleName.IsEmpty() || cfg.m_fontName.IsEmpty() || cfg.m_bigFontName.IsEmpty()))
    cfg.m_isConfigured = 0;
}

int SelectFontStyle(const CFontConfig& cfg, AcDbObjectId& styleId, int* created, CString* styleName) {
  styleId.setNull();
  if (cfg.m_isConfigured == 1) {
    if (styleName != nullptr) *styleName = cfg.m_textStyleName;
    if (!cfg.m_textStyleName.IsEmpty()) {
      int made = 0;
      if (cfg.m_fontType == 1)
        made = g_acadFunManager.SetTTFStyle(cfg.m_textStyleName, cfg.m_fontName, nullptr, styleId);
      else if (cfg.m_fontType == 0)
        made = g_acadFunManager.SetCStyle(cfg.m_textStyleName, cfg.m_fontName, cfg.m_bigFontName, nullptr, styleId,
                                          0.7);
      if (made != 0 && created != nullptr) *created = 1;
    }
    // The id decides here, not the reported result. A configured record with an empty style name
    // or a kind other than 0 and 1 also arrives with a null id.
    if (styleId.isNull()) styleId = UseExistingStyle(cfg.m_textStyleName);
    return 1;
  }
  styleId = UseExistingStyle(cfg.m_textStyleName);
  return 1;
}

int SetFont(const CFontConfig& cfg, int& created, CString& styleName) {
  AcDbObjectId styleId;
  return SelectFontStyle(cfg, styleId, &created, &styleName);
}
