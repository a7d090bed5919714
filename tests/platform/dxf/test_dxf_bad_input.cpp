/*
 * Feeds damaged drawing files to the reader and checks that each is refused with the right status,
 * a message naming file and line, and an unchanged database. Most cases are one small good file
 * with a piece replaced, inserted or cut off, and the expected line is computed from the damaged
 * text itself. The fixture compares the database before and after each refused read, then adds a
 * text to show it still works. Other tests prove that the good file loads, and cover failures that
 * have no line and a line of enormous length.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/fault_plan.h"
#include "platform/db/line.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/fixtures/dxf_files.h"

namespace {

// A small drawing file, cut into its lines so that a case can change one and name it.
std::string goodFile() {
  // Group codes and values stand on alternate lines. The cases search for exact pieces of this
  // text, padding included, so a change of spacing or values here must be carried into their
  // search strings. Handles are hexadecimal: the line is 20, the text 21, and the next free one is
  // given as 100.
  return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\n100\n  0\nENDSEC\n"
         "  0\nSECTION\n  2\nENTITIES\n"
         "  0\nLINE\n  5\n20\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n"
         "  0\nTEXT\n  5\n21\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n2.5\n  1\nabc\n 72\n0\n"
         "  0\nENDSEC\n  0\nEOF\n";
}

// Changes the first match only. If nothing matches, the text comes back unchanged, so a case with
// an outdated search string fails because the good file is read without error.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
  const std::size_t p = s.find(from);
  if (p != std::string::npos) s.replace(p, from.size(), to);
  return s;
}

// The number of the line where `needle` begins (1-based), its first or last place.
long lineOf(const std::string& text, const std::string& needle, bool last = false) {
  // Counts the line ends before the match and adds one: in the good file "  0\nTEXT" has 36 before
  // it, so the answer is 37. A missing needle gives -1, which no correct message can name.
  const std::size_t p = last ? text.rfind(needle) : text.find(needle);
  if (p == std::string::npos) return -1;
  long line = 1;
  for (std::size_t i = 0; i < p; ++i)
    if (text[i] == '\n') ++line;
  return line;
}

// Errors at the end of a file name its last line.
long linesIn(const std::string& text) { return static_cast<long>(std::count(text.begin(), text.end(), '\n')); }

// One damaged file and the answer the reader must give to it.
struct BadCase {
  const char* name;
  std::string text;
  Acad::ErrorStatus status;
  long line;         // of the error, as the message must name it
  std::string says;  // a part of what the message must say
};

std::vector<BadCase> badCases() {
  const std::string g = goodFile();
  std::vector<BadCase> cases;
  cases.push_back({"empty", "", Acad::eDwgNotRecognized, 1, "empty"});
  {
    // The length is given because the data holds zero bytes, at which a plain C string would end.
    // The literal is split after \x7f because the E that follows is a hexadecimal digit and would
    // be taken into the escape.
    std::string bin(
        "\x7f"
        "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\x01\0\0\0",
        24);
    cases.push_back({"binary", bin, Acad::eDwgNotRecognized, 1, "binary data"});
  }
  cases.push_back(
      {"binary dxf", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22), Acad::eDwgNotRecognized, 1, "binary"});
  cases.push_back({"not a drawing", "hello\nworld\n", Acad::eDwgNotRecognized, 1, "group code expected"});
  {
    const std::string t = g.substr(0, g.find(" 11\n1\n"));
    cases.push_back(
        {"truncated inside a section", t, Acad::eBadDxfSequence, linesIn(t), "ends inside the section ENTITIES"});
  }
  {
    const std::string t = g.substr(0, g.find("abc\n"));
    // The last match is wanted, since "  1" is also the code before the version in the header.
    cases.push_back(
        {"truncated after a code", t, Acad::eBadDxfSequence, lineOf(t, "  1\n", true), "value of group code 1"});
  }
  {
    const std::string t = replaced(g, " 21\n1\n", "2x1\n1\n");
    cases.push_back({"group code not a number", t, Acad::eBadDxfSequence, lineOf(t, "2x1\n"), "'2x1'"});
  }
  {
    const std::string t = replaced(g, " 72\n0\n", " 72\n99999\n");
    cases.push_back({"integer out of range", t, Acad::eBadDxfSequence, lineOf(t, " 72\n99999"), "out of range"});
  }
  {
    const std::string t = replaced(g, " 40\n2.5\n", " 40\n1e999\n");
    cases.push_back({"real out of range", t, Acad::eBadDxfSequence, lineOf(t, " 40\n1e999"), "out of range"});
  }
  {
    const std::string t = replaced(g, " 40\n2.5\n", " 40\nwide\n");
    cases.push_back({"real not a number", t, Acad::eBadDxfSequence, lineOf(t, " 40\nwide"), "'wide'"});
  }
  {
    const std::string t = replaced(g, "  5\n21\n", "  5\n20\n");
    cases.push_back({"handle twice", t, Acad::eHandleInUse, lineOf(t, "  0\nTEXT"), "handle 20 is used twice"});
  }
  {
    const std::string t = replaced(g, "  5\n21\n", "  5\n21\n330\n7777\n");
    cases.push_back({"owner that does not exist", t, Acad::eBadDxfSequence, lineOf(t, "330\n7777"), "7777"});
  }
  {
    // The search string runs on to EOF because the header section has an ENDSEC too, which would
    // match first.
    const std::string t = g.substr(0, g.find("  0\nENDSEC\n  0\nEOF"));
    cases.push_back({"section never ends", t, Acad::eBadDxfSequence, linesIn(t), "0 ENDSEC expected"});
  }
  {
    const std::string t = g.substr(0, g.find("  0\nEOF"));
    cases.push_back({"no end of file", t, Acad::eBadDxfSequence, linesIn(t), "without 0 EOF"});
  }
  {
    const std::string t = replaced(g, "  0\nSECTION\n  2\nENTITIES", "  0\nSECTIO\n  2\nENTITIES");
    cases.push_back(
        {"section misspelt", t, Acad::eBadDxfSequence, lineOf(t, "  0\nSECTIO\n"), "0 SECTION or 0 EOF"});
  }
  {
    const std::string t = replaced(g, "  5\n21\n", "  5\nXYZ\n");
    cases.push_back(
        {"handle not hexadecimal", t, Acad::eBadDxfSequence, lineOf(t, "  5\nXYZ"), "handle expected"});
  }
  {
    // A misspelt block-record table: its records are kept raw, so the blocks that name
    // them by handle have no record, and nothing of the drawing would be written.
    const std::string t =
        tzt::readFile(std::string(TZ_SOURCE_DIR) + "/tests/fixtures/drawings/misspelt_block_record.dxf");
    // The line end after BLOCK keeps the search from stopping at a BLOCK_RECORD.
    cases.push_back({"block-record table misspelt", t, Acad::eBadDxfSequence, lineOf(t, "  0\nBLOCK\n"),
                     "which is not a record of the table BLOCK_RECORD"});
  }
  {
    const std::string t = replaced(g, "  5\n21\n", "  5\n21\n  5\n22\n");
    cases.push_back(
        {"a second handle", t, Acad::eBadDxfSequence, lineOf(t, "  5\n22\n"), "a second handle (group 5)"});
  }
  {
    // Sixteen F digits are the largest 64-bit value, so no higher handle could be given to a new
    // object.
    const std::string t = replaced(g, "  5\n21\n", "  5\nFFFFFFFFFFFFFFFF\n");
    cases.push_back({"a handle that leaves no room", t, Acad::eBadDxfSequence, lineOf(t, "  5\nFFFF"),
                     "too large to leave room for new objects"});
  }
  const std::string styleTable = "  0\nTABLE\n  2\nSTYLE\n 70\n1\n  0\nSTYLE\n  2\nS1\n 70\n0\n  0\nENDTAB\n";
  const std::string tables = "  0\nSECTION\n  2\nTABLES\n";
  {
    const std::string t =
        replaced(g, "  0\nSECTION\n  2\nENTITIES\n",
                 tables + styleTable + styleTable + "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n");
    cases.push_back({"a table twice", t, Acad::eBadDxfSequence, lineOf(t, "  0\nTABLE\n", true),
                     "the table 'STYLE' appears a second time (first at line " +
                         std::to_string(lineOf(t, "  0\nTABLE\n")) + ")"});
  }
  {
    // Table names are matched whatever their case, as the database matches them.
    const std::string t = replaced(g, "  0\nSECTION\n  2\nENTITIES\n",
                                   tables + styleTable + replaced(styleTable, "  2\nSTYLE\n", "  2\nStyle\n") +
                                       "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n");
    // Only the name after group 2 changes case; the record type after group 0 stays STYLE. The
    // message quotes the name as the second table spells it.
    cases.push_back({"a table twice in another case", t, Acad::eBadDxfSequence, lineOf(t, "  0\nTABLE\n", true),
                     "the table 'Style' appears a second time"});
  }
  {
    const std::string t = replaced(g, "  0\nSECTION\n  2\nENTITIES\n",
                                   tables + replaced(styleTable, "  0\nSTYLE\n", "  0\nVPORT\n") +
                                       "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n");
    cases.push_back({"a record of another table", t, Acad::eBadDxfSequence, lineOf(t, "  0\nVPORT\n"),
                     "a record of the table STYLE expected, found 0 'VPORT'"});
  }
  {
    // A dictionary's entries: each key is followed by its reference, and a key (in any
    // case) names one entry. The first fault of the file is the one told.
    const std::string entries = "  3\nA\n350\n20\n  3\nB\n360\n21\n";
    // The two references, 20 and 21, are the handles of the line and the text in the good file, so
    // the entries are sound until a case alters them.
    const auto withEntries = [&](const std::string& e) {
      return replaced(g, "  0\nENDSEC\n  0\nEOF",
                      "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nC\n330\n0\n"
                      "100\nAcDbDictionary\n281\n1\n" +
                          e + "  0\nENDSEC\n  0\nEOF");
    };
    // The field `at` is the text whose line the error must name. That is the key at fault, even
    // when the reader can only notice the missing reference on a later line.
    const struct {
      const char* name;
      std::string entries, at, says;
    } dictionaryCases[] = {
        {"a dictionary key without its entry", replaced(entries, "350\n20\n", "281\n1\n"), "  3\nA\n",
         "group code 350 or 360 expected after the dictionary key 'A'"},
        {"a dictionary key before another", replaced(entries, "350\n20\n", ""), "  3\nA\n",
         "group code 350 or 360 expected after the dictionary key 'A'"},
        {"a dictionary key at the end of the object", entries + "  3\nLAST\n", "  3\nLAST\n",
         "group code 350 or 360 expected after the dictionary key 'LAST'"},
        {"a dictionary key twice", replaced(entries, "  3\nB\n", "  3\na\n"), "  3\na\n",
         "the dictionary key 'a' appears twice"},
        {"a dictionary key twice before a key without its entry", entries + "  3\nb\n360\n21\n  3\nC\n",
         "  3\nb\n", "the dictionary key 'b' appears twice"},
        {"a dictionary key without its entry before one twice", "  3\nC\n" + entries + "  3\nb\n360\n21\n",
         "  3\nC\n", "group code 350 or 360 expected after the dictionary key 'C'"},
    };
    for (const auto& d : dictionaryCases) {
      const std::string t = withEntries(d.entries);
      cases.push_back({d.name, t, Acad::eBadDxfSequence, lineOf(t, d.at), d.says});
    }
  }
  return cases;
}

class DxfBadInput : public DbTest {
 protected:
  // What must not change when a read fails.
  struct State {
    std::size_t slots;
    std::uint64_t seed;
    std::size_t modelEntities;
  };
  // Model space is closed again here, so that the read and the added text that follow do not find
  // it open. If it cannot be opened, the count is 0.
  State state() {
    AcDbBlockTableRecord* ms = nullptr;
    std::size_t n = 0;
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) == Acad::eOk) {
      n = ms->entityIds().size();
      ms->close();
    }
    return State{db->slotCount(), db->handseed().value(), n};
  }
  // Reads a file that must fail. The message has to begin with the path, the line and a colon, as
  // in "bad.dxf:37: " after the directory, and to contain `says` somewhere. A line of 0 is
  // expected when the failure belongs to no line of the file.
  void expectRefused(const std::string& path, Acad::ErrorStatus status, long line, const std::string& says) {
    const State before = state();
    EXPECT_EQ(db->readDwgFile(path.c_str()), status);
    const std::string& err = db->lastFileError();
    const std::string prefix = path + ":" + std::to_string(line) + ": ";
    EXPECT_EQ(err.substr(0, prefix.size()), prefix) << err;
    EXPECT_NE(err.find(says), std::string::npos) << err;
    const State after = state();
    EXPECT_EQ(after.slots, before.slots);
    EXPECT_EQ(after.seed, before.seed);
    EXPECT_EQ(after.modelEntities, before.modelEntities);
    // This comes after the comparisons because it changes the database itself. Each call therefore
    // leaves one more text behind, and the next call takes a new state to compare with.
    EXPECT_EQ(tzt::addText(db->modelSpaceId(), "still here", AcGePoint3d()).isNull(), false);
  }
  tzt::TempDir dir;
};

TEST_F(DxfBadInput, EveryBadFileIsRefusedNamingFileAndLineAndLeavesTheDatabase) {
  // With an entity already in model space, a failed read that emptied it would show in the count.
  tzt::addText(db->modelSpaceId(), "before", AcGePoint3d(1, 1, 0));
  for (const BadCase& c : badCases()) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file("bad.dxf");
    tzt::writeFile(path, c.text);
    // All cases run on the same database, so it must stay usable from one refusal to the next.
    expectRefused(path, c.status, c.line, c.says);
  }
}

TEST_F(DxfBadInput, TheGoodFileOfTheTableIsRead) {
  // The cases above differ from it in one place each: it must itself be good.
  const std::string path = dir.file("good.dxf");
  tzt::writeFile(path, goodFile());
  ASSERT_EQ(db->readDwgFile(path.c_str()), Acad::eOk) << db->lastFileError();
  AcDbObjectId line;
  // The file's handle "20" is hexadecimal, hence 0x20.
  ASSERT_EQ(db->getAcDbObjectId(line, false, AcDbHandle(0x20)), Acad::eOk);
  AcDbLine* l = nullptr;
  ASSERT_EQ(acdbOpenObject(l, line, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(l->endPoint(), AcGePoint3d(1, 1, 0));
  EXPECT_EQ(l->ownerId(), db->modelSpaceId());
  l->close();
  // The file's seed is hexadecimal 100, and after the read the database's seed must be at least
  // that.
  EXPECT_GT(db->handseed().value(), 0x100u - 1);
}

TEST_F(DxfBadInput, MissingFileAndDirectoryAndArmedRefusal) {
  expectRefused(dir.file("none.dxf"), Acad::eFileNotFound, 0, "no such file");
  expectRefused(dir.path(), Acad::eFileAccessErr, 0, "directory");
  const std::string path = dir.file("good.dxf");
  tzt::writeFile(path, goodFile());
  // The file itself is good, so the refusal can come only from the armed rule, as the successful
  // read at the end confirms.
  db->faultPlan().arm(AcDbFaultPlan::kFileRead, path, Acad::eRefused, 1);
  expectRefused(path, Acad::eRefused, 0, "refused");
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kFileRead), 1);
  EXPECT_EQ(db->readDwgFile(path.c_str()), Acad::eOk);  // the rule fired once only
}

// A line of two gigabytes: the reader gives up at its line limit without reading on,
// so the file can be sparse (it holds 2 MB of data, the rest a hole).
TEST_F(DxfBadInput, AHugeLineIsRefusedWithoutReadingIt) {
  const std::string path = dir.file("huge.dxf");
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  // Three complete lines come first, so the oversized line is number 4.
  const std::string head = "  0\nSECTION\n  2\n";
  ASSERT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
  const std::string block(1 << 20, 'x');
  for (int i = 0; i < 2; ++i)
    ASSERT_EQ(::write(fd, block.data(), block.size()), static_cast<ssize_t>(block.size()));
  // Extends the file with a hole that reads as zero bytes, so no line end ever comes. The line is
  // 2147483732 bytes long, more than a signed 32-bit integer can count, and the LL suffix keeps
  // the shift itself from overflowing an int.
  ASSERT_EQ(::ftruncate(fd, (2LL << 30) + 100), 0);
  ::close(fd);
  expectRefused(path, Acad::eBadDxfSequence, 4, "longer than");
}

}  // namespace
