// A border's configuration and its preview records: what is stored, what is read back,
// and what bad ids, odd records and refusals of the database give.
#include "platform/db/fault_plan.h"
#include "records/border_config_mgr.h"
#include "tests/records/records_fixture.h"
#include "tests/records/records_helpers.h"

namespace {

// The arguments run in stored order: the record holds the name, then m_callerText2, then
// m_callerText1, as the hand-written chain N, T2, T1 further down shows. Swapping the last two
// here would make every expectation on the texts misleading.
CBorderConfig configNamed(const char* name, const char* text2 = "t2", const char* text1 = "t1") {
  CBorderConfig c;
  c.m_borderName = name;
  c.m_callerText2 = text2;
  c.m_callerText1 = text1;
  return c;
}

// Leaves m_borderId as the constructor made it. Later tests count on that: they expect a null id
// after a failed read and the border's own id after a good one.
stuPreviewBorderInfo previewOf(Adesk::Int32 code, const char* t1, const char* t2, bool flag) {
  stuPreviewBorderInfo p;
  p.m_previewCode = code;
  p.m_previewText1 = t1;
  p.m_previewText2 = t2;
  p.m_previewFlag = flag;
  return p;
}

// Keeps the codes in chain order and drops the values, so one comparison checks both the length
// and the layout of a stored record.
std::vector<int> codesOf(const std::vector<AcDbXrecord::Item>& items) {
  std::vector<int> codes;
  for (const AcDbXrecord::Item& i : items) codes.push_back(i.code);
  return codes;
}

using BorderConfigRoundTrip = RecordsRoundTrip;

TEST_P(BorderConfigRoundTrip, TextsComeBackTrimmedAndInTheirFields) {
  const AcDbObjectId border = addBorder(db, "0");
  const AcDbHandle h = border.handle();
  // Blanks and a tab stand at the ends, and single blanks inside two of the texts. Only the outer
  // ones may go: "\tkept inside " has to come back as "kept inside".
  const CBorderConfig written = configNamed("  图框 1\t", " 说明 ", "\tkept inside ");
  CBorderConfigMgr mgr;
  ASSERT_EQ(mgr.WriteBorderConfig(border, written), 1);
  EXPECT_EQ(written.m_borderName, "  图框 1\t") << "the caller's record is not changed";

  // The handle was taken before this step and is turned into an id again afterwards, so the reads
  // do not depend on the id from before the reload. The macro is needed because a fatal assertion
  // inside a called function ends only that function, not the test.
  ASSERT_NO_FATAL_FAILURE(Reload());

  const AcDbObjectId back = idOfHandle(db, h);
  // All three items carry code 1, so nothing but their position tells the name from the two texts.
  EXPECT_EQ(codesOf(recordItems(back, "BorderXrecord")), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(mgr.IsPrintBorder(back), 1);
  CBorderConfig read;
  // Set to a non-null id beforehand, so that a read which cleared or filled this field would show.
  read.m_callerId = db->layerZero();
  ASSERT_EQ(mgr.ReadBorderConfig(back, read), 1);
  EXPECT_EQ(read.m_borderName, "图框 1");
  EXPECT_EQ(read.m_callerText2, "说明");
  EXPECT_EQ(read.m_callerText1, "kept inside");
  EXPECT_EQ(read.m_callerId, db->layerZero()) << "ids are the caller's";
  CBorderConfig viaPointer;
  // The pointer variable picks the overload taking a pointer; it has to fill the same fields as
  // the one taking the record itself.
  CBorderConfig* p = &viaPointer;
  ASSERT_EQ(mgr.ReadBorderConfig(back, p), 1);
  EXPECT_EQ(viaPointer.m_borderName, "图框 1");
}

TEST_P(BorderConfigRoundTrip, PreviewRecordsComeBackUntrimmedUnderTheirKeys) {
  const AcDbObjectId border = addBorder(db, "0");
  const AcDbHandle h = border.handle();
  CBorderConfigMgr mgr;
  // The smallest 32-bit integer is written as a subtraction because 2147483648 does not fit an
  // int, so a plain minus sign in front of it would be applied to a wider type.
  ASSERT_EQ(mgr.WriteBorderConfig(border, "PreviewA", previewOf(-2147483647 - 1, " 甲 ", "", true)), 1);
  ASSERT_EQ(mgr.WriteBorderConfig(border, "PreviewB", previewOf(7, "b1", " b2\t", false)), 1);
  EXPECT_EQ(mgr.IsPrintBorder(border), 0) << "a preview record alone does not make a print border";

  ASSERT_NO_FATAL_FAILURE(Reload());

  const AcDbObjectId back = idOfHandle(db, h);
  // The order is the preview code, the two texts, then the flag. The border's id is not among the
  // items; a read fills it from the id it was given.
  EXPECT_EQ(codesOf(recordItems(back, "PreviewA")), (std::vector<int>{90, 1, 1, 170}));
  // Both records start with values that differ from the stored ones, the flags included: a must
  // turn from false to true and b from true to false, so a flag left untouched fails either way.
  stuPreviewBorderInfo a = previewOf(0, "x", "x", false), b = previewOf(0, "x", "x", true);
  ASSERT_EQ(mgr.ReadBorderConfig(back, "PreviewA", a), 1);
  ASSERT_EQ(mgr.ReadBorderConfig(back, "previewb", b), 1) << "keys ignore case";
  EXPECT_EQ(a.m_borderId, back);
  EXPECT_EQ(a.m_previewCode, -2147483647 - 1);
  EXPECT_EQ(a.m_previewText1, " 甲 ");
  EXPECT_EQ(a.m_previewText2, "");
  EXPECT_TRUE(a.m_previewFlag);
  EXPECT_EQ(b.m_previewCode, 7);
  EXPECT_EQ(b.m_previewText1, "b1");
  EXPECT_EQ(b.m_previewText2, " b2\t");
  EXPECT_FALSE(b.m_previewFlag);
}

TEST_P(BorderConfigRoundTrip, ASecondWriteOfEitherKindReplacesTheChain) {
  const AcDbObjectId border = addBorder(db, "0");
  const AcDbHandle h = border.handle();
  CBorderConfigMgr mgr;
  ASSERT_EQ(mgr.WriteBorderConfig(border, configNamed("first")), 1);
  ASSERT_EQ(mgr.WriteBorderConfig(border, "P", previewOf(1, "first", "", false)), 1);
  // Both record ids are noted between the two rounds of writes. Finding the same ids afterwards
  // shows that a second write refills the existing record instead of putting a new one in its
  // place.
  const AcDbObjectId config = extensionEntry(border, "BorderXrecord");
  const AcDbObjectId preview = extensionEntry(border, "P");
  ASSERT_EQ(mgr.WriteBorderConfig(border, configNamed("second")), 1);
  ASSERT_EQ(mgr.WriteBorderConfig(border, "P", previewOf(2, "second", "", true)), 1);
  EXPECT_EQ(extensionEntry(border, "BorderXrecord"), config);
  EXPECT_EQ(extensionEntry(border, "P"), preview);

  ASSERT_NO_FATAL_FAILURE(Reload());

  const AcDbObjectId back = idOfHandle(db, h);
  // One entry for the configuration and one for the preview: four writes under two keys must not
  // pile up.
  EXPECT_EQ(extensionEntryCount(back), 2);
  CBorderConfig read;
  stuPreviewBorderInfo info;
  ASSERT_EQ(mgr.ReadBorderConfig(back, read), 1);
  ASSERT_EQ(mgr.ReadBorderConfig(back, "P", info), 1);
  EXPECT_EQ(read.m_borderName, "second");
  EXPECT_EQ(info.m_previewCode, 2);
  EXPECT_EQ(info.m_previewText1, "second");
  EXPECT_TRUE(info.m_previewFlag);
}

// Runs each parameterised test above once per value from recordStores(), with storeName supplying
// the suffix that tells the runs apart in the output.
INSTANTIATE_TEST_SUITE_P(Stores, BorderConfigRoundTrip, recordStores(), storeName);

using BorderConfig = DbTest;

// The two kinds of read differ when nothing is stored. Reading the configuration gives 1 and
// leaves the fields alone, reading a preview gives 0. A 1 from the configuration read is therefore
// no proof that a record exists; IsPrintBorder answers that.
TEST_F(BorderConfig, AnEntityWithoutRecordsReadsNothing) {
  const AcDbObjectId border = addBorder(db, "0");
  CBorderConfigMgr mgr;
  CBorderConfig read = configNamed("unchanged", "u2", "u1");
  stuPreviewBorderInfo info = previewOf(9, "u", "u", true);
  EXPECT_EQ(mgr.ReadBorderConfig(border, read), 1);
  EXPECT_EQ(mgr.IsPrintBorder(border), 0);
  EXPECT_EQ(mgr.ReadBorderConfig(border, "P", info), 0);
  // Before this line the look-up ends for want of an extension dictionary, after it for want of
  // the key. Both ways must give the same results.
  putRecord(border, "Other", {});  // an extension dictionary without the keys
  EXPECT_EQ(mgr.ReadBorderConfig(border, read), 1);
  EXPECT_EQ(mgr.IsPrintBorder(border), 0);
  EXPECT_EQ(mgr.ReadBorderConfig(border, "P", info), 0);
  EXPECT_EQ(read.m_borderName, "unchanged");
  EXPECT_EQ(read.m_callerText1, "u1");
  EXPECT_TRUE(info.m_borderId.isNull());
  EXPECT_EQ(info.m_previewCode, 9);
}

TEST_F(BorderConfig, BadIdsFailEveryOperation) {
  const AcDbObjectId erased = addBorder(db, "0");
  CBorderConfigMgr mgr;
  // The configuration is written while the entity is still alive, so the zeros expected for the
  // erased id cannot come from a record that was missing anyway.
  ASSERT_EQ(mgr.WriteBorderConfig(erased, configNamed("was a border")), 1);
  eraseObject(erased);
  struct Case {
    const char* what;
    AcDbObjectId id;
  };
  const Case cases[] = {
      {"null", AcDbObjectId()},
      {"erased", erased},
      {"a layer, not an entity", db->layerZero()},
      {"a dictionary, not an entity", db->namedObjectsDictionaryId()},
  };
  for (const Case& c : cases) {
    CBorderConfig read = configNamed("unchanged");
    stuPreviewBorderInfo info = previewOf(9, "u", "u", true);
    EXPECT_EQ(mgr.WriteBorderConfig(c.id, configNamed("x")), 0) << c.what;
    EXPECT_EQ(mgr.ReadBorderConfig(c.id, read), 0) << c.what;
    EXPECT_EQ(mgr.IsPrintBorder(c.id), 0) << c.what;
    EXPECT_EQ(mgr.WriteBorderConfig(c.id, "P", info), 0) << c.what;
    EXPECT_EQ(mgr.ReadBorderConfig(c.id, "P", info), 0) << c.what;
    EXPECT_EQ(read.m_borderName, "unchanged") << c.what;
    EXPECT_TRUE(info.m_borderId.isNull()) << c.what;
  }
  // The layer is a live object that could carry an extension dictionary, so the refusal has to
  // come before one is created.
  EXPECT_TRUE(extensionDictionaryOf(db->layerZero()).isNull()) << "nothing is written onto a non-entity";
  CBorderConfig* none = nullptr;
  // The border is a good one here, which leaves the null record pointer as the only cause of the
  // 0.
  EXPECT_EQ(mgr.ReadBorderConfig(addBorder(db, "0"), none), 0);
}

// An item's position chooses the field and its type decides whether the value is taken. An item of
// the wrong type still uses up its place: with N, the integer 2 and T1, the name becomes N, the
// second text stays u2 and T1 still lands in m_callerText1.
TEST_F(BorderConfig, HandWrittenBorderRecordsFillOnlyTextItemsInPlace) {
  const AcDbObjectId border = addBorder(db, "0");
  struct Case {
    const char* what;
    std::vector<ChainItem> items;
    const char *name, *text2, *text1;
  };
  // The last row shows that text codes other than 1 are accepted as well, and "four items" that
  // whatever follows the third is ignored.
  const Case cases[] = {
      {"empty", {}, "u", "u2", "u1"},
      {"name only", {textItem(1, "N")}, "N", "u2", "u1"},
      {"four items",
       {textItem(1, "N"), textItem(1, "T2"), textItem(1, "T1"), textItem(1, "extra")},
       "N",
       "T2",
       "T1"},
      {"wrong codes", {intItem(90, 1), realItem(40, 2.0), intItem(70, 3)}, "u", "u2", "u1"},
      {"a number in the middle", {textItem(1, "N"), intItem(90, 2), textItem(1, "T1")}, "N", "u2", "T1"},
      {"other text codes", {textItem(2, "N"), textItem(300, "T2"), textItem(3, "T1")}, "N", "T2", "T1"},
  };
  CBorderConfigMgr mgr;
  for (const Case& c : cases) {
    putRecord(border, "BorderXrecord", c.items);
    CBorderConfig read = configNamed("u", "u2", "u1");
    EXPECT_EQ(mgr.ReadBorderConfig(border, read), 1) << c.what;
    // The presence of the record makes a print border, not its contents: even the empty chain
    // counts.
    EXPECT_EQ(mgr.IsPrintBorder(border), 1) << c.what;
    EXPECT_EQ(read.m_borderName, c.name) << c.what;
    EXPECT_EQ(read.m_callerText2, c.text2) << c.what;
    EXPECT_EQ(read.m_callerText1, c.text1) << c.what;
  }
}

TEST_F(BorderConfig, HandWrittenPreviewRecordsFillOnlyItemsOfTheirType) {
  const AcDbObjectId border = addBorder(db, "0");
  struct Case {
    const char* what;
    std::vector<ChainItem> items;
    Adesk::Int32 code;
    const char *text1, *text2;
    bool flag;
  };
  // The flag is taken from code 170 or 70, and any non-zero number such as 2 means true. A 90 in
  // the flag's place is ignored, as is the text "-3" in the code's place, which is not parsed as a
  // number. In "long", the fifth item 0 does not switch the flag off again.
  const Case cases[] = {
      {"empty", {}, 9, "u", "u", false},
      {"all four", {intItem(90, -3), textItem(1, "a"), textItem(1, "b"), intItem(170, 1)}, -3, "a", "b", true},
      {"flag as a 16-bit 2",
       {intItem(90, 1), textItem(1, "a"), textItem(1, "b"), intItem(70, 2)},
       1,
       "a",
       "b",
       true},
      {"wrong codes", {textItem(1, "-3"), intItem(90, 5), realItem(40, 1.0), intItem(90, 1)}, 9, "u", "u", false},
      {"short", {intItem(90, 4)}, 4, "u", "u", false},
      {"long",
       {intItem(90, 4), textItem(1, "a"), textItem(1, "b"), intItem(170, 1), intItem(170, 0)},
       4,
       "a",
       "b",
       true},
  };
  CBorderConfigMgr mgr;
  for (const Case& c : cases) {
    putRecord(border, "P", c.items);
    // The flag starts as false so that the rows expecting true prove it was read; 9 and u mark
    // fields that no item filled.
    stuPreviewBorderInfo info = previewOf(9, "u", "u", false);
    EXPECT_EQ(mgr.ReadBorderConfig(border, "P", info), 1) << c.what;
    // The id is filled even when the record is empty or none of its items fit.
    EXPECT_EQ(info.m_borderId, border) << c.what;
    EXPECT_EQ(info.m_previewCode, c.code) << c.what;
    EXPECT_EQ(info.m_previewText1, c.text1) << c.what;
    EXPECT_EQ(info.m_previewText2, c.text2) << c.what;
    EXPECT_EQ(info.m_previewFlag, c.flag) << c.what;
  }
}

TEST_F(BorderConfig, AnotherKindOfObjectUnderTheKeyIsNeitherReadNorReplaced) {
  const AcDbObjectId border = addBorder(db, "0");
  putDictionary(border, "BorderXrecord");
  putDictionary(border, "P");
  // This id is compared again at the end, together with isErased, to show that the foreign
  // dictionary is still the entry and still alive.
  const AcDbObjectId theirs = extensionEntry(border, "BorderXrecord");
  CBorderConfigMgr mgr;
  CBorderConfig read = configNamed("unchanged");
  stuPreviewBorderInfo info = previewOf(9, "u", "u", true);
  EXPECT_EQ(mgr.IsPrintBorder(border), 0);
  // Unlike a missing record, which gives 1, an entry of the wrong kind makes the configuration
  // read fail.
  EXPECT_EQ(mgr.ReadBorderConfig(border, read), 0);
  EXPECT_EQ(mgr.WriteBorderConfig(border, configNamed("x")), 0);
  EXPECT_EQ(mgr.ReadBorderConfig(border, "P", info), 0);
  EXPECT_EQ(mgr.WriteBorderConfig(border, "P", info), 0);
  EXPECT_EQ(extensionEntry(border, "BorderXrecord"), theirs);
  EXPECT_FALSE(theirs.isErased());
  EXPECT_EQ(read.m_borderName, "unchanged");
}

TEST_F(BorderConfig, APreviewCannotOverwriteTheBorderConfiguration) {
  const AcDbObjectId border = addBorder(db, "0");
  CBorderConfigMgr mgr;
  ASSERT_EQ(mgr.WriteBorderConfig(border, configNamed("12")), 1);
  // Keys ignore case, so the lower-case spelling would reach the same entry and has to be refused
  // too. An empty key is turned down as well.
  for (const char* key : {"BorderXrecord", "borderxrecord", ""})
    EXPECT_EQ(mgr.WriteBorderConfig(border, key, previewOf(1, "a", "b", true)), 0) << key;
  CBorderConfig read;
  ASSERT_EQ(mgr.ReadBorderConfig(border, read), 1);
  EXPECT_EQ(read.m_borderName, "12");
  // A preview that got through would have left 90, 1, 1, 170 here.
  EXPECT_EQ(codesOf(recordItems(border, "BorderXrecord")), (std::vector<int>{1, 1, 1}));
}

TEST_F(BorderConfig, RefusalsOfTheDatabaseGiveZeroAndStoreNothing) {
  const AcDbObjectId bare = addBorder(db, "0");
  const AcDbObjectId dressed = addBorder(db, "0");
  // The unrelated record gives this border an extension dictionary, whose id the faults below can
  // aim at. The bare border has none, so a write to it must first create one.
  putRecord(dressed, "Other", {});
  const AcDbObjectId ext = extensionDictionaryOf(dressed);
  struct Fault {
    const char* what;
    AcDbObjectId border;
    AcDbFaultPlan::Kind kind;
    AcDbObjectId target;
  };
  // The rows follow a write on its way: opening the entity, making the extension dictionary,
  // opening that dictionary, adding the record.
  const Fault faults[] = {
      {"entity refuses a write open", dressed, AcDbFaultPlan::kOpenForWrite, dressed},
      {"no extension dictionary can be made", bare, AcDbFaultPlan::kExtensionDictionary, bare},
      {"the dictionary refuses a write open", dressed, AcDbFaultPlan::kOpenForWrite, ext},
      {"the dictionary refuses the record", dressed, AcDbFaultPlan::kAddToDictionary, ext},
  };
  CBorderConfigMgr mgr;
  for (const Fault& f : faults) {
    db->faultPlan().arm(f.kind, f.target);
    EXPECT_EQ(mgr.WriteBorderConfig(f.border, configNamed("x")), 0) << f.what;
    EXPECT_EQ(mgr.WriteBorderConfig(f.border, "P", previewOf(1, "a", "b", true)), 0) << f.what;
    // Without this check a 0 from some other cause would pass for the refusal being tested.
    EXPECT_GT(db->faultPlan().fired(f.kind), 0) << f.what;
    db->faultPlan().clear();
    EXPECT_TRUE(extensionEntry(f.border, "BorderXrecord").isNull()) << f.what;
    EXPECT_TRUE(extensionEntry(f.border, "P").isNull()) << f.what;
  }
  EXPECT_TRUE(extensionDictionaryOf(bare).isNull());
}

TEST_F(BorderConfig, RefusedReadsGiveZeroAndLeaveTheRecords) {
  const AcDbObjectId border = addBorder(db, "0");
  CBorderConfigMgr mgr;
  ASSERT_EQ(mgr.WriteBorderConfig(border, configNamed("stored")), 1);
  ASSERT_EQ(mgr.WriteBorderConfig(border, "P", previewOf(1, "stored", "", true)), 1);
  const AcDbObjectId configRecord = extensionEntry(border, "BorderXrecord");
  const AcDbObjectId previewRecord = extensionEntry(border, "P");
  // The border and its extension dictionary lie on the way to both records, so refusing either one
  // stops every read. Refusing a single record stops only the reads of its own kind.
  for (const AcDbObjectId& target : {border, extensionDictionaryOf(border), configRecord, previewRecord}) {
    db->faultPlan().arm(AcDbFaultPlan::kOpen, target);
    CBorderConfig read = configNamed("unchanged");
    stuPreviewBorderInfo info = previewOf(9, "u", "u", false);
    const bool configRefused = target != previewRecord;
    const bool previewRefused = target != configRecord;
    EXPECT_EQ(mgr.ReadBorderConfig(border, read), configRefused ? 0 : 1);
    // IsPrintBorder needs to open the record: a refused one gives 0 although its key is still in
    // the dictionary.
    EXPECT_EQ(mgr.IsPrintBorder(border), configRefused ? 0 : 1);
    EXPECT_EQ(mgr.ReadBorderConfig(border, "P", info), previewRefused ? 0 : 1);
    EXPECT_EQ(read.m_borderName, configRefused ? "unchanged" : "stored");
    EXPECT_EQ(info.m_previewText1, previewRefused ? "u" : "stored");
    db->faultPlan().clear();
  }
}

}  // namespace
