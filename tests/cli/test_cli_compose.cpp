// tzprint compose on the shipped example, the result read back by ezdxf.
#include <algorithm>
#include <ctime>
#include <map>
#include <nlohmann/json.hpp>

#include "tests/cli/cli_runner.h"
#include "tests/cli/sheet_report.h"

using nlohmann::json;

namespace {
// A value like this one, with no .dxf ending, is looked up as the name of a block in the input
// drawing; the tests below pass "a4.dxf" where a separate template drawing is meant.
const char* const kTemplate = u8"A3图则模板";
// Tests index this array by position: 0 is the background viewport's layer, 1 the front's, 2 the
// position's. The sheet record keeps them in another order, front first, so its items 18, 19 and
// 20 match entries 1, 0 and 2.
const char* const kLayers[] = {u8"背景视口", u8"前端视口", u8"位置视口"};

// The hatch layer is named after the layout, not the border, so a sheet put in layout "中区" has its
// hatch on "Z-中区-QNPRINTHATCH".
std::string hatchLayer(const std::string& layout) { return "Z-" + layout + "-QNPRINTHATCH"; }

// The handle the record's (low, high) pair at items n, n + 1 names.
std::string recordHandle(const json& record, std::size_t n) {
  // Each half may be stored as a signed 32-bit number. The cast to 32 unsigned bits keeps a
  // negative low half from spreading its sign over the high half: -1 with a high half of 0 gives
  // FFFFFFFF, not sixteen F digits.
  const unsigned long long low = static_cast<std::uint32_t>(record[n].get<long long>());
  const unsigned long long high = static_cast<std::uint32_t>(record[n + 1].get<long long>());
  char buf[32];
  // Upper-case hex without leading zeros is the form of the handles this is compared with, so a
  // low half of 443 and a high half of 0 give "1BB".
  std::snprintf(buf, sizeof buf, "%llX", (high << 32) | low);
  return buf;
}

// Returns a pointer into the given sheet, to the first viewport on that layer, or null when there
// is none. The report must stay alive while the pointer is used, which is why callers keep it in a
// named variable.
const json* viewportOn(const json& sheet, const std::string& layer) {
  for (const json& v : sheet["viewports"])
    if (v["layer"] == layer) return &v;
  return nullptr;
}
}  // namespace

// Fixture for composing a copy of the example drawing. A test runs compose(), asserts the exit
// code, then hands the output name to sheets(), which has a Python script describe the drawing as
// JSON. The checks therefore rest on ezdxf's reading of the file and not on the program's own
// reader.
class ComposeTest : public CliTest {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so the tests can call python()
    // without checking again.
    if (!tzt::ezdxfAvailable()) GTEST_SKIP() << "no ezdxf";
    copyExample();
    // The bytes are taken before a command runs, so a later comparison shows whether a command
    // wrote to its input.
    original = tzt::readFile(file("planning.dxf"));
  }
  // The report's "borders" object maps a border's handle to its name, and "sheets" maps a layout's
  // name to its contents. Output that is not JSON makes the parse throw, which fails the test.
  json sheets(const std::string& name) { return json::parse(python(kSheetReportScript, {file(name)})); }
  // The template is fixed to kTemplate here, so tests of other templates call run() themselves.
  // The exit code is left to the caller, who has to assert it before reading the output file.
  CliResult compose(const std::string& in, const std::string& out, std::vector<std::string> more) {
    std::vector<std::string> args = {"compose", in, "--template", kTemplate, "-o", out};
    args.insert(args.end(), more.begin(), more.end());
    return run(args);
  }
  std::string original;
};

// Composes the three borders in one batch and checks each sheet from several sides: viewports,
// fills, record and title block. Afterwards it compares the parts that must not change, then has
// inspect read the records that compose wrote.
TEST_F(ComposeTest, AllGivesOneSheetPerBorderWithViewportsHatchAndRecord) {
  // The same keyword is set twice, once bare and once in brackets, to show that both spellings
  // mean one key.
  const CliResult r = compose("planning.dxf", "out.dxf",
                              {"--all", "--set", u8"项目名称=示例片区", "--set", u8"[项目名称]=北岸片区"});
  ASSERT_EQ(r.code, 0) << r.err;
  const json report = sheets("out.dxf");
  EXPECT_EQ(report["audit"], 0);
  ASSERT_EQ(report["borders"].size(), 3u);
  const std::time_t now = std::time(nullptr);
  const std::tm* today = std::localtime(&now);
  for (const auto& [handle, nameJson] : report["borders"].items()) {
    const std::string name = nameJson.get<std::string>();
    SCOPED_TRACE(name);
    // The lookup on the next line is on a const object, where nlohmann's operator[] must not be
    // given a missing key, so presence is asserted first.
    ASSERT_TRUE(report["sheets"].contains(name));
    const json& sheet = report["sheets"][name];
    ASSERT_EQ(sheet["viewports"].size(), 3u);
    for (const char* layer : kLayers) EXPECT_NE(viewportOn(sheet, layer), nullptr) << layer;
    // The front viewport is clipped by an outline on its own layer.
    const json* front = viewportOn(sheet, kLayers[1]);
    // The loop over the layers only uses EXPECT, which lets the test go on after a failure. This
    // ASSERT is what protects the dereferences that follow.
    ASSERT_NE(front, nullptr);
    ASSERT_TRUE((*front)["clip"].is_array());
    EXPECT_EQ((*front)["clip"][0], kLayers[1]);
    // The position hatch, and the three filled segments of the five-segment scale ruler; the
    // legend's fills (layer "图例") are those of the area layers inside this sheet's border.
    json hatches = json::array(), legendFills = json::array();
    // Fills are split by layer but keep their order within each group, and both groups are
    // compared as ordered lists below.
    for (const json& h : sheet["hatches"]) (h["layer"] == u8"图例" ? legendFills : hatches).push_back(h);
    const std::string fill = R"({"layer": "TZ-SCALE-RULER", "pattern": "SOLID", "color": 256})";
    // The comparison covers order and count as well as content: the position hatch comes first,
    // followed by three equal ruler fills, four in all.
    EXPECT_EQ(hatches,
              json::parse(R"([{"layer": ")" + hatchLayer(name) + R"(", "pattern": "ANSI31", "color": 1}, )" +
                          fill + ", " + fill + ", " + fill + "]"));
    std::vector<std::string> fills;
    for (const json& h : legendFills) fills.push_back(h["pattern"].get<std::string>());
    const std::map<std::string, std::vector<std::string>> expectedFills = {
        {u8"图则01", {"ANSI31", "SOLID"}},
        {u8"图则02", {"SOLID", "ANSI31", "ANSI37"}},
        {u8"图则03", {"ANSI31", "SOLID"}}};
    // The lookup throws for a name that is not in the table, so a border added to the example
    // needs its own row above.
    EXPECT_EQ(fills, expectedFills.at(name));

    const json& record = sheet["record"];
    ASSERT_TRUE(record.is_array());
    // The size is asserted before the items are read by number, because indexing a const JSON
    // array does no bounds check.
    ASSERT_EQ(record.size(), 28u);
    EXPECT_EQ(record[0], name);                  // the layout's name
    EXPECT_EQ(recordHandle(record, 8), handle);  // the border it prints
    EXPECT_EQ(record[18], kLayers[1]);
    EXPECT_EQ(record[19], kLayers[0]);
    EXPECT_EQ(record[20], kLayers[2]);
    // The height decides: 482 / 267 is 1.805 against 502 / 280 = 1.793 for the width, and a scale
    // of 1000 shows one model unit per paper unit. At 1:1800 the view would be 480.6 high, too low
    // for 482; at 1:1900 it is 532 x 507.3 and holds both. The item is a string, not a number.
    EXPECT_EQ(record[21], "1900");  // fitted: 502 x 482 into 280 x 267

    // Title-block keywords show this sheet's values; the markers are hidden.
    std::vector<std::string> shown;
    // Visible texts are collected for the check against the other sheets' names further down. A
    // text that starts with a bracket is a marker and has to stay in the sheet as an invisible
    // entity.
    for (const json& t : sheet["texts"]) {
      const std::string text = t["text"];
      if (t["invisible"] == 0) shown.push_back(text);
      if (text.front() == '[') {
        EXPECT_EQ(t["invisible"], 1) << text;
      }
    }
    // Text, visibility and insertion point must all match in one entity. Text alone would not do:
    // on sheet 图则03 the sheet number and the number of sheets are both "3" and differ only in
    // their place, x = 384 and x = 394.
    auto showsAt = [&](const std::string& text, double x, double y) {
      for (const json& t : sheet["texts"])
        if (t["text"] == text && t["invisible"] == 0 && t["at"] == json::array({x, y})) return true;
      return false;
    };
    EXPECT_TRUE(showsAt(name, 320, 24));
    // The C library counts years from 1900 and months from 0, hence the two additions. The
    // expected texts have no leading zeros, so May is "5".
    EXPECT_TRUE(showsAt(std::to_string(today->tm_year + 1900), 320, 15));
    EXPECT_TRUE(showsAt(std::to_string(today->tm_mon + 1), 342, 15));
    EXPECT_TRUE(showsAt(std::to_string(today->tm_mday), 355, 15));
    // The keyword set (the last of two settings wins), the scale, and the sheet's number in
    // the batch of three (borders in the order of --all: 图则01, 图则02, 图则03).
    EXPECT_TRUE(showsAt(u8"北岸片区", 305, 33));
    EXPECT_TRUE(showsAt("1:1900", 372, 24));
    // The last byte of the name is the sheet's number, so 图则02 must show "2". This works while the
    // example has fewer than ten borders, named in the order in which they are composed.
    EXPECT_TRUE(showsAt(name.substr(name.size() - 1), 384, 15));
    EXPECT_TRUE(showsAt("3", 394, 15));
    for (const auto& [otherHandle, other] : report["borders"].items())
      if (other != name) {
        // With three borders in one batch, a value carried over from one sheet to the next would
        // show up here as a foreign name.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), other.get<std::string>()), 0)
            << "another sheet's name shows";
      }
  }
  // The template block and model space are as they were; the input is untouched.
  const json before = sheets("planning.dxf");
  // The input is read for this only after composing; the byte comparison below confirms that it
  // still describes the drawing as it was at the start.
  EXPECT_EQ(report["model"], before["model"]);
  EXPECT_EQ(report["blocks"], before["blocks"]);
  EXPECT_EQ(tzt::readFile(file("planning.dxf")), original);

  // inspect sees the records with the border's handle resolved.
  const CliResult inspect = run({"inspect", "out.dxf", "--json"});
  ASSERT_EQ(inspect.code, 0) << inspect.err;
  int composed = 0;
  const json inspected = json::parse(inspect.out);
  for (const json& l : inspected["layouts"]) {
    // A layout without a record reports null and is passed over, so the loop alone could succeed
    // without checking anything; the count after it rules that out.
    if (l["TZPrintConfig"].is_null()) continue;
    ++composed;
    EXPECT_EQ(l["TZPrintConfig"]["items"], 28);
    EXPECT_EQ(l["TZPrintConfig"]["m_borderId"], l["TZPrintConfig"]["m_borderHandle"]);
    // The handle that inspect resolved is looked up in the border list read by ezdxf, so two
    // separate readers have to agree on which border belongs to the layout.
    EXPECT_EQ(report["borders"][l["TZPrintConfig"]["m_borderId"].get<std::string>()], l["name"]);
    EXPECT_EQ(l["TZPrintConfig"]["m_layoutBlockId"], l["block"]);
  }
  EXPECT_EQ(composed, 3);
}

// Each sheet's parcel table lists the residential parcels its border holds or crosses, as an
// independent reader of the drawing finds them, and counts them in its totals row.
TEST_F(ComposeTest, EachSheetsTableListsTheParcelsOfItsBorder) {
  ASSERT_EQ(compose("planning.dxf", "out.dxf", {"--all"}).code, 0);
  // The script compares bounding boxes with a tolerance of one unit: a parcel whose right edge
  // lies 0.5 left of the border still counts as inside. Tag 1 of the TZGIS data is the parcel's
  // number, the value after the layer id. The list is sorted because the binary search below needs
  // it.
  const json found =
      json::parse(python(u8R"(
import ezdxf, json, sys
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
def box(e):
    xs = [p[0] for p in e.get_points()]; ys = [p[1] for p in e.get_points()]
    return min(xs), min(ys), max(xs), max(ys)
out = {}
for b in msp.query('LWPOLYLINE[layer=="规划图则边界"]'):
    name = b.get_extension_dict()['BorderXrecord'].tags[0].value
    bx = box(b)
    inside = []
    for p in msp.query('LWPOLYLINE[layer=="用地-居住"]'):
        px = box(p)
        if px[0] <= bx[2] + 1 and px[2] >= bx[0] - 1 and px[1] <= bx[3] + 1 and px[3] >= bx[1] - 1:
            inside.append(p.get_xdata('TZGIS')[1].value)
    layout = doc.layouts.get(name)
    shown = [t.dxf.text for t in layout if t.dxftype() == 'TEXT' and t.dxf.layer == 'TZ-SHEET-TABLE']
    out[name] = {'inside': sorted(inside), 'shown': shown}
print(json.dumps(out, ensure_ascii=False))
)",
                         {file("out.dxf")}));
  ASSERT_EQ(found.size(), 3u);
  for (const auto& [name, sheet] : found.items()) {
    SCOPED_TRACE(name);
    const std::vector<std::string> inside = sheet["inside"];
    const std::vector<std::string> shown = sheet["shown"];
    // Without this, an empty list on both sides would let the checks below pass while proving
    // little.
    ASSERT_FALSE(inside.empty());
    std::vector<std::string> numbers;
    // The table's texts include headings and other cells; only those beginning with "R-" are taken
    // as parcel numbers.
    for (const std::string& t : shown)
      if (t.rfind("R-", 0) == 0) numbers.push_back(t);
    // In order, and every one shown belongs to the border; rows that do not fit are left out.
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    for (const std::string& n : numbers) EXPECT_TRUE(std::binary_search(inside.begin(), inside.end(), n)) << n;
    EXPECT_LE(numbers.size(), inside.size());
    // At most two rows may be missing: seven parcels need at least five numbers in the table.
    // Adding on the left avoids subtracting from an unsigned size, which would wrap for fewer than
    // two parcels.
    EXPECT_GE(numbers.size() + 2, inside.size());
    const auto total = std::find(shown.begin(), shown.end(), u8"合计");
    ASSERT_NE(total, shown.end());
    // The count is expected as the text directly after the label, so this relies on the order in
    // which the table's cells are stored in the layout.
    EXPECT_EQ(*(total + 1), std::to_string(inside.size()));  // COUNT over all of the border's parcels
  }
}

// Three rounds are needed, each fed with the output of the one before. The second may still differ
// from the first in what two viewports freeze; only from the second to the third must a sheet's
// signature be identical.
TEST_F(ComposeTest, ComposingAgainGivesTheSameSheetsNotDoubledOnes) {
  ASSERT_EQ(compose("planning.dxf", "one.dxf", {"--all"}).code, 0);
  const CliResult again = compose("one.dxf", "two.dxf", {"--all"});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_NE(again.err.find("composed again"), std::string::npos) << again.err;
  ASSERT_EQ(compose("two.dxf", "three.dxf", {"--all"}).code, 0);
  const json one = sheets("one.dxf"), two = sheets("two.dxf"), three = sheets("three.dxf");
  EXPECT_EQ(two["audit"], 0);
  ASSERT_EQ(one["sheets"].size(), 3u);
  EXPECT_EQ(two["sheets"].size(), 3u);
  // Equal block lists show that composing again added no second copy of the template block.
  EXPECT_EQ(two["blocks"], one["blocks"]);
  EXPECT_EQ(two["model"], one["model"]);
  for (const auto& [name, sheet] : one["sheets"].items()) {
    SCOPED_TRACE(name);
    const json& next = two["sheets"][name];
    // Only the lengths are compared here, enough to notice doubled entities; the full signatures
    // are compared between the second and third round at the end of the loop.
    EXPECT_EQ(next["signature"].size(), sheet["signature"].size());
    EXPECT_EQ(next["viewports"].size(), 3u);
    EXPECT_EQ(next["hatches"], sheet["hatches"]);
    EXPECT_EQ(next["record"], sheet["record"]);
    // From the second composition on, the layout's hatch layer exists and the front and
    // background viewports freeze it; beyond that the sheets are the same.
    json a = sheet["viewports"], b = next["viewports"];
    for (json& v : a) v.erase("frozen");
    for (json& v : b) v.erase("frozen");
    EXPECT_EQ(a, b);
    EXPECT_EQ(viewportOn(next, kLayers[0])->at("frozen"), json::array({hatchLayer(name)}));
    EXPECT_EQ(three["sheets"][name]["signature"], next["signature"]);
  }
}

// Layout name, scale and freeze lists are all given by hand here, so the results differ from the
// defaults that the batch test sees.
TEST_F(ComposeTest, OneBorderWithItsOwnLayoutScaleAndFreezeLists) {
  // The front list has blanks round its first name and an unknown last one. Blanks are trimmed,
  // and an unknown layer is only warned about, so the exit code stays 0.
  const CliResult r = compose("planning.dxf", "out.dxf",
                              {"--border-name", u8"图则02", "--layout", u8"中区", "--scale", "1:2500",
                               "--freeze-front", u8" 河道 ,地名注记,NOPE", "--freeze-back", u8"地名注记,河道",
                               "--freeze-position", u8"地名注记", "--keep-layer", u8"地名注记"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("warning: --freeze-front: no layer named 'NOPE'; skipped"), std::string::npos) << r.err;
  const json report = sheets("out.dxf");
  ASSERT_EQ(report["sheets"].size(), 1u);
  const json& sheet = report["sheets"][u8"中区"];
  EXPECT_EQ(sheet["record"][21], "2500");
  EXPECT_EQ(sheet["hatches"][0]["layer"], hatchLayer(u8"中区"));
  const json* back = viewportOn(sheet, kLayers[0]);
  const json* front = viewportOn(sheet, kLayers[1]);
  const json* position = viewportOn(sheet, kLayers[2]);
  ASSERT_TRUE(back && front && position);
  // 267 paper units at 1:2500 show 667.5 model units, centred on the border.
  EXPECT_EQ((*back)["viewHeight"], 667.5);
  EXPECT_EQ((*back)["viewCenter"], json::array({750.0, 240.0}));
  // The sheet's own hatch layer is not in the list, as this is the first composition of the layout
  // and the layer did not exist before it.
  EXPECT_EQ((*front)["frozen"], json::array({u8"河道"}));  // trimmed; the kept layer left out
  EXPECT_EQ((*back)["frozen"], json::array({u8"河道"}));
  EXPECT_EQ((*position)["frozen"], json::array({u8"地名注记"}));  // kept only in front and back
  // The border's name fills the title block even in a layout of another name.
  bool named = false;
  for (const json& t : sheet["texts"]) named = named || (t["text"] == u8"图则02" && t["invisible"] == 0);
  EXPECT_TRUE(named);
}

// Composes the same border twice, once with the key map's area given as coordinates and once as
// the handle of an entity, and reads back the position viewport.
TEST_F(ComposeTest, PositionWindowAndRangeChooseWhatTheKeyMapShows) {
  // A stored window inside the drawing, widened by 5: (-5, -5) - (505, 485); it fits the
  // 100 x 92 position window at 1000 x 490 / 92, so the view is 490 high.
  ASSERT_EQ(
      compose("planning.dxf", "window.dxf", {"--border-name", u8"图则01", "--position-window", "500,480,0,0"})
          .code,
      0);
  const json window = sheets("window.dxf");
  // The corners were passed upper right first, so the centre and height below also show that their
  // order does not matter.
  const json* w = viewportOn(window["sheets"][u8"图则01"], kLayers[2]);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ((*w)["viewCenter"], json::array({250.0, 240.0}));
  // The height is the deciding side, as 490 / 92 = 5.33 is more than 510 / 100 = 5.1. Dividing by
  // 92 and multiplying back need not be exact, hence the tolerance.
  EXPECT_NEAR((*w)["viewHeight"].get<double>(), 490.0, 1e-3);

  // A range entity: the extents of the third border (width 2 included), widened by 5.
  const json report = sheets("planning.dxf");
  // The handle is looked up by name, so the test does not depend on the handles the example
  // happens to have.
  std::string third;
  for (const auto& [handle, name] : report["borders"].items())
    if (name == u8"图则03") third = handle;
  ASSERT_FALSE(third.empty());
  ASSERT_EQ(compose("planning.dxf", "range.dxf", {"--border-name", u8"图则01", "--position-range", third}).code,
            0);
  const json range = sheets("range.dxf");
  const json* v = viewportOn(range["sheets"][u8"图则01"], kLayers[2]);
  ASSERT_NE(v, nullptr);
  // Widening by the same margin on all sides does not move the centre, so this shows which entity
  // was chosen, not how far its extents were widened.
  EXPECT_EQ((*v)["viewCenter"], json::array({1250.0, 240.0}));
  // Items 26 and 27, the last pair of the record, hold the range entity's handle in the same split
  // form as the border's at 8 and 9.
  EXPECT_EQ(recordHandle(range["sheets"][u8"图则01"]["record"], 26), third);
}

TEST_F(ComposeTest, TemplateDrawingIsInsertedOnceAsABlock) {
  // A template drawing without a position window: two viewports and no hatch.
  python(R"(
import ezdxf, sys
doc = ezdxf.new('R2004')
msp = doc.modelspace()
msp.add_lwpolyline([(0, 0), (297, 0), (297, 210), (0, 210)], close=True)
for text, x, y in (('[MIN]', 10, 10), ('[MAX]', 287, 200), ('[TZBORDER]', 250, 5)):
    msp.add_text(text, dxfattribs={'insert': (x, y)})
doc.saveas(sys.argv[1])
)",
         {file("a4.dxf")});
  CliResult r =
      run({"compose", "planning.dxf", "--template", "a4.dxf", "--border-name", u8"图则01", "-o", "one.dxf"});
  ASSERT_EQ(r.code, 0) << r.err;
  // The input already holds block a4 from the first run. That block is kept and the program says
  // so, instead of adding a second one.
  r = run({"compose", "one.dxf", "--template", "a4.dxf", "--border-name", u8"图则01", "-o", "two.dxf"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("already defines block 'a4'"), std::string::npos) << r.err;
  const json one = sheets("one.dxf"), two = sheets("two.dxf");
  for (const json* report : {&one, &two}) {
    // The block is named after the template file without its ending, and it must occur once after
    // both the first and the second run.
    EXPECT_EQ(std::count((*report)["blocks"].begin(), (*report)["blocks"].end(), "a4"), 1);
    const json& sheet = (*report)["sheets"][u8"图则01"];
    EXPECT_EQ(sheet["viewports"].size(), 2u);
    EXPECT_EQ(sheet["hatches"].size(), 0u);
    EXPECT_EQ(sheet["record"][20], "");  // no position viewport layer
  }
  EXPECT_EQ(two["sheets"][u8"图则01"]["signature"].size(), one["sheets"][u8"图则01"]["signature"].size());
}

// Prepares drawings that are each wrong in one way, then runs a table of refused command lines
// against them and the example.
TEST_F(ComposeTest, BadInputNamesTheProblemAndWritesNothing) {
  python(R"(
import ezdxf, sys
doc = ezdxf.new('R2004')
doc.modelspace().add_text('[MIN]', dxfattribs={'insert': (10, 10)})
doc.saveas(sys.argv[1])
)",
         {file("nomax.dxf")});
  // A model-space entity that is no print border: the first line of the road layer.
  const std::string road = python(R"(
import ezdxf, sys
doc = ezdxf.readfile(sys.argv[1])
print([e for e in doc.modelspace() if e.dxftype() == 'LINE'][0].dxf.handle, end='')
)",
                                  {file("planning.dxf")});
  // Two print borders of one name: their sheets would fight over one layout.
  python(R"(
import ezdxf, sys
doc = ezdxf.readfile(sys.argv[1])
borders = [e for e in doc.modelspace() if e.has_extension_dict and 'BorderXrecord' in e.get_extension_dict()]
name = borders[0].get_extension_dict()['BorderXrecord'].tags[0].value
borders[2].get_extension_dict()['BorderXrecord'].reset([(1, name.lower()), (1, ''), (1, '')])
doc.saveas(sys.argv[2], encoding='gbk')
)",
         {file("planning.dxf"), file("twins.dxf")});
  const std::string all = "--all";
  // In the table, code 2 goes with command lines that are wrong by themselves, whatever the
  // drawing holds, and code 1 with requests that the files or their contents refuse. The scale
  // cases include values just outside both limits, 0.5 and 10000001, and forms that are not plain
  // decimals, such as 0x10 and 1.2.3.
  struct Case {
    std::vector<std::string> args;  // after "compose"; -o out.dxf is added
    int code;
    std::vector<std::string> message;
  } cases[] = {
      {{"missing.dxf", "--template", kTemplate, all}, 1, {"missing.dxf", "no such file"}},
      {{"planning.dxf", "--template", kTemplate, "--border", "FFFFF"},
       1,
       {"planning.dxf", "--border: no entity with handle FFFFF"}},
      {{"planning.dxf", "--template", kTemplate, "--border", road},
       1,
       {"--border: entity " + road + " is not a print border"}},
      {{"planning.dxf", "--template", kTemplate, "--border-name", "NOPE"},
       1,
       {"--border-name: no print border named 'NOPE'"}},
      {{"planning.dxf", "--template", "NOPE", all}, 1, {"--template: no block named 'NOPE'"}},
      {{"planning.dxf", "--template", "*Paper_Space", all},
       1,
       {"'*Paper_Space' is the block of a layout, not a template"}},
      {{"planning.dxf", "--template", "nofile.dxf", all}, 1, {"--template: no template drawing 'nofile.dxf'"}},
      {{"planning.dxf", "--template", "nomax.dxf", all}, 1, {"template 'nomax' has no \"[MIN]\" and \"[MAX]\""}},
      {{"planning.dxf", "--template", kTemplate, all, "--position-range", "FFFFF"},
       1,
       {"--position-range: no entity with handle FFFFF"}},
      {{"planning.dxf", "--template", kTemplate, all, "--scale", "0"},
       2,
       {"--scale: '0' is not auto or a decimal scale from 1 to 10000000"}},
      {{"planning.dxf", "--template", kTemplate, all, "--scale", "1e308"},
       2,
       {"--scale: '1e308' is not auto or a decimal scale from 1 to 10000000"}},
      {{"planning.dxf", "--template", kTemplate, all, "--scale", "1e-300"},
       2,
       {"--scale: '1e-300' is not auto or a decimal scale from 1 to 10000000"}},
      {{"planning.dxf", "--template", kTemplate, all, "--scale", "0x10"},
       2,
       {"--scale: '0x10' is not auto or a decimal scale from 1 to 10000000"}},
      {{"planning.dxf", "--template", kTemplate, all, "--scale", "0.5"},
       2,
       {"--scale: '0.5' is not auto or a decimal scale from 1 to 10000000"}},
      {{"planning.dxf", "--template", kTemplate, all, "--scale", "10000001"},
       2,
       {"--scale: '10000001' is not auto or a decimal scale from 1 to 10000000"}},
      {{"planning.dxf", "--template", kTemplate, all, "--scale", "inf"},
       2,
       {"--scale: 'inf' is not auto or a decimal scale from 1 to 10000000"}},
      {{"planning.dxf", "--template", kTemplate, all, "--scale", "1.2.3"},
       2,
       {"--scale: '1.2.3' is not auto or a decimal scale from 1 to 10000000"}},
      {{"planning.dxf", "--template", kTemplate, all, "--scale", "-500"}, 2, {"--scale: '-500'"}},
      {{"planning.dxf", "--template", kTemplate, all, "--scale", "abc"}, 2, {"--scale: 'abc'"}},
      {{"planning.dxf", "--template", kTemplate, all, "--scale", "1:0"}, 2, {"--scale: '1:0'"}},
      {{"planning.dxf", "--template", kTemplate, all, "--scale", "inf"}, 2, {"--scale: 'inf'"}},
      {{"planning.dxf", "--template", kTemplate, all, "--scale", "nan"}, 2, {"--scale: 'nan'"}},
      {{"planning.dxf", "--template", kTemplate, all, "--scale", "500x"}, 2, {"--scale: '500x'"}},
      {{"planning.dxf", "--template", kTemplate}, 2, {"choose the borders"}},
      {{"planning.dxf", "--template", kTemplate, all, "--layout", "X"},
       2,
       {"--layout names the layout of one sheet"}},
      {{"planning.dxf", "--template", kTemplate, all, "--border", "1BB"}, 2, {"--border excludes --all"}},
      {{"planning.dxf", "--template", kTemplate, all, "--legend-layers", "101,x"},
       2,
       {"--legend-layers: '101,x'"}},
      {{"planning.dxf", "--template", kTemplate, all, "--legend-layers", "101", "--no-legend"}, 2, {"excludes"}},
      {{"planning.dxf", "--template", kTemplate, "--border", "xyz"}, 2, {"--border: 'xyz' is not a handle"}},
      {{"planning.dxf", "--template", kTemplate, all, "--position-window", "1,2,3"},
       2,
       {"--position-window: '1,2,3'"}},
      {{"planning.dxf", "--template", kTemplate, all, "--position-window", "0,0,0,5"}, 2, {"--position-window"}},
      {{"planning.dxf", "--template", kTemplate, all, "--position-window", "0,0,5,5", "--position-range", "1BB"},
       2,
       {"excludes"}},
      {{"planning.dxf", all}, 2, {"--template is required"}},
      {{"planning.dxf", "--template", kTemplate, all, "--set", "NOVALUE"},
       2,
       {"--set: 'NOVALUE' is not KEY=VALUE"}},
      {{"planning.dxf", "--template", kTemplate, all, "--set", " =x"}, 2, {"--set: ' =x' is not KEY=VALUE"}},
      {{"planning.dxf", "--template", kTemplate, all, "--set", "A]=x"}, 2, {"give the key without brackets"}},
      {{"planning.dxf", "--template", kTemplate, all, "--set", "tzborder=x"},
       2,
       {"'[tzborder]' is filled by each sheet itself"}},
      {{"planning.dxf", "--template", kTemplate, all, "--set", "[SheetNo]=3"},
       2,
       {"'[SheetNo]' is filled by each sheet"}},
      {{"twins.dxf", "--template", kTemplate, all}, 1, {"twins.dxf", "would both be composed in layout"}},
      {{"planning.dxf", "--template", kTemplate, "--border-name", u8"图则01", "--layout", "Model"},
       1,
       {"layout 'Model' is the model layout"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"compose"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // All cases name the same output, so it must not exist after any of them; a file left by one
    // case would disturb the next.
    args.insert(args.end(), {"-o", "out.dxf"});
    std::string trace;
    for (const std::string& a : c.args) trace += a + " ";
    // The cases have no names, so a failure is identified by its arguments.
    SCOPED_TRACE(trace);
    expectRefused(run(args), c.code, c.message, file("out.dxf"));
  }
  EXPECT_EQ(tzt::readFile(file("planning.dxf")), original);
}

TEST_F(ComposeTest, EverySheetHasTheLegendOfWhatItsBorderHolds) {
  auto legends = [](const std::string& err) {
    std::vector<std::string> found;
    // Each hit is cut off before " entries", so "legend of 3 entries" is kept as "legend of 3".
    // The search goes on one character after the last hit, and the result has one element per
    // legend reported.
    for (std::size_t at = err.find("legend of "); at != std::string::npos; at = err.find("legend of ", at + 1))
      found.push_back(err.substr(at, err.find(" entries", at) - at));
    return found;
  };
  const CliResult all = compose("planning.dxf", "all.dxf", {"--all"});
  ASSERT_EQ(all.code, 0) << all.err;
  ASSERT_EQ(legends(all.err).size(), 3u) << all.err;
  // Each sheet lists what its own border holds: three legends, each its own, read by ezdxf.
  const json labels =
      json::parse(python(u8R"(
import ezdxf, sys, json
doc = ezdxf.readfile(sys.argv[1])
print(json.dumps({l.name: [e.dxf.text for e in l if e.dxftype() == 'TEXT' and e.dxf.layer == '图例']
                  for l in doc.layouts if l.name != 'Model' and any(True for _ in l)}))
)",
                         {file("all.dxf")}));
  std::vector<json> lists;
  // Layouts without legend texts are dropped, so the count below is that of the sheets with a
  // legend.
  for (const auto& entry : labels.items())
    if (!entry.value().empty()) lists.push_back(entry.value());
  ASSERT_EQ(lists.size(), 3u) << labels.dump();
  // All three pairs are compared, because two lists that both differ from a third may still equal
  // each other.
  EXPECT_NE(lists[0], lists[1]);
  EXPECT_NE(lists[1], lists[2]);
  EXPECT_NE(lists[0], lists[2]);
  // The residential layer alone: one entry on each sheet.
  const CliResult one = compose("planning.dxf", "one.dxf", {"--all", "--legend-layers", " 101 "});
  ASSERT_EQ(one.code, 0) << one.err;
  EXPECT_EQ(legends(one.err), (std::vector<std::string>{"legend of 1", "legend of 1", "legend of 1"}));
  const CliResult none = compose("planning.dxf", "none.dxf", {"--all", "--no-legend"});
  ASSERT_EQ(none.code, 0) << none.err;
  EXPECT_TRUE(legends(none.err).empty());
  // Without a catalogue: composed without legends, told once.
  python(R"(
import ezdxf, sys
doc = ezdxf.readfile(sys.argv[1])
del doc.rootdict['TZGIS_CATALOGUE']
doc.saveas(sys.argv[2], encoding='gbk')
)",
         {file("planning.dxf"), file("bare.dxf")});
  const CliResult bare = compose("bare.dxf", "bare-out.dxf", {"--all"});
  ASSERT_EQ(bare.code, 0) << bare.err;
  EXPECT_TRUE(legends(bare.err).empty());
  // The message is counted rather than just found: three sheets are composed, and the lack of a
  // catalogue must be told once for the run, not once for each sheet.
  std::size_t told = 0;
  for (std::size_t at = bare.err.find("no GIS layer catalogue"); at != std::string::npos;
       at = bare.err.find("no GIS layer catalogue", at + 1))
    ++told;
  EXPECT_EQ(told, 1u) << bare.err;
}
