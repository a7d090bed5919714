/*
 * Follows the GIS catalogue through its three forms: JSON text, the in-memory record and the
 * dictionaries and xrecords of a drawing. The tests compare whole records after each conversion,
 * so a value lost on the way breaks equality. They also check that a refused input or write keeps
 * what was there, that unusable records in a drawing are passed over one by one, and that lookups,
 * which cache what they read, notice when the drawing's catalogue is replaced.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/fault_plan.h"
#include "platform/db/xrecord.h"
#include "platform/mbcs/code_page.h"
#include "services/core_data.h"
#include "services/gis_catalogue.h"
#include "services/gis_catalogue_json.h"
#include "services/gis_core.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/dxf_files.h"
#include "tests/fixtures/gis_fixture.h"

namespace {

using GisCatalogue = DbTest;

// For JSON that a test expects to be valid. A parse error is reported with its message but does
// not stop the test, which then continues with the record as it stands.
CGISCatalogue parsed(const std::string& json) {
  CGISCatalogue cat;
  std::string error;
  EXPECT_TRUE(GisCatalogueFromJson(json, cat, error)) << error;
  return cat;
}

TEST_F(GisCatalogue, JsonFormGivesEveryValueAndDefaults) {
  const CGISCatalogue cat = parsed(tzt::kGisCatalogueJson);
  EXPECT_EQ(cat.m_summaryLayerId, 201);
  ASSERT_EQ(cat.m_layers.size(), 3u);
  const CGHGISLayer& area = cat.m_layers[0];
  EXPECT_EQ(area.m_layerName, "居住用地");  // held in the drawing's code page
  EXPECT_EQ(area.GetGeometryType(), kGisAreaLayer);
  EXPECT_EQ(area.GetCADLayerInfo().m_colorIndex, 30);
  EXPECT_EQ(area.GetCADLayerInfo().m_hatchPattern, "ANSI31");
  ASSERT_EQ(area.GetFields().size(), 3u);
  EXPECT_EQ(area.GetFields()[0].m_fieldType, kGisFieldRoundedReal);
  EXPECT_EQ(area.GetFields()[0].m_decimals, 2);
  EXPECT_EQ(area.GetFields()[0].m_precision, 1);
  EXPECT_EQ(area.GetLegendStyle().m_fillMode, 2);
  EXPECT_EQ(area.GetLabelSymbol(), nullptr);
  const CGHGISLayer& road = cat.m_layers[1];
  // A layer may own several CAD layers; they come back as one comma-separated list, in catalogue
  // order.
  EXPECT_EQ(road.GetStandLayers(0), "S道路,S道路2");
  EXPECT_EQ(road.GetCADLayerInfo().m_styleText, "DASHED;2");
  EXPECT_EQ(road.GetCADLayerInfo().m_lineWidth, 0.5);
  ASSERT_NE(road.GetLabelSymbol(), nullptr);
  EXPECT_EQ(road.GetLabelSymbol()->m_blockName, "ARROW");
  EXPECT_EQ(road.GetLabelSymbol()->m_scaleY, 2);
  // Without "legend": selected, frame 1, fill 0; without a text style: no text layer.
  const CGHGISLayer& school = cat.m_layers[2];
  EXPECT_EQ(school.GetLegendStyle(), CGISLegendStyle());
  EXPECT_EQ(school.GetCADLayerInfo().m_caption, "中小学");
  EXPECT_EQ(school.GetFigureLayer(0)->GetTextLayerInfo(), nullptr);
  EXPECT_NE(area.GetFigureLayer(0)->GetTextLayerInfo(), nullptr);
  EXPECT_EQ(area.GetFigureLayer(1), nullptr);
}

TEST_F(GisCatalogue, MalformedJsonIsRefusedWithItsPlace) {
  struct Case {
    const char* json;
    const char* error;  // the start of the message
  } cases[] = {
      {"{\"layers\": [}", "1:13: "},
      {"{\"layers\": [],\n  \"summary_layer\": 2x}", "2:21: "},
      {"[]", "$: an object was expected"},
      {"{}", "$.layers: missing"},
      {"{\"layers\": {}}", "$.layers: a list was expected"},
      {"{\"layers\": [{\"id\": 1, \"name\": \"a\", \"kind\": \"polygon\", \"cad_layers\": [\"A\"]}]}",
       "$.layers[0].kind: unknown kind \"polygon\""},
      {"{\"layers\": [{\"id\": 1, \"name\": \"a\", \"kind\": \"area\", \"cad_layers\": [\"A\"]},"
       " {\"id\": 1, \"name\": \"b\", \"kind\": \"line\", \"cad_layers\": [\"B\"]}]}",
       "$.layers[1].id: duplicate id 1"},
      {"{\"layers\": [{\"id\": 1, \"name\": \"a\", \"kind\": \"area\", \"cad_layers\": [\"A\"],"
       " \"fields\": [{\"name\": \"F\", \"type\": 7}]}]}",
       "$.layers[0].fields[0].type: type 7 cannot be held"},
      {"{\"layers\": [{\"id\": 1, \"name\": \"a\", \"kind\": \"area\", \"cad_layers\": [\"A\"],"
       " \"fields\": [{\"name\": \"F\", \"type\": 1}, {\"name\": \"f\", \"type\": 2}]}]}",
       "$.layers[0].fields[1].name: the field is listed twice"},
      {"{\"layers\": [{\"id\": 4294967296, \"name\": \"a\", \"kind\": \"area\", \"cad_layers\": [\"A\"]}]}",
       "$.layers[0].id: out of range"},
      {"{\"layers\": [{\"id\": -1, \"name\": \"a\", \"kind\": \"area\", \"cad_layers\": [\"A\"]}]}",
       "$.layers[0].id: out of range"},
      {"{\"layers\": [{\"id\": 1, \"name\": \"a\", \"kind\": \"area\", \"cad_layers\": []}]}",
       "$.layers[0].cad_layers: a list of one or more"},
      {"{\"layers\": [{\"id\": 1, \"name\": \"a\", \"kind\": \"area\", \"cad_layers\": [\"A,B\"]}]}",
       "$.layers[0].cad_layers[0]: not a valid CAD layer name"},
      {"{\"layers\": [{\"id\": 1, \"name\": \"a\", \"kind\": \"area\", \"cad_layers\": [\"A\"]},"
       " {\"id\": 2, \"name\": \"b\", \"kind\": \"line\", \"cad_layers\": [\"a\"]}]}",
       "$.layers[1].cad_layers[0]: the CAD layer already belongs to layer 1"},
      {"{\"layers\": [{\"id\": 1, \"name\": \"a\", \"kind\": \"line\", \"cad_layers\": [\"A\"],"
       " \"label_symbol\": {\"block\": \"X\", \"scale\": [1, 2]}}]}",
       "$.layers[0].label_symbol.scale: three numbers"},
      {"{\"layers\": [{\"id\": 1, \"name\": \"a\", \"kind\": \"area\", \"cad_layers\": [\"A\"], \"colour\": "
       "\"red\"}]}",
       "$.layers[0].colour: an integer was expected"},
      {"{\"layers\": [{\"id\": 1, \"name\": \"a\", \"kind\": \"area\", \"cad_layers\": [\"A\"]}], "
       "\"summary_layer\": 9}",
       "$.summary_layer: layer 9 is not in the catalogue"},
      {u8"{\"layers\": [{\"id\": 1, \"name\": \"\u0e01\", \"kind\": \"area\", \"cad_layers\": [\"A\"]}]}",
       "$.layers[0].name: holds a character"},
  };
  for (const Case& c : cases) {
    CGISCatalogue cat;
    // The marker value reveals a parser that fills the caller's record before it has accepted the
    // whole text.
    cat.m_summaryLayerId = 77;
    std::string error;
    EXPECT_FALSE(GisCatalogueFromJson(c.json, cat, error)) << c.json;
    // rfind with position 0 can match only at the start, so this is a prefix test and the table
    // need not repeat whole messages.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.json << "\n  gave: " << error;
    EXPECT_EQ(cat.m_summaryLayerId, 77) << "a refused catalogue leaves the record alone";
  }
}

TEST_F(GisCatalogue, SurvivesTheDrawingAndJsonAndADrawingFile) {
  const CGISCatalogue cat = parsed(tzt::kGisCatalogueJson);
  ASSERT_EQ(WriteGisCatalogue(db, cat), Acad::eOk);
  CGISCatalogue back;
  ASSERT_EQ(ReadGisCatalogue(db, back), Acad::eOk);
  EXPECT_EQ(back, cat);
  // Going back through JSON as well shows that the writer and the parser agree on every value the
  // record compares.
  EXPECT_EQ(parsed(GisCatalogueToJson(back)), cat);

  tzt::TempDir dir;
  const std::string path = dir.file("cat.dxf");
  ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk) << db->lastFileError();
  AcDbDatabase other(false);
  ASSERT_EQ(other.readDwgFile(path.c_str()), Acad::eOk) << other.lastFileError();
  CGISCatalogue fromFile;
  ASSERT_EQ(ReadGisCatalogue(&other, fromFile), Acad::eOk);
  EXPECT_EQ(fromFile, cat);
  expectClean(&other);
}

TEST_F(GisCatalogue, ReplacingKeepsOneCatalogueAndARefusalKeepsTheOld) {
  CGISCatalogue none;
  // A drawing without a catalogue is told apart from one with an empty catalogue by its own
  // status.
  EXPECT_EQ(ReadGisCatalogue(db, none), Acad::eKeyNotFound);
  tzt::addGisCatalogue(db);
  // One layer replaces three, so any layer left behind by the first write would make the
  // comparison fail.
  CGISCatalogue small = parsed(R"({"layers": [{"id": 5, "name": "x", "kind": "point", "cad_layers": ["PX"]}]})");
  ASSERT_EQ(WriteGisCatalogue(db, small), Acad::eOk);
  CGISCatalogue back;
  ASSERT_EQ(ReadGisCatalogue(db, back), Acad::eOk);
  EXPECT_EQ(back, small);

  // The fault makes an insertion into a dictionary fail during the write. The previous catalogue
  // must still read back whole, which rules out removing it before the new one is in place.
  db->faultPlan().arm(AcDbFaultPlan::kAddToDictionary, AcDbObjectId::kNull);
  EXPECT_NE(WriteGisCatalogue(db, parsed(tzt::kGisCatalogueJson)), Acad::eOk);
  db->faultPlan().clear();
  ASSERT_EQ(ReadGisCatalogue(db, back), Acad::eOk);
  EXPECT_EQ(back, small);
  // One entry of ours in the named-object dictionary, whatever was written before.
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
  int ours = 0;
  // Find returns 0 when the key begins with the prefix. Erased entries are left out, so what
  // counts is how many live ones remain after two writes and a refused one.
  for (const AcDbDictionary::Entry& e : nod->entries())
    if (!e.id.isErased() && e.key.Find("TZGIS") == 0) ++ours;
  nod->close();
  EXPECT_EQ(ours, 1);
}

// Xrecords a drawing may hold under the catalogue's name, written by anything: a record that
// cannot describe a layer is passed over, the others are read.
TEST_F(GisCatalogue, RecordsThatDescribeNoLayerArePassedOver) {
  // Layer 5 is the one good record; everything added below has to be passed over without
  // disturbing it.
  tzt::addGisCatalogue(
      db, u8R"({"summary_layer": 5, "layers": [{"id": 5, "name": "ok", "kind": "area", "cad_layers": ["A"]}]})");
  // Every code used with this helper holds text, so the kind can be fixed here.
  auto text = [](int code, const char* v) {
    AcDbXrecord::Item it;
    it.code = code;
    it.kind = RbValueKind::kString;
    it.text = v;
    return it;
  };
  // The kind is derived from the group code because integer codes differ in width: 90 holds 32
  // bits, 70 and 170 hold 16.
  auto integer = [](int code, Adesk::Int64 v) {
    AcDbXrecord::Item it;
    it.code = code;
    it.kind = acutRbValueKind(code);
    it.integer = v;
    return it;
  };
  // A usable record carries the id under 90, the name under 1, the kind under 70 and at least one
  // CAD layer under 8; each field adds its name under 303 followed by its type under 170. Each row
  // leaves out or spoils one of these. The row with id 10 gives its field a type that cannot be
  // held.
  const std::vector<std::vector<AcDbXrecord::Item>> bad = {
      {},
      {text(1, "no id"), integer(70, 2), text(8, "B")},
      {integer(90, 6), integer(70, 2), text(8, "B")},                // no name
      {integer(90, 7), text(1, "n"), text(8, "B")},                  // no kind
      {integer(90, 8), text(1, "n"), integer(70, 7), text(8, "B")},  // unknown kind
      {integer(90, 9), text(1, "n"), integer(70, 2)},                // no CAD layer
      {integer(90, 10), text(1, "n"), integer(70, 2), text(8, "B"), text(303, "F"), integer(170, 9)},
      {integer(90, 11), text(1, "n"), integer(70, 2), text(8, "B"), integer(170, 1)},  // a type before a field
      {integer(90, -3), text(1, "n"), integer(70, 2), text(8, "B")},
      {integer(90, 5), text(1, "twin of 5"), integer(70, 2), text(8, "C")},  // an id read already
  };
  {
    // Walks down from the named-object dictionary, closing each parent once its child is open.
    // Only the innermost dictionary is opened for writing, since it alone is changed.
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
    AcDbDictionary* cat = nullptr;
    ASSERT_EQ(nod->getAt(kGisCatalogueKey, cat, AcDb::kForRead), Acad::eOk);
    nod->close();
    AcDbDictionary* layers = nullptr;
    ASSERT_EQ(cat->getAt("LAYERS", layers, AcDb::kForWrite), Acad::eOk);
    cat->close();
    int n = 0;
    for (const auto& items : bad) {
      AcDbXrecord* rec = new AcDbXrecord();
      ASSERT_EQ(rec->setItems(items), Acad::eOk);
      AcDbObjectId id;
      // Each record gets its own key, bad0 to bad9, because a repeated key would replace the entry
      // before it. Once added, the record belongs to the database, so it is closed and not
      // deleted.
      ASSERT_EQ(layers->setAt(("bad" + std::to_string(n++)).c_str(), rec, id), Acad::eOk);
      rec->close();
    }
    // An entry of another class tests that the reader checks what it opens before treating it as a
    // record.
    AcDbDictionary* notARecord = new AcDbDictionary();
    AcDbObjectId id;
    ASSERT_EQ(layers->setAt("a dictionary", notARecord, id), Acad::eOk);
    notARecord->close();
    layers->close();
  }
  CGISCatalogue back;
  ASSERT_EQ(ReadGisCatalogue(db, back), Acad::eOk);
  // One layer named "ok" also proves that the twin with id 5 neither joined the first nor replaced
  // it.
  ASSERT_EQ(back.m_layers.size(), 1u);
  EXPECT_EQ(back.m_layers[0].m_layerName, "ok");
  EXPECT_EQ(back.m_summaryLayerId, 5);
  ASSERT_NE(getLayer(5), nullptr);
  EXPECT_EQ(getLayer(6), nullptr);
}

TEST_F(GisCatalogue, LookupsFollowTheDrawingAsItChanges) {
  // Nothing has been written yet, and this miss must not be remembered: the same id is found once
  // the catalogue exists.
  EXPECT_EQ(getLayer(201), nullptr);
  EXPECT_EQ(GetGisCatalogue(), nullptr);
  tzt::addGisCatalogue(db);
  CGHGISLayer* road = getLayer(203, 0, nullptr, 0);
  ASSERT_NE(road, nullptr);
  EXPECT_EQ(road->GetLayerName(), "道路");
  EXPECT_EQ(getLayer(203), road) << "read once, then cached";
  EXPECT_EQ(getLayer(-1), nullptr);
  EXPECT_EQ(getLayer(999), nullptr);
  // With no subject chosen, the current id falls back to the summary layer named by the catalogue,
  // 201.
  GetCoreData()->ClearSummarySubject();
  EXPECT_EQ(GetCoreData()->GetCurSummarySubjectLayerId(), 201);

  CArray<long, long> ids;
  ids.Add(301);
  ids.Add(999);
  ids.Add(203);
  ids.Add(301);
  CString filter;
  // The unknown 999 is skipped and the second 301 adds nothing. The order is that of the ids, so
  // the layer of 301 comes first, followed by the two of 203.
  EXPECT_EQ(GetGISGroupStandardLayers(ids, filter), 1);
  EXPECT_EQ(filter, "P学校,S道路,S道路2");
  CArray<long, long> unknown;
  unknown.Add(999);
  // When no id is known the call reports 0 and empties the filter, which still held the names from
  // the call before.
  EXPECT_EQ(GetGISGroupStandardLayers(unknown, filter), 0);
  EXPECT_TRUE(filter.IsEmpty());

  // The text style of the summary layer's text layer.
  const CCADLayerInfo* text = getLayer(201)->GetFigureLayer(0)->GetTextLayerInfo();
  EXPECT_FALSE(GetCADLayerTextStyleId(text).isNull());
  CCADLayerInfo missing;
  missing.m_textStyle = "NoSuchStyle";
  // A style name the drawing lacks gives a null id, the same answer as a null layer pointer.
  EXPECT_TRUE(GetCADLayerTextStyleId(&missing).isNull());
  EXPECT_TRUE(GetCADLayerTextStyleId(nullptr).isNull());

  // A new catalogue is seen at once; the layer handed out before stays readable.
  ASSERT_EQ(WriteGisCatalogue(
                db, parsed(R"({"layers": [{"id": 203, "name": "r", "kind": "line", "cad_layers": ["L"]}]})")),
            Acad::eOk);
  ASSERT_NE(getLayer(203), nullptr);
  EXPECT_EQ(getLayer(203)->GetLayerName(), "r");
  // The pointer obtained from the earlier catalogue still shows the old name, so replacing the
  // catalogue must not free layers already handed out.
  EXPECT_EQ(road->GetLayerName(), "道路");
  EXPECT_EQ(getLayer(201), nullptr);
  // The new catalogue names no summary layer, so the fallback has nothing to offer and gives -1.
  EXPECT_EQ(GetCoreData()->GetCurSummarySubjectLayerId(), -1);
}

}  // namespace
