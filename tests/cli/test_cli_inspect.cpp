// tzprint inspect on the shipped example, checked against what an independent DXF reader
// finds in the same file.
#include <nlohmann/json.hpp>

#include "tests/cli/cli_runner.h"

using nlohmann::json;

namespace {
// The keyword texts of every block, in block order, with their insertion points, and the
// print borders with their names, as ezdxf reads them.
const char* kReadTemplates = R"(
import ezdxf, json, sys
doc = ezdxf.readfile(sys.argv[1])
blocks = {}
for b in doc.blocks:
    if b.name.lower().startswith(('*model_space', '*paper_space')):
        continue
    texts = [[e.dxf.text, e.dxf.insert.x, e.dxf.insert.y] for e in b
             if e.dxftype() == 'TEXT' and e.dxf.text.startswith('[') and e.dxf.text.endswith(']')]
    if texts:
        blocks[b.name] = texts
borders = []
for e in doc.modelspace():
    if e.has_extension_dict and 'BorderXrecord' in e.get_extension_dict():
        borders.append([e.dxf.handle, e.get_extension_dict()['BorderXrecord'].tags[0].value])
print(json.dumps({'blocks': blocks, 'borders': borders}))
)";

// Looks up where a keyword text stands, in the rows [text, x, y] that the script prints for one
// block. The answer is [x, y, 0.0], because the report gives its points with three coordinates: a
// row ["[MIN]", 15, 15] becomes [15, 15, 0.0]. If a text occurs twice, the first row in block
// order wins.
json point(const json& texts, const std::string& key) {
  for (const json& t : texts)
    if (t[0] == key) return json::array({t[1], t[2], 0.0});
  // A keyword the block does not hold gives JSON null, so the caller's comparison then passes only
  // if the report's point is null too.
  return nullptr;
}
}  // namespace

class InspectTest : public CliTest {};

TEST_F(InspectTest, JsonOfTheExampleHoldsItsTemplateKeywordTextsAndBorders) {
  if (!tzt::ezdxfAvailable()) GTEST_SKIP() << "no ezdxf";
  const std::string drawing = copyExample();
  // The expected values come from the file at test time. If the script prints nothing that parses,
  // json::parse throws and the test fails here, before the program is run.
  const json expected = json::parse(python(kReadTemplates, {drawing}));
  const CliResult r = run({"inspect", "planning.dxf", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  // Exit code 0 is not enough: a warning on stderr also fails the test.
  EXPECT_EQ(r.err, "");
  const json report = json::parse(r.out);

  // The loop below walks only the report's templates, so a block the program left out would go
  // unseen there. The equal counts catch it.
  ASSERT_EQ(report["templates"].size(), expected["blocks"].size());
  for (const json& t : report["templates"]) {
    const json& texts = expected["blocks"][t["name"].get<std::string>()];
    ASSERT_TRUE(texts.is_array()) << t["name"];
    // JSON arrays compare element by element, so the report must list the texts in block order,
    // not merely hold the same set.
    json keyTexts = json::array();
    for (const json& k : texts) keyTexts.push_back(k[0]);
    EXPECT_EQ(t["keyTexts"], keyTexts);
    // Where the marker texts stand is where the record says the windows are.
    const json& p = t["CTemplateParam"];
    EXPECT_EQ(p["m_minPoint"], point(texts, "[MIN]"));
    EXPECT_EQ(p["m_maxPoint"], point(texts, "[MAX]"));
    EXPECT_EQ(p["m_posMinPoint"], point(texts, "[PMIN]"));
    EXPECT_EQ(p["m_posMaxPoint"], point(texts, "[PMAX]"));
    EXPECT_EQ(p["m_legendStartPoint"], point(texts, "[TLSP]"));
    EXPECT_EQ(p["m_tzBorderPoint"], point(texts, "[TZBORDER]"));
  }

  const json& t = report["templates"][0];
  EXPECT_EQ(t["name"], u8"A3图则模板");
  const json& p = t["CTemplateParam"];
  // The record's flags are compared as the numbers 0 and 1; a JSON true does not equal 1 in this
  // library and would fail.
  EXPECT_EQ(p["m_hasPosWindow"], 1);
  EXPECT_EQ(p["m_hasPosHatch"], 1);
  EXPECT_EQ(p["m_posHatchPattern"], "ANSI31");
  // Angle and scale are strings in the record, unlike the colour: a report with the number 45
  // would not match "45".
  EXPECT_EQ(p["m_posHatchAngle"], "45");
  EXPECT_EQ(p["m_posHatchScale"], "0.5");
  EXPECT_EQ(p["m_posHatchColor"], 1);
  EXPECT_EQ(p["m_hasLegendParams"], 1);
  // The six separate fields are gathered into one array so that a mismatch prints them together.
  // Numbers compare by value whether integer or floating, so 10 in the text also matches 10.0.
  EXPECT_EQ(json::array({p["m_legendParam1"], p["m_legendParam2"], p["m_legendParam3"], p["m_legendParam4"],
                         p["m_legendParam5"], p["m_legendParam6"]}),
            json::parse("[8.0, 4.0, 2.0, 10, 2.0, 5.0]"));
  EXPECT_EQ(p["m_fontKind"], "TTF");
  EXPECT_EQ(p["m_textStyleName"], "BGYHZ");
  EXPECT_EQ(p["m_fontName"], "SimSun");
  // ASSERT, not EXPECT, guards each index [0] below: going on with an empty array would read past
  // its end.
  ASSERT_EQ(t["tables"].size(), 1u);
  const json& table = t["tables"][0];
  EXPECT_EQ(table["m_name"], u8"居住用地");
  // The table's start is marked by a keyword made of the table's name and _SP, and the reader's
  // position for that text must be the recorded one.
  EXPECT_EQ(table["m_startPoint"], point(expected["blocks"][u8"A3图则模板"], u8"[居住用地_SP]"));
  EXPECT_EQ(table["m_columnWidths"], json::parse("[13.0, 10.0, 16.0, 11.0]"));
  EXPECT_EQ(table["m_rowCount"], 16);  // (64 - 2) / 4 + 1, truncated
  EXPECT_EQ(table["m_repeatCount"], 2);
  ASSERT_EQ(t["scaleRulers"].size(), 1u);
  EXPECT_EQ(t["scaleRulers"][0]["m_fontName"], u8"宋体");
  ASSERT_EQ(t["remarks"].size(), 1u);
  EXPECT_EQ(t["remarks"][0]["m_remarkType"], 2);

  EXPECT_EQ(report["printBorderLayer"], u8"规划图则边界");
  ASSERT_EQ(report["printBorders"].size(), expected["borders"].size());
  // Borders are matched by position, not looked up by handle, so the report must list them in the
  // order the independent reader meets them in model space.
  for (std::size_t i = 0; i < expected["borders"].size(); ++i) {
    EXPECT_EQ(report["printBorders"][i]["handle"], expected["borders"][i][0]);
    EXPECT_EQ(report["printBorders"][i]["m_borderName"], expected["borders"][i][1]);
    EXPECT_EQ(report["printBorders"][i]["onPrintBorderLayer"], true);
  }
  // A drawing never composed has layouts without print records.
  for (const json& l : report["layouts"]) EXPECT_TRUE(l["TZPrintConfig"].is_null()) << l["name"];
}

// Checks the text form against fixed strings. It needs no Python reader, so it still runs where
// the JSON comparison above is skipped. The spaces inside the expected lines count: changing the
// column layout of the summary breaks it.
TEST_F(InspectTest, SummaryNamesTheBordersAndTheTemplate) {
  copyExample();
  const CliResult r = run({"inspect", "planning.dxf"});
  ASSERT_EQ(r.code, 0) << r.err;
  for (const char* s : {u8"print-border layer: 规划图则边界", u8"图则01", u8"图则02", u8"图则03", u8"A3图则模板",
                        "map window       (15, 15) - (295, 282)", "position hatch   ANSI31"})
    EXPECT_NE(r.out.find(s), std::string::npos) << s << " not in:\n" << r.out;
}

// The same option is tried on a template block and on one that the unfiltered report would not
// list as a template.
TEST_F(InspectTest, BlockOptionShowsThatBlockOnly) {
  copyExample();
  CliResult r = run({"inspect", "planning.dxf", "--json", "--block", u8"a3图则模板"});  // names ignore case
  ASSERT_EQ(r.code, 0) << r.err;
  const json report = json::parse(r.out);
  ASSERT_EQ(report["templates"].size(), 1u);
  // The name comes back as the drawing spells it, with a capital A, not as it was typed on the
  // command line.
  EXPECT_EQ(report["templates"][0]["name"], u8"A3图则模板");
  // A block without keyword texts is shown when asked for, with none.
  r = run({"inspect", "planning.dxf", "--json", "--block", "*Model_Space"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(json::parse(r.out)["templates"][0]["keyTexts"], json::array());
}

TEST_F(InspectTest, UnknownBlockAndUnreadableDrawingsFail) {
  copyExample();
  // Group 10 of a LINE is a coordinate, so the text on the eighth line cannot be converted and
  // reading has to stop there.
  tzt::writeFile(file("broken.dxf"), "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\nnot a number\n");
  tzt::writeFile(file("empty.dxf"), "");
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> message;
  } cases[] = {
      {{"inspect", "planning.dxf", "--block", "NOPE"}, {"planning.dxf", "no block named 'NOPE'"}},
      {{"inspect", "missing.dxf"}, {"missing.dxf", "no such file"}},
      {{"inspect", "broken.dxf"}, {"broken.dxf:"}},
      {{"inspect", "empty.dxf"}, {"empty.dxf"}},
      {{"inspect", "."}, {"a directory"}},
  };
  // Each row is a command and the fragments its message must hold. All of them exit with 1, as the
  // command line itself is well formed and only its input is at fault.
  for (const Case& c : cases) {
    // The file argument differs in every row, so it is enough to tell which case failed.
    SCOPED_TRACE(c.args[1]);
    expectRefused(run(c.args), 1, c.message, "");
  }
}

// The byte 0xFF never occurs in UTF-8. The file must still be opened by its raw name, while the
// JSON, which must be UTF-8, cannot carry that byte.
TEST_F(InspectTest, JsonStaysValidForAFileNameThatIsNoUtf8) {
  copyExample("plan\xff.dxf");
  const CliResult r = run({"inspect", "plan\xff.dxf", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  const json report = json::parse(r.out);  // throws on invalid UTF-8
  // The one bad byte becomes one replacement character and the rest of the name is kept.
  EXPECT_EQ(report["drawing"], u8"plan\uFFFD.dxf");
}
