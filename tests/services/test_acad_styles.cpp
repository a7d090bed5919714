/*
 * Checks that text styles are created or updated by name, as TrueType or as shape-font styles.
 * Each test calls SetTTFStyle or SetCStyle and reads the record back, since updating must keep the
 * object id and replace the fonts in place. A return of 0 means that the call was refused.
 */
#include <gtest/gtest.h>

#include "platform/db/database.h"
#include "platform/db/text_style_table_record.h"
#include "services/acad_fun_manager.h"
#include "tests/fixtures/db_fixture.h"

namespace {

using Styles = DbTest;

// The defaults, 0 and -1, differ from the values expected by the tests, so a failed read cannot
// pass for a good one.
struct Style {
  CString typeface, file, bigFont;
  double xScale = 0;
  int charset = -1;
};

Style read(AcDbObjectId id) {
  Style s;
  AcDbTextStyleTableRecord* rec = nullptr;
  EXPECT_EQ(acdbOpenObject(rec, id, AcDb::kForRead), Acad::eOk);
  if (rec == nullptr) return s;
  bool bold = false, italic = false;
  int pitch = 0;
  rec->font(s.typeface, bold, italic, s.charset, pitch);
  // One pointer serves both names, so each is copied into a CString before the next call
  // overwrites it.
  const char* name = nullptr;
  rec->fileName(name);
  s.file = name;
  rec->bigFontFileName(name);
  s.bigFont = name;
  s.xScale = rec->xScale();
  rec->close();
  return s;
}

TEST_F(Styles, TrueTypeStyleIsMadeThenUpdatedInPlace) {
  AcDbObjectId id;
  // With a null database the style still lands in db: the second call names db and gets the same
  // id.
  ASSERT_NE(g_acadFunManager.SetTTFStyle("图例", "宋体", nullptr, id), 0);
  ASSERT_FALSE(id.isNull());
  Style s = read(id);
  EXPECT_EQ(s.typeface, "宋体");
  EXPECT_EQ(s.charset, 134);
  AcDbObjectId again;
  ASSERT_NE(g_acadFunManager.SetTTFStyle("图例", "黑体", db, again), 0);
  EXPECT_EQ(again, id);
  EXPECT_EQ(read(id).typeface, "黑体");
  AcDbObjectId none;
  EXPECT_EQ(g_acadFunManager.SetTTFStyle("", "宋体", db, none), 0);
  EXPECT_EQ(g_acadFunManager.SetTTFStyle("X", "", db, none), 0);
}

TEST_F(Styles, ShapeFontStyleTakesFontsAndWidthFactor) {
  // The default drawing's Standard is updated, not duplicated.
  AcDbObjectId standard;
  ASSERT_NE(g_acadFunManager.SetCStyle("standard", "romans.shx", "gbcbig.shx", db, standard), 0);
  // The lower-case name found the existing style, so no second one was made.
  EXPECT_EQ(standard, db->textstyle());
  Style s = read(standard);
  EXPECT_EQ(s.file, "romans.shx");
  EXPECT_EQ(s.bigFont, "gbcbig.shx");
  // This call left out the width factor, and 0.7 is the default.
  EXPECT_DOUBLE_EQ(s.xScale, 0.7);
  EXPECT_TRUE(s.typeface.IsEmpty());
  // A style that was TrueType becomes a shape-font style.
  AcDbObjectId id;
  ASSERT_NE(g_acadFunManager.SetTTFStyle("Mixed", "宋体", db, id), 0);
  ASSERT_NE(g_acadFunManager.SetCStyle("Mixed", "txt.shx", "hztxt.shx", db, id, 0.8), 0);
  s = read(id);
  EXPECT_TRUE(s.typeface.IsEmpty());
  EXPECT_DOUBLE_EQ(s.xScale, 0.8);
  // A width factor that is not positive changes nothing.
  for (double bad : {0.0, -1.0, std::nan("")}) {
    // NaN is in the list because it compares false with everything and would pass a plain test for
    // <= 0. The file name staying txt.shx shows that nothing was written.
    EXPECT_EQ(g_acadFunManager.SetCStyle("Mixed", "other.shx", "", db, id, bad), 0);
    EXPECT_EQ(read(id).file, "txt.shx");
  }
}

}  // namespace
