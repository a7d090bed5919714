/*
 * Builds small template drawings on disk, reads the bracketed remarks back from their single-line
 * texts, and checks the results, the notes on odd items and the error record. Each test writes its
 * template into a temporary folder, then reads it through a helper that empties the output list
 * and plants a stale error first. The return value and the error record are checked separately,
 * because a read can fail with the error left clear. The install folder is global state that
 * relative paths depend on, so it is reset after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/db/database.h"
#include "records/field_remark_texts.h"
#include "services/err_info.h"
#include "services/install_path.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/fixtures/dxf_files.h"

namespace {

class FieldRemarkTextsTest : public DbTest {
 protected:
  // The install path outlives the fixture, so a folder set by one test would otherwise steer
  // relative paths in the next.
  void TearDown() override {
    SetInstallPath("");
    DbTest::TearDown();
  }
  // A template drawing file whose model space holds these single-line texts.
  std::string Template(const std::string& name, const std::vector<std::string>& texts) {
    const std::string path = dir.file(name);
    AcDbDatabase tdb(true, true);
    double y = 0;
    // The height drops by 5 before each text is placed, giving y = -5, -10 and so on, so that the
    // order in the list, the order of creation and the order down the page agree.
    for (const std::string& t : texts) tzt::addText(tzt::modelSpace(&tdb), t.c_str(), AcGePoint3d(0, y -= 5, 0));
    EXPECT_EQ(tdb.saveAs(path.c_str()), Acad::eOk);
    expectClean(&tdb);
    return path;
  }
  int Read(const std::string& path) {
    out.clear();
    // The stale error makes the later IsNull checks meaningful: they pass only if the read itself
    // clears the record.
    err.Set(CErrInfo::kError, "stale");
    return ReadFieldRemarkTexts(CString(path), out, err);
  }
  tzt::TempDir dir;
  std::vector<FieldRemarkText> out;
  CErrInfo err;
};

TEST_F(FieldRemarkTextsTest, RemarksOfModelSpaceInOrder) {
  // Nine texts give five results. Plain text, the lower-case rm, [MIN] and the remark with a blank
  // before its bracket yield nothing, while the remark with too few items is still reported,
  // marked as skipped.
  const std::string path = Template(
      "t.dxf", {"[RM=201,AREA,2.5,0,0,1]", "no remark", "[RM=201,AREA,1,2,3]", "[rm=1,a,1,1,1,1]", "[ORM=1,2,3]",
                "[RM=202, 名称 ,1,x,0,1,7,8,9,10]", "[ORM=a,2,3]", "[MIN]", " [RM=9,B,1,1,1,1]"});
  ASSERT_EQ(Read(path), 1);
  EXPECT_TRUE(err.IsNull());
  ASSERT_EQ(out.size(), 5u);
  // A field remark as the template reader gives it; items 7 to 9 are integers of its own.
  EXPECT_EQ(out[0].remark.m_remarkType, 1);
  EXPECT_EQ(out[0].remark.m_layerId, 201);
  EXPECT_EQ(out[0].remark.m_fieldName, "AREA");
  EXPECT_EQ(out[0].remark.m_value1, 2.5);
  EXPECT_EQ(out[0].remark.m_intValue1, 1);
  // The remark has six items and stops at m_intValue1; a missing later integer reads as -1, not 0.
  EXPECT_EQ(out[0].remark.m_intValue3, -1);
  EXPECT_TRUE(out[0].notNumbers.empty());
  // Five items: skipped, and the texts after it are still read.
  EXPECT_TRUE(out[1].skipped);
  EXPECT_EQ(out[1].items, 5);
  EXPECT_EQ(out[2].remark.m_remarkType, 2);
  EXPECT_EQ(out[2].remark.m_value3, 3);
  // The field's name without blanks; items that are no numbers read as 0 and are noted.
  EXPECT_EQ(out[3].remark.m_fieldName, "名称");
  EXPECT_EQ(out[3].remark.m_value2, 0);
  EXPECT_EQ(out[3].remark.m_remarkType, 1);
  EXPECT_EQ(out[3].remark.m_intValue2, 7);
  EXPECT_EQ(out[3].remark.m_intValue3, 8);
  EXPECT_EQ(out[3].remark.m_intValue4, 9);
  // Positions count from 1: the x is the fourth item. The tenth item, 10, is neither stored nor
  // noted.
  EXPECT_EQ(out[3].notNumbers, std::vector<int>{4});
  EXPECT_EQ(out[4].notNumbers, std::vector<int>{1});
}

TEST_F(FieldRemarkTextsTest, FilesThatGiveNoRemarks) {
  EXPECT_EQ(Read(Template("none.dxf", {"plain text", "[unclosed"})), 1);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(err.IsNull());

  // A plain remark of four numbers fails the read, err clear, the remarks before it kept.
  EXPECT_EQ(Read(Template("four.dxf", {"[RM=1,A,1,1,1,1]", "[ORM=1,2,3,4]", "[RM=2,B,1,1,1,1]"})), 0);
  // A 0 with a clear error is possible, so a caller must test the return value and not the error
  // alone.
  EXPECT_TRUE(err.IsNull());
  EXPECT_EQ(out.size(), 1u);

  tzt::writeFile(dir.file("junk.dxf"), "this is no drawing\n");
  ::mkdir(dir.file("folder.dxf").c_str(), 0700);
  // A null text means the message is not compared, only level and code. A folder gives the same
  // code as a missing file, and a file that is no drawing gives code 0 with a message of its own.
  struct Case {
    std::string path;
    CErrInfo::ErrLevel level;
    int code;
    const char* text;
  } cases[] = {
      {"", CErrInfo::kError, 1026, nullptr},
      {dir.file("missing.dxf"), CErrInfo::kError, 1034, nullptr},
      {dir.file("folder.dxf"), CErrInfo::kError, 1034, nullptr},
      {dir.file("junk.dxf"), CErrInfo::kError, 0, "图和cad版本不兼容！"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Read(c.path), 0) << c.path;
    EXPECT_EQ(err.m_level, c.level) << c.path;
    EXPECT_EQ(err.m_prompt.m_code, c.code) << c.path;
    if (c.text) {
      EXPECT_EQ(err.m_prompt.m_text, c.text);
    }
    EXPECT_TRUE(out.empty());
  }
}

TEST_F(FieldRemarkTextsTest, RelativePathsJoinTheInstallFolderWithOneSeparator) {
  Template("rel.dxf", {"[ORM=1,2,3]"});
  // The folder is tried with and without a trailing slash; both must give the same path, and an
  // absolute path must ignore the folder.
  for (const std::string& folder : {dir.path(), dir.path() + "/"}) {
    SetInstallPath(CString(folder));
    EXPECT_EQ(TemplateFilePath("rel.dxf").str(), dir.path() + "/rel.dxf");
    EXPECT_EQ(TemplateFilePath("/abs/t.dxf").str(), "/abs/t.dxf");
    ASSERT_EQ(Read("rel.dxf"), 1) << folder;
    EXPECT_EQ(out.size(), 1u);
  }
}

}  // namespace
