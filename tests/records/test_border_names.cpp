// Border names among the print borders on the print-border layer.
#include "platform/db/fault_plan.h"
#include "records/border_config_mgr.h"
#include "records/border_layer_mgr.h"
#include "records/border_names.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/records/records_helpers.h"

namespace {

class BorderNames : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    tzt::addLayer(db, "图框");
    tzt::addLayer(db, "OTHER");
    ASSERT_EQ(CBorderLayerMgr().WritePrintBorderLayer("图框"), 1);
  }
  AcDbObjectId border(const char* name, const char* layer = "图框", AcDbObjectId block = AcDbObjectId()) {
    const AcDbObjectId id = addBorder(db, layer, block);
    CBorderConfig c;
    c.m_borderName = name;
    EXPECT_EQ(CBorderConfigMgr().WriteBorderConfig(id, c), 1);
    return id;
  }
  // The next name as the plain reading finds it: one look-up per candidate.
  static CString nextNameOneByOne() {
    CString text;
    for (int n = 1;; ++n) {
      text.Format("%d", n);
      if (!IsBorderNameExist(text)) return text;
    }
  }
};

TEST_F(BorderNames, NamesAreTakenOnlyByPrintBordersOnThePrintBorderLayer) {
  border("ABC");
  border("Y", "OTHER");   // a print border on another layer
  addBorder(db, "图框");  // on the layer, but no print border
  putRecord(addBorder(db, "图框"), "Other", {textItem(1, "Z")});
  putDictionary(addBorder(db, "图框"), "BorderXrecord");  // a record of the wrong kind
  border("W", "图框", db->paperSpaceId());                // paper space counts too
  eraseObject(border("GONE"));

  struct Case {
    const char* name;
    int taken;
  };
  const Case cases[] = {{"ABC", 1}, {"abc", 1},  {"Abc", 1}, {"W", 1}, {"Y", 0},
                        {"Z", 0},   {"GONE", 0}, {"AB", 0},  {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(IsBorderNameExist(c.name), c.taken) << c.name;
}

TEST_F(BorderNames, WithoutAStoredLayerNoNameIsTaken) {
  border("1");
  ASSERT_EQ(CBorderLayerMgr().DeletePrintBorderLayer(), 1);
  EXPECT_EQ(IsBorderNameExist("1"), 0);
  EXPECT_EQ(GetNewBorderName(), "1");
}

TEST_F(BorderNames, TheNewNameIsTheSmallestFreeNumber) {
  struct Case {
    const char* what;
    std::vector<const char*> names;
    const char* expected;
  };
  const Case cases[] = {
      {"none", {}, "1"},
      {"one and three", {"1", "3"}, "2"},
      {"one to five, shuffled", {"4", "2", "5", "1", "3"}, "6"},
      {"twice the same", {"1", "1", "2", "2"}, "3"},
      {"texts that are not what %d makes", {"01", "+1", "1.0", "0", "-1", "一", "1a", "1 2"}, "1"},
      {"a number beyond int", {"1", "4294967297", "99999999999"}, "2"},
      {"largest int", {"2147483647", "1"}, "2"},
  };
  int serial = 0;
  for (const Case& c : cases) {
    // Each case on a print-border layer of its own: the borders of earlier cases drop out.
    const std::string layer = "CASE" + std::to_string(++serial);
    tzt::addLayer(db, layer.c_str());
    ASSERT_EQ(CBorderLayerMgr().WritePrintBorderLayer(layer.c_str()), 1);
    for (const char* name : c.names) border(name, layer.c_str());
    EXPECT_EQ(GetNewBorderName(), CString(c.expected)) << c.what;
    EXPECT_EQ(GetNewBorderName(), nextNameOneByOne()) << c.what;
  }
}

TEST_F(BorderNames, ABorderRecordWithoutAUsableNameNamesNothing) {
  // Hand-written records: the name under a number code, an empty record, and names
  // with blanks that a write would have trimmed.
  putRecord(addBorder(db, "图框"), "BorderXrecord", {intItem(90, 1)});
  putRecord(addBorder(db, "图框"), "BorderXrecord", {});
  putRecord(addBorder(db, "图框"), "BorderXrecord", {textItem(1, " 1")});
  putRecord(addBorder(db, "图框"), "BorderXrecord", {textItem(1, "1\t")});
  border("2");
  EXPECT_EQ(GetNewBorderName(), "1");
  EXPECT_EQ(IsBorderNameExist(""), 1) << "an empty record reads as the empty name";
}

TEST_F(BorderNames, ARefusedBorderIsSkipped) {
  const AcDbObjectId one = border("1");
  border("2");
  db->faultPlan().arm(AcDbFaultPlan::kOpen, one);
  EXPECT_EQ(GetNewBorderName(), "1");
  EXPECT_EQ(IsBorderNameExist("2"), 1);
  db->faultPlan().clear();
  EXPECT_EQ(GetNewBorderName(), "3");
}

}  // namespace
