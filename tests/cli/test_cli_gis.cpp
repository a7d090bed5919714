// tzprint catalogue import / export, features tag and the GIS part of inspect, on a small
// drawing made with ezdxf, read back with ezdxf.
#include <nlohmann/json.hpp>
#include <set>

#include "tests/cli/cli_runner.h"

using nlohmann::json;

namespace {

// Two parcels (one open, so no area), a road and a lamp symbol, one entity on another
// layer, and a parcel already carrying attributes of layer 201.
const char* kMakeDrawing = R"(
import ezdxf, sys
doc = ezdxf.new('R2004')
for name in ('\u5c45\u4f4f', '\u9053\u8def', '\u8def\u706f', 'other'):
    doc.layers.add(name)
lamp = doc.blocks.new('LAMP')
lamp.add_circle((0, 0), 1)
msp = doc.modelspace()
msp.add_lwpolyline([(0, 0), (10, 0), (10, 10)], close=True, dxfattribs={'layer': '\u5c45\u4f4f'})
msp.add_lwpolyline([(20, 0), (30, 0), (30, 10)], close=False, dxfattribs={'layer': '\u5c45\u4f4f'})
msp.add_lwpolyline([(0, 20), (50, 20)], dxfattribs={'layer': '\u9053\u8def'})
msp.add_blockref('LAMP', (5, 30), dxfattribs={'layer': '\u8def\u706f'})
msp.add_lwpolyline([(0, 0), (1, 0), (1, 1)], close=True, dxfattribs={'layer': 'other'})
doc.appids.new('TZGIS')
kept = msp.add_lwpolyline([(40, 40), (45, 40), (45, 45)], close=True, dxfattribs={'layer': '\u5c45\u4f4f'})
kept.set_xdata('TZGIS', [(1071, 201), (1040, 12.5), (1000, '\u4fdd\u7559')])
doc.saveas(sys.argv[1])
)";

// Some entries are left out on purpose of the checks below: layer 401 has no fields, 名称 has no
// decimals and no layer has a legend, so the export has to supply values for them. The block LAMP
// is defined in the drawing above, which lets the import pass without a warning.
const char* kCatalogue =
    u8R"({"summary_layer": 201, "layers": [
  {"id": 201, "name": "居住用地", "kind": "area", "cad_layers": ["居住"], "hatch": "ANSI31",
   "fields": [{"name": "AREA", "type": 3, "decimals": 2, "precision": 2}, {"name": "名称", "type": 1},
              {"name": "层数", "type": 2}]},
  {"id": 301, "name": "道路", "kind": "line", "cad_layers": ["道路"], "style": "DASHED;2",
   "label_symbol": {"block": "LAMP", "scale": [1, 1, 1]}, "fields": [{"name": "宽度", "type": 4, "decimals": 1}]},
  {"id": 401, "name": "路灯", "kind": "point", "cad_layers": ["路灯"], "style": "LAMP"}]})";

// Every entity's TZGIS values as ezdxf reads them, and the audit's error count.
const char* kReadAttributes = R"(
import ezdxf, json, sys
doc = ezdxf.readfile(sys.argv[1])
out = []
for e in doc.modelspace():
    x = e.get_xdata('TZGIS') if e.has_xdata('TZGIS') else None
    out.append([e.dxf.layer, None if x is None else [[t.code, t.value] for t in x]])
print(json.dumps({'entities': out, 'audit': len(doc.audit().errors)}, ensure_ascii=False))
)";

// Fixture with a drawing that has no catalogue yet and a catalogue file beside it. A test has to
// import the catalogue before tagging, since tagging refuses a drawing without one.
class GisCommandTest : public CliTest {
 protected:
  void SetUp() override {
    if (!tzt::ezdxfAvailable()) GTEST_SKIP() << "no ezdxf";
    python(kMakeDrawing, {file("plan.dxf")});
    tzt::writeFile(file("cat.json"), kCatalogue);
  }
  // Entities come in the order the drawing script added them, and tests use them by position: 0 is
  // the closed parcel, 1 the open one, 2 the road, 3 the lamp, 4 the one on another layer, 5 the
  // parcel with attributes.
  json attributes(const std::string& name) { return json::parse(python(kReadAttributes, {file(name)})); }
};

// Import, tag and convert each read the file the step before wrote, and only the last file is
// examined, so a loss at any step shows up here.
TEST_F(GisCommandTest, CatalogueAndAttributesTravelThroughTheCommandsAndConvert) {
  CliResult r = run({"catalogue", "import", "plan.dxf", "--from", "cat.json", "-o", "cat.dxf"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err.find("warning"), std::string::npos) << "every block and style named exists\n" << r.err;
  r = run({"features", "tag", "cat.dxf", "-o", "tagged.dxf"});
  ASSERT_EQ(r.code, 0) << r.err;
  r = run({"convert", "tagged.dxf", "-o", "converted.dxf"});
  ASSERT_EQ(r.code, 0) << r.err;

  // The closed parcel, the road and the lamp are tagged with empty fields; the open parcel
  // (no area), the other layer's entity are not; the parcel that had attributes keeps them.
  const json expected = json::parse(
      u8R"({"audit": 0, "entities": [
      ["居住", [[1071, 201]]],
      ["居住", null],
      ["道路", [[1071, 301]]],
      ["路灯", [[1071, 401]]],
      ["other", null],
      ["居住", [[1071, 201], [1040, 12.5], [1000, "保留"]]]]})");
  EXPECT_EQ(attributes("converted.dxf"), expected);

  r = run({"catalogue", "export", "converted.dxf"});
  ASSERT_EQ(r.code, 0) << r.err;
  const json exported = json::parse(r.out);
  const json given = json::parse(kCatalogue);
  EXPECT_EQ(exported["summary_layer"], 201);
  ASSERT_EQ(exported["layers"].size(), 3u);
  // Export writes out values that the given file leaves to their defaults, so whole layers cannot
  // be compared; the keys present on both sides are compared one by one.
  for (std::size_t i = 0; i < 3; ++i) {
    for (const char* key : {"id", "name", "kind", "cad_layers"})
      EXPECT_EQ(exported["layers"][i][key], given["layers"][i][key]);
    // Layer 401 has no "fields" key, and the empty array stands in for it, so its export must have
    // an empty list too.
    const json fields = given["layers"][i].value("fields", json::array());
    ASSERT_EQ(exported["layers"][i]["fields"].size(), fields.size());
    for (std::size_t k = 0; k < fields.size(); ++k) {
      EXPECT_EQ(exported["layers"][i]["fields"][k]["name"], fields[k]["name"]);
      EXPECT_EQ(exported["layers"][i]["fields"][k]["type"], fields[k]["type"]);
      // A field given without decimals, like 名称, must be exported with 0.
      EXPECT_EQ(exported["layers"][i]["fields"][k]["decimals"], fields[k].value("decimals", 0));
    }
  }
  EXPECT_EQ(exported["layers"][1]["label_symbol"]["block"], "LAMP");
  // The given catalogue has no legend for this layer, so these are the values filled in by the
  // program.
  EXPECT_EQ(exported["layers"][2]["legend"],
            json::parse(R"({"frame": 1, "symbol": 0, "selected": 1, "fill": 0})"));
  // To a file: the same text.
  ASSERT_EQ(run({"catalogue", "export", "converted.dxf", "-o", "back.json"}).code, 0);
  EXPECT_EQ(tzt::readFile(file("back.json")), r.out);

  r = run({"inspect", "converted.dxf", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  const json report = json::parse(r.out);
  // The two are the closed parcel tagged here and the one that already had attributes; the open
  // parcel on the same CAD layer is not counted. The older parcel has values for only two of the
  // layer's three fields and still counts as readable.
  EXPECT_EQ(report["gisCatalogue"]["layers"][0]["features"], 2);
  EXPECT_EQ(report["gisCatalogue"]["layers"][1]["features"], 1);
  EXPECT_EQ(report["gisCatalogue"]["layers"][2]["features"], 1);
  EXPECT_EQ(report["unreadableAttributes"], 0);
  r = run({"inspect", "converted.dxf"});
  EXPECT_NE(r.out.find(u8"201    area  居住用地  on 居住: 2 features; fields AREA, 名称, 层数"), std::string::npos)
      << r.out;
}

TEST_F(GisCommandTest, TaggingOneLayerAndBadLayers) {
  ASSERT_EQ(run({"catalogue", "import", "plan.dxf", "--from", "cat.json", "-o", "cat.dxf"}).code, 0);
  ASSERT_EQ(run({"features", "tag", "cat.dxf", "-o", "roads.dxf", "--layer", "301"}).code, 0);
  const json a = attributes("roads.dxf");
  // Comparing with nullptr tests for JSON null, the script's mark for an entity without
  // attributes. The parcel and the lamp would have been tagged without --layer 301.
  EXPECT_EQ(a["entities"][0][1], nullptr);
  EXPECT_EQ(a["entities"][2][1], json::parse(R"([[1071, 301]])"));
  EXPECT_EQ(a["entities"][3][1], nullptr);
  expectRefused(run({"features", "tag", "cat.dxf", "-o", "no.dxf", "--layer", "999"}), 1,
                {"--layer 999: no such layer in the catalogue"}, file("no.dxf"));
  expectRefused(run({"features", "tag", "plan.dxf", "-o", "no.dxf"}), 1,
                {"plan.dxf: the drawing has no GIS catalogue"}, file("no.dxf"));
  expectRefused(run({"catalogue", "export", "plan.dxf", "-o", "no.json"}), 1,
                {"plan.dxf: the drawing has no GIS catalogue"}, file("no.json"));
}

TEST_F(GisCommandTest, MalformedCataloguesAreRefusedWithTheirPlaceAndWriteNothing) {
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {"{\"layers\": [\n  {\"id\": 1,, }]}", "bad.json:2:12: "},
      {"{\"layers\": [{\"id\": 1, \"name\": \"a\", \"kind\": \"area\", \"cad_layers\": [\"A\"]},"
       " {\"id\": 1, \"name\": \"b\", \"kind\": \"area\", \"cad_layers\": [\"B\"]}]}",
       "bad.json: $.layers[1].id: duplicate id 1"},
      {"{\"layers\": [{\"id\": 1, \"name\": \"a\", \"kind\": \"areas\", \"cad_layers\": [\"A\"]}]}",
       "bad.json: $.layers[0].kind: unknown kind \"areas\""},
      {"{\"layers\": [{\"id\": 1, \"name\": \"a\", \"kind\": \"area\", \"cad_layers\": [\"A\"],"
       " \"fields\": [{\"name\": \"F\", \"type\": 9}]}]}",
       "bad.json: $.layers[0].fields[0].type: type 9 cannot be held"},
      {"\xff{}", "bad.json:1:1: "},
  };
  for (const auto& c : cases) {
    // The same file is overwritten for each case, so the expected messages can all begin with one
    // name.
    tzt::writeFile(file("bad.json"), c.json);
    expectRefused(run({"catalogue", "import", "plan.dxf", "--from", "bad.json", "-o", "out.dxf"}), 1, {c.message},
                  file("out.dxf"));
  }
  expectRefused(run({"catalogue", "import", "plan.dxf", "--from", "none.json", "-o", "out.dxf"}), 1,
                {"none.json: No such file"}, file("out.dxf"));
}

}  // namespace

namespace {

// Works on the shipped example instead of a drawing made by a script, so it has no skip for a
// missing ezdxf.
class GisExampleTest : public CliTest {};

// The example keeps examples/catalogue.json as its catalogue, and every feature reads.
TEST_F(GisExampleTest, TheExampleCarriesItsCatalogueAndAttributes) {
  copyExample();
  CliResult r = run({"catalogue", "export", "planning.dxf"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string source = std::string(TZ_SOURCE_DIR) + "/examples/catalogue.json";
  // Parsed values are compared, so spacing and key order do not matter. Everything else does:
  // catalogue.json has to spell out the defaults that export writes, and a change to it needs the
  // example drawing updated as well.
  EXPECT_EQ(json::parse(r.out), json::parse(tzt::readFile(source)));
  r = run({"inspect", "planning.dxf", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  const json report = json::parse(r.out);
  EXPECT_EQ(report["unreadableAttributes"], 0);
  std::set<std::string> kinds;
  for (const json& layer : report["gisCatalogue"]["layers"]) {
    // A catalogue layer that no entity uses fails here, so a layer added to the example needs at
    // least one feature.
    EXPECT_GT(layer["features"].get<int>(), 0) << layer["name"];
    kinds.insert(layer["kind"].get<std::string>());
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"area", "line", "point"}));
}

}  // namespace
