/*
 * Checks how the bracketed texts of a block are replaced, copied to another block, listed, deleted
 * and hidden according to rows of keyword and value. The tests put texts into a template block,
 * call the manager and read the entities back through a new open, so they see what the database
 * holds. Armed faults make single opens or appends fail, to show what survives. A fault has to be
 * cleared before the state of what it blocks is read back.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "keywords/replace_key_word_cfg.h"
#include "platform/db/attribute_definition.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/fault_plan.h"
#include "platform/db/text.h"
#include "keywords/block_keyword_texts.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"

namespace {

using Cfgs = CArray<CReplaceKeyWordCfg, CReplaceKeyWordCfg&>;

// Add takes its element by non-const reference here, so each row needs a named variable and not a
// temporary.
Cfgs Rows(const std::vector<std::pair<const char*, const char*>>& rows) {
  Cfgs cfgs;
  for (const auto& r : rows) {
    CReplaceKeyWordCfg c(r.first, r.second);
    cfgs.Add(c);
  }
  return cfgs;
}

// What a text holds, read back through a read open.
struct TextState {
  std::string text;
  bool visible;
  double x, y;
  // Exact comparison of doubles is fine because the tests use small whole coordinates, whose sums
  // are exact.
  bool operator==(const TextState& o) const {
    return text == o.text && visible == o.visible && x == o.x && y == o.y;
  }
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of TextState.
// Failures then print the fields and not raw bytes.
void PrintTo(const TextState& s, std::ostream* os) {
  *os << "{" << s.text << (s.visible ? ", visible, " : ", hidden, ") << s.x << ", " << s.y << "}";
}

TextState StateOf(const AcDbObjectId& id) {
  AcDbText* t = nullptr;
  // An id that does not open as a text, for instance an erased one, gives a state that equals no
  // expected one, so the test fails with a readable value and not on a null pointer. Attribute
  // definitions derive from AcDbText and can be read here too.
  if (acdbOpenObject(t, id, AcDb::kForRead) != Acad::eOk) return {"<no text>", false, 0, 0};
  TextState s{t->textString().str(), t->visibility() == AcDb::kVisible, t->position().x, t->position().y};
  // Has to be closed before returning: a text still open for read cannot be opened for write by
  // the next call under test.
  t->close();
  return s;
}

void Hide(const AcDbObjectId& id) {
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOk);
  e->setVisibility(AcDb::kInvisible);
  e->close();
}

class KeywordTexts : public DbTest {
 protected:
  // The base class has to run first, because the blocks are added to the database it provides.
  void SetUp() override {
    DbTest::SetUp();
    block = tzt::addBlock(db, "TITLE");
    target = tzt::addBlock(db, "SHEET");
  }
  AcDbObjectId Text(const char* s, double x = 0, double y = 0) {
    return tzt::addText(block, s, AcGePoint3d(x, y, 0));
  }
  // The tests fill block as the template that is walked; target receives the generated copies.
  AcDbObjectId block, target;
  CBlockKeywordTexts mgr;
};

TEST_F(KeywordTexts, ReplaceMatchesWholeTextsIgnoringCase) {
  const AcDbObjectId day = Text("[DAY]");
  const AcDbObjectId lower = Text("[day]");
  const AcDbObjectId longer = Text("[DAY]x");
  const AcDbObjectId inside = Text("a[DAY]");
  const AcDbObjectId open = Text("[DAY");
  const AcDbObjectId year = Text("[YEAR]");
  const AcDbObjectId mtext = tzt::addMText(block, "[DAY]", AcGePoint3d(0, 0, 0));
  const AcDbObjectId def = tzt::appendTo(block, new AcDbAttributeDefinition(AcGePoint3d(), "[Month]", "M", ""));
  Hide(year);
  // For the text "[day]" the first and last rows match, ignoring case, so it gets "5" and then
  // "6". The second row has no closing bracket and matches only the text "[DAY", because whole
  // texts are compared.
  const Cfgs cfgs = Rows({{"[DAY]", "5"}, {"[DAY", "open"}, {"[YEAR]", "2024"}, {"[MONTH]", "3"}, {"[day]", "6"}});
  EXPECT_EQ(mgr.ReplaceKeyWord(block, cfgs), 1);
  EXPECT_EQ(StateOf(day).text, "6");  // two rows match: the last one's value stays
  EXPECT_EQ(StateOf(lower).text, "6");
  EXPECT_EQ(StateOf(longer).text, "[DAY]x");
  EXPECT_EQ(StateOf(inside).text, "a[DAY]");
  EXPECT_EQ(StateOf(open).text, "open");                      // no closing bracket, still compared
  EXPECT_EQ(StateOf(year), (TextState{"2024", true, 0, 0}));  // made visible
  // An attribute definition counts as a text, and its "[Month]" matches the row "[MONTH]".
  EXPECT_EQ(StateOf(def).text, "3");
  // Multiline text is not touched, although its contents match a row exactly.
  EXPECT_EQ(tzt::mtextContents(mtext), "[DAY]");
  // Rows match the text as it was found, not a value set by an earlier row.
  const AcDbObjectId chain = Text("[A]");
  EXPECT_EQ(mgr.ReplaceKeyWord(block, Rows({{"[A]", "[B]"}, {"[B]", "x"}})), 1);
  EXPECT_EQ(StateOf(chain).text, "[B]");
}

TEST_F(KeywordTexts, GenerateCopiesValuesIntoTheTargetBlock) {
  const AcDbObjectId day = Text("[DAY]", 1, 2);
  const AcDbObjectId border = Text("[TZBORDER]", 3, 4);
  const AcDbObjectId other = Text("[OTHER]", 5, 6);
  const AcDbObjectId plain = Text("DAY", 7, 8);
  const Cfgs cfgs = Rows({{"[DAY]", "5"}, {"[tzborder]", "B-1"}, {"[DAY]", "五"}});
  EXPECT_EQ(mgr.GenerateKeyWord(AcGeVector3d(10, 20, 0), block, cfgs, target), 1);
  const std::vector<AcDbObjectId> made = tzt::liveEntities(target);
  // The order shows that the walk goes text by text and, within each text, row by row. Going by
  // rows first would give 5, B-1, 五.
  ASSERT_EQ(made.size(), 3u);
  // Keyword position plus offset: (1 + 10, 2 + 20) = (11, 22).
  EXPECT_EQ(StateOf(made[0]), (TextState{"5", true, 11, 22}));
  EXPECT_EQ(StateOf(made[1]), (TextState{"五", true, 11, 22}));  // one copy per matching row
  EXPECT_EQ(StateOf(made[2]), (TextState{"B-1", true, 13, 24}));
  EXPECT_EQ(StateOf(day), (TextState{"", false, 1, 2}));  // emptied and hidden
  EXPECT_EQ(StateOf(border), (TextState{"", false, 3, 4}));
  EXPECT_EQ(StateOf(other), (TextState{"[OTHER]", true, 5, 6}));
  EXPECT_EQ(StateOf(plain), (TextState{"DAY", true, 7, 8}));
  // A second generation finds no keyword texts left.
  EXPECT_EQ(mgr.GenerateKeyWord(AcGeVector3d(10, 20, 0), block, cfgs, target), 1);
  // The second call above still answers 1 although it made no copy, so the result does not tell
  // whether anything was generated.
  EXPECT_EQ(tzt::liveEntities(target).size(), 3u);
}

TEST_F(KeywordTexts, GenerateMovesTheAlignmentPointToo) {
  AcDbText* t = new AcDbText(AcGePoint3d(1, 1, 0), "[DAY]");
  // A centred text is placed by its alignment point. If only the position moved, the copy would
  // stay where the original is.
  t->setHorizontalMode(AcDb::kTextCenter);
  t->setAlignmentPoint(AcGePoint3d(4, 5, 0));
  tzt::appendTo(block, t);
  EXPECT_EQ(mgr.GenerateKeyWord(AcGeVector3d(1, -1, 2), block, Rows({{"[DAY]", "5"}}), target), 1);
  const std::vector<AcDbObjectId> made = tzt::liveEntities(target);
  ASSERT_EQ(made.size(), 1u);
  AcDbText* copy = nullptr;
  ASSERT_EQ(acdbOpenObject(copy, made[0], AcDb::kForRead), Acad::eOk);
  // (4, 5, 0) moved by (1, -1, 2) gives (5, 4, 2), so z is moved as well.
  EXPECT_TRUE(copy->alignmentPoint().isEqualTo(AcGePoint3d(5, 4, 2)));
  EXPECT_EQ(copy->horizontalMode(), AcDb::kTextCenter);
  copy->close();
}

// A value that cannot be put into the target block must not cost the keyword text.
TEST_F(KeywordTexts, GenerateThatCannotAddKeepsTheKeywordText) {
  const AcDbObjectId day = Text("[DAY]", 1, 2);
  // Two different points of failure: the target block does not open for write, or it opens and
  // refuses the new entity.
  const struct {
    AcDbFaultPlan::Kind kind;
    AcDbObjectId id;
  } faults[] = {{AcDbFaultPlan::kOpenForWrite, target}, {AcDbFaultPlan::kAppendToBlock, target}};
  for (const auto& f : faults) {
    SCOPED_TRACE(f.kind);
    db->faultPlan().arm(f.kind, f.id);
    EXPECT_EQ(mgr.GenerateKeyWord(AcGeVector3d(1, 1, 0), block, Rows({{"[DAY]", "5"}}), target), 0);
    // Proves that the armed step was reached; without this check the 0 could have come from an
    // earlier failure.
    EXPECT_GE(db->faultPlan().fired(f.kind), 1);
    db->faultPlan().clear();
    // The keyword text may be emptied and hidden only once its copy is in the target. Otherwise
    // the value would be lost, and a second try would find no keyword.
    EXPECT_EQ(StateOf(day), (TextState{"[DAY]", true, 1, 2}));
    EXPECT_TRUE(tzt::liveEntities(target).empty());
  }
}

// The template block is open while it is walked; a target that is the same block takes
// the copies without being opened again.
TEST_F(KeywordTexts, GenerateIntoTheTemplateBlockItself) {
  const AcDbObjectId day = Text("[DAY]", 1, 2);
  EXPECT_EQ(mgr.GenerateKeyWord(AcGeVector3d(1, 1, 0), block, Rows({{"[DAY]", "5"}}), block), 1);
  const std::vector<AcDbObjectId> contents = tzt::liveEntities(block);
  ASSERT_EQ(contents.size(), 2u);
  EXPECT_EQ(StateOf(day), (TextState{"", false, 1, 2}));
  // The copy is appended behind the keyword text, at (1 + 1, 2 + 1), and is not itself emptied by
  // the same walk.
  EXPECT_EQ(StateOf(contents[1]), (TextState{"5", true, 2, 3}));
}

TEST_F(KeywordTexts, IdsDeleteListAndHide) {
  const AcDbObjectId a = Text("[A]");
  const AcDbObjectId b1 = Text("[B]");
  const AcDbObjectId b2 = Text("[b]");
  const AcDbObjectId open = Text("[C");
  Text("D]");
  const AcDbObjectId trail = Text("[E\x81]");  // ends in a double-byte character, not in "]"
  const AcDbObjectId wide = Text("[宋体]");
  const AcDbObjectId empty = Text("[]");

  AcDbObjectIdArray ids;
  // The null id put in beforehand has to survive: GetIdFromText appends to the array and does not
  // clear it.
  ids.append(AcDbObjectId::kNull);
  // An id is added once for each matching row. "[A]" and "[a]" both match the first text, so it is
  // listed twice, while "[B]" finds both b1 and b2.
  EXPECT_EQ(mgr.GetIdFromText(block, Rows({{"[A]", "1"}, {"[a]", "2"}, {"[B]", "3"}}), ids), 1);
  EXPECT_EQ(std::vector<AcDbObjectId>(ids.begin(), ids.end()),
            (std::vector<AcDbObjectId>{AcDbObjectId::kNull, a, a, b1, b2}));

  CStringArray texts;
  // Unlike the id array, this one is emptied before it is filled.
  texts.Add("stale");
  EXPECT_EQ(mgr.GetAllKeyTextInBlock(block, texts), 1);
  std::vector<std::string> listed;
  for (const CString& s : texts) listed.push_back(s.str());
  // Listing needs a bracket at both ends, so "[C", "D]" and the text with the double-byte ending
  // are left out. "[]" counts although nothing stands between its brackets.
  EXPECT_EQ(listed, (std::vector<std::string>{"[A]", "[B]", "[b]", "[宋体]", "[]"}));

  EXPECT_EQ(mgr.DeleteKeyTextInBlock(block, "[B]"), 1);  // only the first of the two
  EXPECT_TRUE(b1.isErased());
  EXPECT_FALSE(b2.isErased());
  EXPECT_EQ(mgr.DeleteKeyTextInBlock(block, "[b]"), 1);
  EXPECT_TRUE(b2.isErased());
  // Both spellings were removed by the two calls before, so nothing is left to match.
  EXPECT_EQ(mgr.DeleteKeyTextInBlock(block, "[B]"), 0);
  EXPECT_EQ(mgr.DeleteKeyTextInBlock(block, "D]"), 0);  // no keyword text
  // Deleting asks only for the opening bracket, so "[C" can be deleted although the listing above
  // leaves it out.
  EXPECT_EQ(mgr.DeleteKeyTextInBlock(block, "[C"), 1);
  EXPECT_TRUE(open.isErased());

  mgr.ResetKeyWordsLayer(block, "any layer");
  // Hiding goes by the opening bracket as well: the text with the double-byte ending is hidden
  // although it was not listed.
  for (AcDbObjectId id : {a, trail, wide, empty}) EXPECT_FALSE(StateOf(id).visible);
  // b1, b2 and "[C" are erased by now, so the live entities start with "[A]" and "D]", which puts
  // "D]" at index 1.
  EXPECT_TRUE(StateOf(tzt::liveEntities(block)[1]).visible);  // "D]" is no keyword text
  EXPECT_EQ(StateOf(a).text, "[A]");
}

TEST_F(KeywordTexts, BlockWithoutBracketedTexts) {
  Text("DAY");
  Text("[DAY");
  CStringArray texts;
  texts.Add("stale");
  EXPECT_EQ(mgr.GetAllKeyTextInBlock(block, texts), 0);
  // The block could be read and holds no keyword, so the old entry is gone. Together with the
  // result 0 this differs from a block that cannot be opened, where the array is kept.
  EXPECT_EQ(texts.GetSize(), 0);
}

TEST_F(KeywordTexts, BlockThatCannotBeHadChangesNothing) {
  const AcDbObjectId day = Text("[DAY]");
  const Cfgs cfgs = Rows({{"[DAY]", "5"}});
  // Both faults have to stop all the calls in the loop. GetIdFromText too answers 0 when only
  // opening for write is refused.
  for (AcDbFaultPlan::Kind kind : {AcDbFaultPlan::kOpen, AcDbFaultPlan::kOpenForWrite}) {
    db->faultPlan().arm(kind, block);
    AcDbObjectIdArray ids;
    EXPECT_EQ(mgr.ReplaceKeyWord(block, cfgs), 0);
    EXPECT_EQ(mgr.GenerateKeyWord(AcGeVector3d(), block, cfgs, target), 0);
    EXPECT_EQ(mgr.GetIdFromText(block, cfgs, ids), 0);
    EXPECT_EQ(mgr.DeleteKeyTextInBlock(block, "[DAY]"), 0);
    mgr.ResetKeyWordsLayer(block, "");
    db->faultPlan().clear();
    EXPECT_EQ(ids.length(), 0);
    EXPECT_EQ(StateOf(day), (TextState{"[DAY]", true, 0, 0}));
  }
  db->faultPlan().arm(AcDbFaultPlan::kOpen, block);
  CStringArray texts;
  texts.Add("kept");
  EXPECT_EQ(mgr.GetAllKeyTextInBlock(block, texts), 0);
  // The array is cleared only after the block is open, so a failed open leaves the caller's entry
  // in place.
  EXPECT_EQ(texts.GetSize(), 1);
  db->faultPlan().clear();
  // A null block id is answered with 0 in the same way as a block that does not open.
  EXPECT_EQ(mgr.ReplaceKeyWord(AcDbObjectId::kNull, cfgs), 0);
}

// An entity that will not open is passed over; the others are still handled.
TEST_F(KeywordTexts, EntityThatWillNotOpenIsSkipped) {
  const AcDbObjectId first = Text("[DAY]");
  const AcDbObjectId second = Text("[DAY]");
  db->faultPlan().arm(AcDbFaultPlan::kOpen, first);
  EXPECT_EQ(mgr.ReplaceKeyWord(block, Rows({{"[DAY]", "5"}})), 1);
  EXPECT_EQ(mgr.DeleteKeyTextInBlock(block, "[DAY]"), 0);  // the first open text is "5" now
  // Cleared before reading back, because StateOf would otherwise fail to open the first text and
  // return "<no text>".
  db->faultPlan().clear();
  EXPECT_EQ(StateOf(first).text, "[DAY]");
  EXPECT_EQ(StateOf(second).text, "5");
}

}  // namespace
