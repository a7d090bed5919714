/*
 * Checks how font settings travel from template parameters to a text style in the drawing.
 * ReadFontConfig turns the parameters into a CFontConfig, and SelectFontStyle or SetFont then
 * makes the configured style or falls back to an existing one. Both return 1 in every case tried
 * here, even when no style results, so the tests judge them by the style id, the created flag, the
 * name handed back and the style as it reads afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "legend/font_config.h"
#include "legend/font_setup.h"
#include "platform/db/database.h"
#include "platform/db/fault_plan.h"
#include "platform/db/host_services.h"
#include "platform/db/symbol_table.h"
#include "platform/db/text_style_table_record.h"
#include "template/template_param.h"
#include "tests/fixtures/db_fixture.h"

namespace {

// A copy of a style's values, so table and record can be closed before a test compares them. With
// exists at false the other fields hold only their defaults.
struct StyleData {
  bool exists = false;
  AcDbObjectId id;
  std::string typeface, file, bigFont;
  bool bold = false, italic = false;
  int charset = 0, pitch = 0;
  double xScale = 0;
};

class Fonts : public DbTest {
 protected:
  // A style with a typeface and settings that must survive a change of typeface.
  AcDbObjectId AddStyle(const char* name, const char* typeface) {
    AcDbTextStyleTable* table = nullptr;
    EXPECT_EQ(db->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
    AcDbTextStyleTableRecord* style = new AcDbTextStyleTableRecord;
    style->setName(name);
    // Bold, the charset and the pitch are given values a test can recognise later, to show that
    // replacing the typeface does not reset them.
    style->setFont(typeface, true, false, 134, 2);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, style), Acad::eOk);
    // The record is still open for writing after being added. Both objects are closed here so that
    // the code under test can open them itself.
    style->close();
    table->close();
    return id;
  }
  StyleData Style(const char* name) {
    StyleData d;
    AcDbTextStyleTable* table = nullptr;
    if (db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk) return d;
    AcDbTextStyleTableRecord* style = nullptr;
    if (table->getAt(name, style, AcDb::kForRead) == Acad::eOk) {
      d.exists = true;
      d.id = style->objectId();
      CString typeface;
      style->font(typeface, d.bold, d.italic, d.charset, d.pitch);
      d.typeface = typeface.str();
      // One pointer serves both file names. Each is copied into a string while the style is still
      // open, and a null pointer becomes an empty string.
      const char* s = nullptr;
      style->fileName(s);
      d.file = s ? s : "";
      style->bigFontFileName(s);
      d.bigFont = s ? s : "";
      d.xScale = style->xScale();
      style->close();
    }
    table->close();
    return d;
  }
};

// A TrueType entry needs a style name and a typeface to count as configured; an SHX entry needs
// its big font as well. The values are copied even when the entry is incomplete, so the flag alone
// tells whether they can be used.
TEST_F(Fonts, ReadingTheTemplatesFontKeyword) {
  const struct {
    int hasFontType;
    const char *kind, *style, *font, *bigFont;
    int type, configured;
    const char* styleName;
  } cases[] = {
      {0, "TTF", "S", "Arial", "", 9, 0, "BGYHZ"},  // no keyword: the standard style
      {1, "TTF", "S", "Arial", "", 1, 1, "S"},
      {1, "ttf", "S", "Arial", "", 1, 1, "S"},  // the kind ignores case
      {1, "TTF", "S", "", "", 1, 0, "S"},       // no typeface
      {1, "TTF", "", "Arial", "", 1, 0, ""},
      {1, "SHX", "S", "txt.shx", "gbcbig.shx", 0, 1, "S"},
      {1, "Shx", "S", "txt.shx", "", 0, 0, "S"},  // no big font
      {1, "OTF", "S", "", "", 9, 1, "S"},         // neither kind: type kept, configured
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + "/" + c.style + "/" + c.font);
    CTemplateParam p;
    p.m_hasFontType = c.hasFontType;
    p.m_fontKind = c.kind;
    p.m_textStyleName = c.style;
    p.m_fontName = c.font;
    p.m_bigFontName = c.bigFont;
    CFontConfig cfg;
    // Recognisable old values, so each row shows which fields are overwritten. Without the keyword
    // the type 9 and the font name survive, while the style name is replaced and the configured
    // flag drops from 1 to 0.
    cfg.m_fontType = 9;
    cfg.m_fontName = "old";
    cfg.m_isConfigured = 1;
    ReadFontConfig(p, cfg);
    EXPECT_EQ(cfg.m_fontType, c.type);
    EXPECT_EQ(cfg.m_isConfigured, c.configured);
    EXPECT_EQ(cfg.m_textStyleName, c.styleName);
    EXPECT_EQ(cfg.m_fontName, c.hasFontType ? c.font : "old");
  }
  // Types 0 and 1 stand for SHX and TTF, so a fresh record must hold neither, or it would pass for
  // a chosen kind.
  CFontConfig fresh;
  EXPECT_EQ(fresh.m_isConfigured, 0);
  EXPECT_NE(fresh.m_fontType, 0);
  EXPECT_NE(fresh.m_fontType, 1);
}

TEST_F(Fonts, WithoutAFontKeywordTheExistingStyleIsUsed) {
  CTemplateParam p;
  CFontConfig cfg;
  ReadFontConfig(p, cfg);
  AcDbObjectId id;
  // The 7 and the text below are markers: on the path without a configured font neither output is
  // written, whether or not the style is found.
  int created = 7;
  CString name("untouched");
  EXPECT_EQ(SelectFontStyle(cfg, id, &created, &name), 1);
  EXPECT_TRUE(id.isNull());  // the drawing has no "BGYHZ"
  EXPECT_EQ(created, 7);
  EXPECT_EQ(name, "untouched");

  // Stored in lower case while the configuration asks for BGYHZ, so the lookup has to ignore case.
  const AcDbObjectId style = AddStyle("bgyhz", "Arial");
  EXPECT_EQ(SelectFontStyle(cfg, id, &created, &name), 1);
  EXPECT_EQ(id, style);
  const StyleData d = Style("BGYHZ");
  EXPECT_EQ(d.typeface, "宋体");
  EXPECT_TRUE(d.bold);  // the other font settings stay
  EXPECT_EQ(d.charset, 134);
  EXPECT_EQ(d.pitch, 2);
  EXPECT_EQ(created, 7);
  EXPECT_EQ(SetFont(cfg, created, name), 1);
  EXPECT_EQ(created, 7);
  EXPECT_EQ(name, "untouched");
}

TEST_F(Fonts, ConfiguredStylesAreMadeThroughTheUtilityLibrary) {
  CFontConfig ttf;
  ttf.m_fontType = 1;
  ttf.m_textStyleName = "图例字体";
  ttf.m_fontName = "黑体";
  ttf.m_isConfigured = 1;
  int created = 0;
  CString name;
  EXPECT_EQ(SetFont(ttf, created, name), 1);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(name, "图例字体");
  EXPECT_EQ(Style("图例字体").typeface, "黑体");

  CFontConfig shx;
  shx.m_fontType = 0;
  shx.m_textStyleName = "SHX1";
  shx.m_fontName = "txt.shx";
  shx.m_bigFontName = "gbcbig.shx";
  shx.m_isConfigured = 1;
  AcDbObjectId id;
  // Reset, so the 1 expected below must come from this call and not from the TrueType one.
  created = 0;
  // The name output is optional and may be null.
  EXPECT_EQ(SelectFontStyle(shx, id, &created, nullptr), 1);
  EXPECT_EQ(created, 1);
  const StyleData d = Style("SHX1");
  EXPECT_EQ(id, d.id);
  EXPECT_EQ(d.file, "txt.shx");
  EXPECT_EQ(d.bigFont, "gbcbig.shx");
  // An SHX style is made with a width factor of 0.7 and no typeface.
  EXPECT_DOUBLE_EQ(d.xScale, 0.7);
  EXPECT_EQ(d.typeface, "");
}

TEST_F(Fonts, StyleThatCannotBeMadeFallsBackToTheExistingOne) {
  const AcDbObjectId style = AddStyle("S", "Arial");
  CFontConfig cfg;
  cfg.m_fontType = 1;
  cfg.m_textStyleName = "S";
  cfg.m_fontName = "黑体";
  cfg.m_isConfigured = 1;
  // Refuses a single opening for write. The attempt to make the style uses it up, and the fallback
  // can then open the same style and change it.
  db->faultPlan().arm(AcDbFaultPlan::kOpenForWrite, style, Acad::eRefused, 1);
  AcDbObjectId id;
  int created = 0;
  CString name;
  EXPECT_EQ(SelectFontStyle(cfg, id, &created, &name), 1);
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kOpenForWrite), 1);
  db->faultPlan().clear();
  EXPECT_EQ(created, 0);
  EXPECT_EQ(name, "S");
  EXPECT_EQ(id, style);
  // The fallback sets its standard typeface, not the configured one that could not be applied.
  EXPECT_EQ(Style("S").typeface, "宋体");
}

// With an unknown type or an empty style name nothing is made and created stays 0. Since the
// record is flagged as configured, the style name is still handed back, even when it is empty or
// no such style exists.
TEST_F(Fonts, ConfiguredRecordsThatMakeNothing) {
  AddStyle("S", "Arial");
  const struct {
    int type;
    const char* style;
    bool found;
  } cases[] = {
      {-1, "S", true},  // neither kind: the existing style
      {5, "S", true},
      {1, "", false},  // no style name: nothing to look up
      {-1, "NONE", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    CFontConfig cfg;
    cfg.m_fontType = c.type;
    cfg.m_textStyleName = c.style;
    cfg.m_fontName = "黑体";
    cfg.m_isConfigured = 1;
    AcDbObjectId id;
    int created = 0;
    CString name("x");
    EXPECT_EQ(SelectFontStyle(cfg, id, &created, &name), 1);
    EXPECT_EQ(created, 0);
    EXPECT_EQ(name, c.style);
    EXPECT_EQ(!id.isNull(), c.found);
  }
  EXPECT_FALSE(Style("NONE").exists);
  // The two rows that found S replaced its Arial, so falling back changes the style it finds.
  EXPECT_EQ(Style("S").typeface, "宋体");
}

// With no working database even a complete configuration yields a null id and no created style,
// but still returns 1.
TEST_F(Fonts, NoWorkingDrawing) {
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  CFontConfig cfg;
  cfg.m_fontType = 1;
  cfg.m_textStyleName = "S";
  cfg.m_fontName = "黑体";
  cfg.m_isConfigured = 1;
  AcDbObjectId id;
  int created = 0;
  EXPECT_EQ(SelectFontStyle(cfg, id, &created, nullptr), 1);
  EXPECT_TRUE(id.isNull());
  EXPECT_EQ(created, 0);
  // The working database is a global setting that outlasts this test, so it has to point at the
  // fixture's drawing again.
  acdbHostApplicationServices()->setWorkingDatabase(db);
}

}  // namespace
