/*
 * Exercises the round trip between a feature's typed field values and the tags stored on its
 * entity under the TZGIS application. The fixture supplies a catalogue, a CAD layer and one
 * rectangle; tests either write through a record bound to a catalogue layer or plant raw tags,
 * then read back and compare. The stored layout is the application name, the layer id, then one
 * value per field in catalogue order. Failure cases check that a bad read empties the record and
 * that a refused write leaves the stored tags alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/db/database.h"
#include "platform/db/entity.h"
#include "platform/db/fault_plan.h"
#include "services/entity_property.h"
#include "services/gis_core.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/fixtures/dxf_files.h"
#include "tests/fixtures/gis_fixture.h"

namespace {

// Flattens tags into text so that two lists compare as strings and a mismatch prints legibly:
// {1071, "201"} becomes "1071=201;".
std::string describe(const RawTags& x) {
  std::string s;
  for (const RawTag& t : x) s += std::to_string(t.code) + "=" + t.value + ";";
  return s;
}

class EntityProperty : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    tzt::addGisCatalogue(db);
    tzt::addLayer(db, "R居住");
    feature = tzt::addRectangle(db->modelSpaceId(), 0, 0, 10, 10, 0, "R居住");
  }
  // Stores tags without passing through WriteEntityProperty, so a test can plant malformed or
  // foreign layouts. A failed ASSERT_EQ returns from this helper only; the calling test carries
  // on.
  void setXData(const RawTags& tags) {
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(ent, feature, AcDb::kForWrite), Acad::eOk);
    ent->setXData(tags);
    ent->close();
  }
  // Uses EXPECT_EQ because ASSERT_EQ needs a function returning void; the null check then does the
  // early return.
  RawTags xdata() {
    AcDbEntity* ent = nullptr;
    EXPECT_EQ(acdbOpenAcDbEntity(ent, feature, AcDb::kForRead), Acad::eOk);
    if (ent == nullptr) return {};
    RawTags x = ent->xdata();
    ent->close();
    return x;
  }
  AcDbObjectId feature;
};

TEST_F(EntityProperty, WrittenAttributesReadBackFieldByField) {
  CFigureInfo info;
  ASSERT_EQ(info.SetLayer(getLayer(201)), 1);
  EXPECT_EQ(info.putValue(0, COleVariant(1234.56)), 1);
  EXPECT_EQ(info.putValue(1, COleVariant(CString("幸福小区"))), 1);
  EXPECT_EQ(info.putValue(2, COleVariant(CString("12"))), 1);  // text into an integer field
  ASSERT_EQ(WriteEntityProperty(feature, info, 1), 1);
  const RawTags x = xdata();
  // The application name, the layer id and the three field values make five tags.
  ASSERT_EQ(x.size(), 5u);
  EXPECT_EQ(x[0].code, 1001);
  EXPECT_EQ(x[0].value, "TZGIS");
  EXPECT_EQ(x[1].code, 1071);
  EXPECT_EQ(x[1].value, "201");
  EXPECT_EQ(x[2].code, 1040);
  EXPECT_EQ(x[2].value, "1234.56");
  EXPECT_EQ(x[3].code, 1000);
  EXPECT_EQ(x[3].value, "幸福小区");
  EXPECT_EQ(x[4].code, 1071);
  EXPECT_EQ(x[4].value, "12");

  CFigureInfo back;
  // The record starts without a layer; the read binds it to the one named by the stored id, 201.
  ASSERT_EQ(ReadEntityProperty(feature, back, 0), 1);
  EXPECT_EQ(back.GetLayerId(), 201);
  EXPECT_EQ(back.GetCADLayerName(), "R居住");
  EXPECT_EQ(back.values(), info.values());
  // Shown as the fields ask: a rounded real to its precision (1), then with its 2 decimals.
  EXPECT_EQ(back.getValueString(0, 1), "1234.60");
  EXPECT_EQ(back.getValueString(1, 1), "幸福小区");
  EXPECT_EQ(back.getValueString(2, 1), "12");
  EXPECT_EQ(back.getIndex(kGisFieldRoundedReal), 0);
  EXPECT_EQ(back.getFieldPrecise(back.getIndex(kGisFieldRoundedReal)), 1);
  EXPECT_EQ(back.getFieldIndex("area"), 0);
  // The text "12" went into field 2 but is held as an integer, so it comes back as VT_I4 and
  // compares equal to the original value.
  EXPECT_EQ(back.getVarValue(2).vt, VT_I4);
  CCADLayerInfo* look = nullptr;
  ASSERT_EQ(back.GetFigureCADLayerInfo(look), 1);
  EXPECT_EQ(look->m_hatchPattern, "ANSI31");
}

TEST_F(EntityProperty, FewerValuesLeaveTheRestEmptyAndOtherApplicationsAreKept) {
  // The TZGIS section sits between two others and holds one of three values. Reading must
  // therefore find its start past OTHER and stop at the next 1001 tag, without taking LAST's 1070
  // as a field.
  setXData({{1001, "OTHER"},
            {1000, "keep"},
            {1001, "TZGIS"},
            {1071, "201"},
            {1040, "2.5"},
            {1001, "LAST"},
            {1070, "3"}});
  CFigureInfo info;
  ASSERT_EQ(ReadEntityProperty(feature, info, 0), 1);
  EXPECT_EQ(info.getVarValue(0).vt, VT_R8);
  EXPECT_EQ(info.getVarValue(1).vt, VT_EMPTY);
  EXPECT_EQ(info.getValueString(1), "");
  EXPECT_EQ(info.putValue(2, COleVariant(7)), 1);
  ASSERT_EQ(WriteEntityProperty(feature, info, 1), 1);
  const RawTags x = xdata();
  // Two tags each for OTHER and LAST, then five for TZGIS: name, id, 2.5, the empty text and 7.
  // The rewritten section moves behind the others instead of staying in the middle.
  ASSERT_EQ(x.size(), 9u);
  EXPECT_EQ(x[0].value, "OTHER");
  EXPECT_EQ(x[2].value, "LAST");
  EXPECT_EQ(x[4].value, "TZGIS");
  EXPECT_EQ(x[7].code, 1000) << "an empty text before the last value is written as \"\"";
  EXPECT_EQ(x[7].value, "");
  EXPECT_EQ(x[8].value, "7");
}

TEST_F(EntityProperty, BadAttributesAreNoFeature) {
  // Rows without a remark cover an id with a letter in it, an id beyond 32 bits, a real that is
  // not a number or overflows a double (1e999), a fraction in the integer field, and a value
  // beyond the layer's three fields.
  const RawTags cases[] = {
      {},
      {{1001, "OTHER"}, {1071, "201"}},
      {{1001, "TZGIS"}},                 // no layer id
      {{1001, "TZGIS"}, {1000, "201"}},  // the id under a text code
      {{1001, "TZGIS"}, {1071, "2x1"}},
      {{1001, "TZGIS"}, {1071, "99999999999"}},
      {{1001, "TZGIS"}, {1071, "999"}},                 // a layer the catalogue lacks
      {{1001, "TZGIS"}, {1071, "201"}, {1000, "1.5"}},  // text where the real goes
      {{1001, "TZGIS"}, {1071, "201"}, {1040, "abc"}},
      {{1001, "TZGIS"}, {1071, "201"}, {1040, "1e999"}},
      {{1001, "TZGIS"}, {1071, "201"}, {1040, "1"}, {1000, "a"}, {1071, "2.5"}},
      {{1001, "TZGIS"}, {1071, "201"}, {1040, "1"}, {1000, "a"}, {1071, "2"}, {1000, "extra"}},
      {{1001, "TZGIS"}, {1071, "201"}, {1002, "{"}, {1002, "}"}},
      {{1001, "TZGIS"}, {1071, "301"}, {1000, "a field the layer lacks"}},
  };
  for (const RawTags& x : cases) {
    setXData(x);
    CFigureInfo info;
    // Binding the record to a valid layer first proves that a failed read resets it: had the read
    // merely returned, the id would still be 203 and not -1.
    info.SetLayer(getLayer(203));
    EXPECT_EQ(ReadEntityProperty(feature, info, 0), 0) << (x.empty() ? "none" : x.back().value);
    EXPECT_EQ(info.GetLayerId(), -1);
    EXPECT_EQ(info.GetFieldCount(), 0);
    CCADLayerInfo* look = nullptr;
    EXPECT_EQ(info.GetFigureCADLayerInfo(look), 0);
  }
}

TEST_F(EntityProperty, RefusedWritesChangeNothing) {
  setXData({{1001, "TZGIS"}, {1071, "201"}, {1040, "3"}});
  const RawTags before = xdata();
  CFigureInfo unknown;  // no layer
  EXPECT_EQ(WriteEntityProperty(feature, unknown, 1), 0);
  CFigureInfo info;
  ASSERT_EQ(ReadEntityProperty(feature, info, 0), 1);
  // The catalogue changes under a record read before: its fields are no longer the layer's.
  tzt::addGisCatalogue(db,
                       u8R"({"layers": [{"id": 201, "name": "a", "kind": "area", "cad_layers": ["R居住"],
                                "fields": [{"name": "X", "type": 1}]}]})");
  EXPECT_EQ(WriteEntityProperty(feature, info, 1), 0);
  EXPECT_EQ(describe(xdata()), describe(before));
  // With the old catalogue back, the stored tags describe layer 201 again and the read succeeds,
  // which leaves the armed faults as the cause of the failures that follow.
  tzt::addGisCatalogue(db);
  ASSERT_EQ(ReadEntityProperty(feature, info, 0), 1);
  db->faultPlan().arm(AcDbFaultPlan::kOpenForWrite, feature);
  EXPECT_EQ(WriteEntityProperty(feature, info, 1), 0);
  db->faultPlan().arm(AcDbFaultPlan::kOpen, feature);
  EXPECT_EQ(ReadEntityProperty(feature, info, 0), 0);
  // The faults must be cleared before xdata() is called, since that helper opens the same entity.
  db->faultPlan().clear();
  EXPECT_EQ(describe(xdata()), describe(before));
}

TEST_F(EntityProperty, ValuesThatDoNotFitTheirFieldAreRefused) {
  CFigureInfo info;
  ASSERT_EQ(info.SetLayer(getLayer(201)), 1);
  EXPECT_EQ(info.putValue(2, COleVariant(CString("many"))), 0);
  EXPECT_EQ(info.putValue(0, COleVariant(CString("abc"))), 0);
  // The pair of 256 and 255 characters brackets the longest text a field accepts.
  EXPECT_EQ(info.putValue(1, COleVariant(CString(std::string(256, 'x').c_str()))), 0);
  EXPECT_EQ(info.putValue(1, COleVariant(CString(std::string(255, 'x').c_str()))), 1);
  // Layer 201 has fields 0 to 2, so 3 and -1 lie just outside either end.
  EXPECT_EQ(info.putValue(3, COleVariant(1)), 0);
  EXPECT_EQ(info.putValue(-1, COleVariant(1)), 0);
  EXPECT_EQ(info.getVarValue(2).vt, VT_EMPTY);
  EXPECT_EQ(info.GetFieldInfo(3), nullptr);
  // An empty variant is a valid value: it clears the 255-character text stored above, whereas the
  // refused "many" left field 2 untouched.
  EXPECT_EQ(info.putValue(1, COleVariant()), 1);
  EXPECT_EQ(info.getVarValue(1).vt, VT_EMPTY);
}

TEST_F(EntityProperty, AttributesSurviveADrawingFileAndEzdxfReadsThem) {
  CFigureInfo info;
  ASSERT_EQ(info.SetLayer(getLayer(201)), 1);
  info.putValue(0, COleVariant(0.1));
  info.putValue(1, COleVariant(CString("绿地 A")));
  info.putValue(2, COleVariant(-3));
  ASSERT_EQ(WriteEntityProperty(feature, info, 1), 1);
  tzt::TempDir dir;
  const std::string path = dir.file("features.dxf");
  ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk) << db->lastFileError();
  {
    // Passing false skips the default drawing, as a database about to be filled by readDwgFile
    // requires.
    AcDbDatabase other(false);
    ASSERT_EQ(other.readDwgFile(path.c_str()), Acad::eOk) << other.lastFileError();
    AcDbObjectId id;
    // Object ids belong to one database, but handles are saved in the file, so the handle is what
    // finds the same entity in the second database.
    ASSERT_EQ(other.getAcDbObjectId(id, false, feature.handle()), Acad::eOk);
    CFigureInfo back;
    ASSERT_EQ(ReadEntityProperty(id, back, 0), 1);
    EXPECT_EQ(back.values(), info.values());
    expectClean(&other);
  }
  // The skip comes after the round trip through the file, so that part is checked even where ezdxf
  // is absent.
  if (!tzt::ezdxfAvailable()) GTEST_SKIP() << "ezdxf is not installed";
  // Prints one line per tag and then the audit's error count. repr() quotes text but not numbers,
  // so the expected output also pins down the type that Python sees for each value.
  const std::string script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
e = doc.entitydb[sys.argv[2]]
for code, value in e.get_xdata('TZGIS'):
    print(code, repr(value))
print('audit', len(doc.audit().errors))
)";
  std::string out;
  ASSERT_EQ(tzt::runPython(script, {path, feature.handle().toString()}, out), 0) << out;
  EXPECT_EQ(out, u8"1071 201\n1040 0.1\n1000 '绿地 A'\n1071 -3\naudit 0\n");
}

}  // namespace
