// Reading a layout's print record by position from chains written by hand: too short,
// too long, of wrong group codes, empty, missing, or of another kind of object.
#include <set>

#include "platform/db/fault_plan.h"
#include "records/acad_layout_xrecord_mgr.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/records/layout_record_fields.h"

namespace {

// The tests store hand-made item chains under TZPrintConfig in a layout's extension dictionary and
// read them back through CAcadLayoutXrecordMgr. A case pairs a chain with the one-based positions
// whose fields should take the stored value; the two parameterised tests walk positions 1 to 28
// and expect goodValue there. Elsewhere the single read must keep what the caller's record held,
// while the read of all layouts must show a default record's value. The remaining tests separate
// absent pieces, which read as success, from objects of the wrong kind and refused opens, which
// give 0.
struct ChainCase {
  const char* name;
  std::vector<ChainItem> items;
  std::set<int> applied;  // items whose field takes the stored value
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

// Positions count from 1, so item n ends up at index n - 1 of the vector.
std::vector<ChainItem> goodItems(int count) {
  std::vector<ChainItem> items;
  for (int n = 1; n <= count; ++n) items.push_back(goodItem(n));
  return items;
}

std::set<int> upTo(int count) {
  std::set<int> s;
  for (int n = 1; n <= count; ++n) s.insert(n);
  return s;
}

// Every item under a code that does not carry its field's type: texts as integers,
// integers as texts or 16-bit values, reals as integers.
std::vector<ChainItem> wrongItems() {
  std::vector<ChainItem> items;
  for (int n = 1; n <= 28; ++n) {
    switch (storedCode(n)) {
      case 1: items.push_back(intItem(90, 77)); break;
      case 40: items.push_back(intItem(90, 77)); break;
      // Odd positions get a text and even ones a 16-bit integer: position 9 receives textItem(1,
      // "77") and position 10 intItem(70, 77).
      default: items.push_back(n % 2 ? textItem(1, "77") : intItem(70, 77)); break;
    }
  }
  return items;
}

std::vector<ChainItem> twoWrongInside() {
  std::vector<ChainItem> items = goodItems(28);
  // Index 3 is position 4 and index 18 below is position 19, the two numbers that cases() takes
  // out of the applied set.
  items[3] = realItem(40, 4.5);  // the caller code as a real
  items[18] = intItem(90, 19);   // the front viewport layer as an integer
  return items;
}

// The set is taken by value, so the erasing works on a copy; a number that is not in the set
// changes nothing.
std::set<int> allBut(std::set<int> s, std::initializer_list<int> drop) {
  for (int n : drop) s.erase(n);
  return s;
}

std::vector<ChainCase> cases() {
  std::vector<ChainItem> long30 = goodItems(28);
  // The two extra items are well formed, so only their places, 29 and 30, can be the reason for
  // ignoring them.
  long30.push_back(textItem(1, "extra"));
  long30.push_back(intItem(90, 29));
  return {
      {"AllTwentyEight", goodItems(28), upTo(28)},
      {"TwentyItemsLeaveTheRest", goodItems(20), upTo(20)},
      {"ThirtyItemsIgnoreTheLastTwo", long30, upTo(28)},
      {"WrongCodesChangeNothing", wrongItems(), {}},
      {"TwoWrongInsideKeepTheirFields", twoWrongInside(), allBut(upTo(28), {4, 19})},
      {"EmptyRecord", {}, {}},
  };
}

class LayoutRecordChain : public DbTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(LayoutRecordChain, ItemsGoToTheirFieldsByPositionAndType) {
  const ChainCase& c = GetParam();
  putRecord(layoutId(db, "Layout1"), "TZPrintConfig", c.items);
  CLayoutXrecord record = recordBefore();
  record.m_layoutName = "Layout1";
  // Copied after the name is set, so that a name left alone by the read compares equal to
  // "Layout1".
  const CLayoutXrecord before = record;

  EXPECT_EQ(CAcadLayoutXrecordMgr().ReadLayoutConfig(record), 1);

  for (int n = 1; n <= 28; ++n) {
    if (c.applied.count(n)) EXPECT_EQ(storedField(record, n), goodValue(n)) << "item " << n;
    else EXPECT_EQ(storedField(record, n), storedField(before, n)) << "item " << n;
  }
}

TEST_P(LayoutRecordChain, ReadAllStartsEachRecordFromTheDefaults) {
  const ChainCase& c = GetParam();
  putRecord(layoutId(db, "Layout1"), "TZPrintConfig", c.items);
  CArray<CLayoutXrecord, CLayoutXrecord&> records;

  EXPECT_EQ(CAcadLayoutXrecordMgr().ReadLayoutConfig(records), 1);

  // A chain without items still counts as a record, so the EmptyRecord case also yields one
  // element, holding defaults only.
  ASSERT_EQ(records.GetSize(), 1);
  const CLayoutXrecord defaults;
  for (int n = 1; n <= 28; ++n)
    EXPECT_EQ(storedField(records[0], n), c.applied.count(n) ? goodValue(n) : storedField(defaults, n))
        << "item " << n;
}

// The generator's string becomes part of the test name, so case names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Chains, LayoutRecordChain, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<ChainCase>& i) { return std::string(i.param.name); });

using LayoutRecordRead = DbTest;

TEST_F(LayoutRecordRead, AbsentPiecesReadNothingAndSucceed) {
  CAcadLayoutXrecordMgr mgr;
  CLayoutXrecord record = recordBefore();
  // No such layout, then a layout without extension dictionary, then one whose
  // dictionary lacks the record.
  record.m_layoutName = "NoSuchLayout";
  EXPECT_EQ(mgr.ReadLayoutConfig(record), 1);
  record.m_layoutName = "Layout1";
  EXPECT_EQ(mgr.ReadLayoutConfig(record), 1);
  putRecord(layoutId(db, "Layout1"), "SomethingElse", {goodItem(1)});
  EXPECT_EQ(mgr.ReadLayoutConfig(record), 1);

  const CLayoutXrecord before = recordBefore();
  // The loop starts at 2 because the test itself changed the layout name; that field is checked on
  // its own below.
  for (int n = 2; n <= 28; ++n) EXPECT_EQ(storedField(record, n), storedField(before, n)) << n;
  EXPECT_EQ(record.m_layoutName, "Layout1");
}

TEST_F(LayoutRecordRead, AnotherKindOfObjectUnderTheKeyIsAFailure) {
  // A dictionary sits where the Xrecord belongs. Unlike a missing key this gives 0, and the list
  // receives no partly filled element.
  putDictionary(layoutId(db, "Layout1"), "TZPrintConfig");
  CLayoutXrecord record = recordBefore();
  record.m_layoutName = "Layout1";
  CArray<CLayoutXrecord, CLayoutXrecord&> records;

  EXPECT_EQ(CAcadLayoutXrecordMgr().ReadLayoutConfig(record), 0);
  EXPECT_EQ(CAcadLayoutXrecordMgr().ReadLayoutConfig(records), 0);

  EXPECT_EQ(storedField(record, 2), "before");
  EXPECT_EQ(records.GetSize(), 0);
}

TEST_F(LayoutRecordRead, ALayoutDictionaryOfAnotherKindFailsEveryOperation) {
  putNamedRecord(db, "ACAD_LAYOUT");  // an Xrecord where the layout dictionary belongs
  CAcadLayoutXrecordMgr mgr;
  CLayoutXrecord record = recordBefore();
  record.m_layoutName = "Layout1";
  CArray<CLayoutXrecord, CLayoutXrecord&> records;
  // Counted after the wrong object has been planted, so any growth comes from the four operations.
  const std::size_t objectsBefore = db->slotCount();

  EXPECT_EQ(mgr.ReadLayoutConfig(record), 0);
  EXPECT_EQ(mgr.ReadLayoutConfig(records), 0);
  EXPECT_EQ(mgr.WriteLayoutConfig(record), 0);
  EXPECT_EQ(mgr.DeleteLayoutConfig("Layout1"), 0);

  EXPECT_EQ(db->slotCount(), objectsBefore) << "nothing may be created in its place";
  EXPECT_EQ(records.GetSize(), 0);
}

TEST_F(LayoutRecordRead, RefusedOpensGiveZeroAndLeaveTheRecord) {
  CAcadLayoutXrecordMgr mgr;
  CLayoutXrecord stored;
  stored.m_layoutName = "Layout1";
  stored.m_callerText1 = "stored";
  // The write comes first because it brings the extension dictionary and the record into being;
  // both are among the targets below.
  ASSERT_EQ(mgr.WriteLayoutConfig(stored), 1);
  const AcDbObjectId xrec = extensionEntry(layoutId(db, "Layout1"), "TZPrintConfig");
  // The targets run down the path of a read, from the named objects dictionary to the record
  // itself, so a refusal is tried at every one of these levels.
  const AcDbObjectId targets[] = {db->namedObjectsDictionaryId(), db->layoutDictionaryId(),
                                  layoutId(db, "Layout1"), extensionDictionaryOf(layoutId(db, "Layout1")), xrec};
  for (const AcDbObjectId& target : targets) {
    // Clearing first keeps a single target refused in each round; otherwise an earlier refusal
    // would hide the later ones.
    db->faultPlan().clear();
    db->faultPlan().arm(AcDbFaultPlan::kOpen, target);
    CLayoutXrecord record = recordBefore();
    record.m_layoutName = "Layout1";
    EXPECT_EQ(mgr.ReadLayoutConfig(record), 0) << target.handle().toString();
    EXPECT_EQ(storedField(record, 2), "before");
    // Shows that the 0 came from the planned refusal and not from some other failure.
    EXPECT_GT(db->faultPlan().fired(AcDbFaultPlan::kOpen), 0);
  }
  db->faultPlan().clear();
}

}  // namespace
