// Groups of objects and texts that come in runs: a dictionary's entries, a multi-line
// text's contents in chunks and its direction, as files give them and as they are written.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/mtext.h"
#include "platform/db/object_pointer.h"
#include "platform/db/xrecord.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/fixtures/dxf_files.h"

namespace {

std::string fileWith(const std::string& entities, const std::string& objects) {
  return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1018\n  9\n$DWGCODEPAGE\n  3\nANSI_936\n"
         "  9\n$HANDSEED\n  5\n100\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n" +
         entities + "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n" + objects + "  0\nENDSEC\n  0\nEOF\n";
}

std::string xrecord(const char* handle, const char* owner) {
  return std::string("  0\nXRECORD\n  5\n") + handle + "\n330\n" + owner + "\n100\nAcDbXrecord\n280\n1\n  1\nv\n";
}

AcDbObjectId idOf(AcDbDatabase& d, std::uint64_t h) {
  AcDbObjectId id;
  d.getAcDbObjectId(id, false, AcDbHandle(h));
  return id;
}

class DxfObjectGroups : public DbTest {
 protected:
  tzt::TempDir dir;
};

// Entries are read whether the file gives them by 350 or 360; an entry to nothing is
// dropped; the writer gives 360 in a dictionary that owns its entries hard, 350 in the
// others, and leaves out an entry whose object is erased.
TEST_F(DxfObjectGroups, DictionaryEntriesReadByEitherCodeAndWrittenByTheOwnership) {
  const std::string in = dir.file("in.dxf");
  tzt::writeFile(in,
                 fileWith("",
                          "  0\nDICTIONARY\n  5\nB\n330\n0\n100\nAcDbDictionary\n  3\nMINE\n350\nC\n"
                          "  0\nDICTIONARY\n  5\nC\n330\nB\n100\nAcDbDictionary\n281\n1\n"
                          "  3\nA\n350\n40\n  3\nB\n360\n41\n  3\nNONE\n350\n0\n  3\nHARD\n350\nD\n"
                          "  0\nDICTIONARY\n  5\nD\n330\nC\n100\nAcDbDictionary\n280\n1\n281\n1\n"
                          "  3\nX\n350\n42\n  3\nGONE\n360\n43\n" +
                              xrecord("40", "C") + xrecord("41", "C") + xrecord("42", "D") + xrecord("43", "D")));
  AcDbDatabase d(false);
  ASSERT_EQ(d.readDwgFile(in.c_str()), Acad::eOk) << d.lastFileError();
  {
    AcDbObjectPointer<AcDbDictionary> root(idOf(d, 0xC), AcDb::kForRead);
    ASSERT_EQ(root.openStatus(), Acad::eOk);
    EXPECT_EQ(root->numEntries(), 3u);
    AcDbObjectId id;
    ASSERT_EQ(root->getAt("B", id), Acad::eOk);
    EXPECT_EQ(id, idOf(d, 0x41));
    EXPECT_FALSE(root->has("NONE"));
    EXPECT_FALSE(root->isTreatElementsAsHard());
    AcDbObjectPointer<AcDbDictionary> hard(idOf(d, 0xD), AcDb::kForRead);
    ASSERT_EQ(hard.openStatus(), Acad::eOk);
    EXPECT_TRUE(hard->isTreatElementsAsHard());
    EXPECT_EQ(hard->numEntries(), 2u);
  }
  tzt::eraseObject(idOf(d, 0x43));
  const std::string out = dir.file("out.dxf");
  ASSERT_EQ(d.saveAs(out.c_str()), Acad::eOk) << d.lastFileError();
  const std::string written = tzt::readFile(out);
  EXPECT_NE(written.find("100\nAcDbDictionary\n281\n1\n  3\nA\n350\n40\n  3\nB\n350\n41\n  3\nHARD\n350\nD\n"),
            std::string::npos)
      << written;
  EXPECT_NE(written.find("100\nAcDbDictionary\n280\n1\n281\n1\n  3\nX\n360\n42\n  0\n"), std::string::npos)
      << written;
  EXPECT_EQ(written.find("GONE"), std::string::npos);
  EXPECT_EQ(written.find("NONE"), std::string::npos);
  expectClean(&d);
}

// A multi-line text's contents: chunks under 3, the last piece under 1 (a short text has
// only the 1), which ends the text even when other groups come between; chunks after it
// begin the text again. Some writers give a direction
// (11, 21, 31; the y and z may be missing) instead of the rotation: it becomes the
// rotation, unless it has no length.
TEST_F(DxfObjectGroups, MultiLineTextContentsAndDirectionAsFilesGiveThem) {
  constexpr double kPi = 3.14159265358979323846;
  struct Case {
    const char* name;
    std::string groups;  // of the AcDbMText part, after its height
    std::string contents;
    double rotation;
  };
  const std::vector<Case> cases = {
      {"a short text", "  1\nshort\n", "short", 0},
      {"chunks then the last piece", "  3\nab\n  3\ncd\n  1\nef\n", "abcdef", 0},
      {"chunks without a last piece", "  3\nab\n  3\ncd\n 50\n90\n", "abcd", kPi / 2},
      {"a text begun again", "  3\nab\n  1\ncd\n  7\nStandard\n  3\nef\n  1\ngh\n", "efgh", 0},
      {"the last piece after other groups", "  3\nab\n  7\nStandard\n  1\ncd\n", "abcd", 0},
      {"a short text begun again by chunks", "  1\nab\n  3\ncd\n", "cd", 0},
      {"double-byte chunks", "  3\n\xb9\xe6\n  1\n\xbb\xae\n", "\xb9\xe6\xbb\xae", 0},
      {"a direction", "  1\nx\n 11\n0\n 21\n1\n 31\n0\n", "x", kPi / 2},
      {"a direction without y or z", "  1\nx\n 11\n-1\n", "x", kPi},
      {"a direction without z", "  1\nx\n 11\n1\n 21\n-1\n 71\n1\n", "x", -kPi / 4},
      {"a direction without y", "  1\nx\n 11\n1\n 31\n5\n", "x", 0},
      {"a direction after the rotation", "  1\nx\n 50\n30\n 11\n1\n 21\n1\n 31\n0\n", "x", kPi / 4},
      {"a direction of no length", "  1\nx\n 50\n30\n 11\n0\n 21\n0\n 31\n0\n", "x", kPi / 6},
      {"two directions", "  1\nx\n 11\n1\n 21\n1\n 50\n0\n 11\n0\n 21\n-1\n", "x", -kPi / 2},
  };
  std::string entities;
  for (std::size_t k = 0; k < cases.size(); ++k) {
    entities += "  0\nMTEXT\n  5\n" + AcDbHandle(0x30 + k).toString() +
                "\n100\nAcDbEntity\n  8\n0\n100\nAcDbMText\n 10\n0\n 20\n0\n 30\n0\n 40\n2.5\n" + cases[k].groups;
  }
  const std::string in = dir.file("texts.dxf");
  tzt::writeFile(in, fileWith(entities, ""));
  AcDbDatabase d(false);
  ASSERT_EQ(d.readDwgFile(in.c_str()), Acad::eOk) << d.lastFileError();
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(cases[k].name);
    AcDbObjectPointer<AcDbMText> m(idOf(d, 0x30 + k), AcDb::kForRead);
    ASSERT_EQ(m.openStatus(), Acad::eOk);
    EXPECT_EQ(std::string(m->contentsConst()), cases[k].contents);
    EXPECT_NEAR(m->rotation(), cases[k].rotation, 1e-12);
  }
  expectClean(&d);
}

// Contents longer than a chunk are written in chunks of at most 250 bytes under 3 and the
// rest under 1, a chunk ending before a double-byte character that would cross its end;
// the direction is never written (the rotation is).
TEST_F(DxfObjectGroups, MultiLineTextContentsAreWrittenInChunksOnCharacterBoundaries) {
  const std::string a250(250, 'a'), wide = "\xb9\xe6";
  std::string wides;
  for (int i = 0; i < 125; ++i) wides += wide;
  struct Case {
    const char* name;
    std::string contents;
    std::vector<std::pair<int, std::string>> groups;
  };
  const std::vector<Case> cases = {
      {"empty", "", {{1, ""}}},
      {"one chunk's length", a250, {{1, a250}}},
      {"one byte more", a250 + "b", {{3, a250}, {1, "b"}}},
      {"two chunks and a piece", a250 + a250 + "c", {{3, a250}, {3, a250}, {1, "c"}}},
      {"double-byte characters that fill a chunk", wides + wide, {{3, wides}, {1, wide}}},
      {"a double-byte character across a chunk's end", "a" + wides, {{3, "a" + wides.substr(0, 248)}, {1, wide}}},
  };
  std::vector<AcDbObjectId> ids;
  for (const Case& c : cases) {
    AcDbMText* m = new AcDbMText;
    ASSERT_EQ(m->setContents(c.contents.c_str()), Acad::eOk);
    m->setRotation(0.5);
    ids.push_back(tzt::appendTo(tzt::modelSpace(db), m));
  }
  const std::string out = dir.file("texts.dxf");
  ASSERT_EQ(db->saveAs(out.c_str()), Acad::eOk) << db->lastFileError();
  const std::string written = tzt::readFile(out);
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(cases[k].name);
    std::string want = " 71\n1\n";
    for (const auto& g : cases[k].groups) want += "  " + std::to_string(g.first) + "\n" + g.second + "\n";
    want += " 50\n28.64788975654116\n  0\n";
    const std::string head = "  0\nMTEXT\n  5\n" + ids[k].handle().toString() + "\n";
    const std::size_t at = written.find(head);
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(written.find(want, at), std::string::npos) << written.substr(at, 200);
    EXPECT_EQ(written.find(want, at), written.find(" 71\n1\n", at));
  }
  AcDbDatabase back(false);
  ASSERT_EQ(back.readDwgFile(out.c_str()), Acad::eOk) << back.lastFileError();
  for (std::size_t k = 0; k < cases.size(); ++k) {
    AcDbObjectPointer<AcDbMText> m(idOf(back, ids[k].handle().value()), AcDb::kForRead);
    ASSERT_EQ(m.openStatus(), Acad::eOk);
    EXPECT_EQ(std::string(m->contentsConst()), cases[k].contents) << cases[k].name;
  }
  expectClean(&back);
}

}  // namespace
