// tzprint border add: marks entities as print borders and records the print-border layer.
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/cli/cli_runner.h"

using nlohmann::json;

namespace {
// A drawing without print borders: two closed outlines and a circle on "BORDERS", a line,
// and a closed outline on "OTHER". Prints the handles in that order and the handle of
// the layer table record "OTHER" (an object that is no entity).
const char* kWriteDrawing = R"(
import ezdxf, sys
doc = ezdxf.new('R2004')
doc.layers.add('BORDERS')
other = doc.layers.add('OTHER')
msp = doc.modelspace()
a = msp.add_lwpolyline([(0, 0), (100, 0), (100, 80), (0, 80)], close=True, dxfattribs={'layer': 'BORDERS', 'const_width': 2})
b = msp.add_lwpolyline([(200, 0), (300, 0), (300, 80), (200, 80)], close=True, dxfattribs={'layer': 'BORDERS'})
c = msp.add_circle((500, 40), 30, dxfattribs={'layer': 'BORDERS'})
d = msp.add_line((0, 0), (50, 50), dxfattribs={'layer': 'BORDERS'})
e = msp.add_lwpolyline([(0, 200), (100, 200), (100, 280)], close=True, dxfattribs={'layer': 'OTHER'})
doc.saveas(sys.argv[1])
print(a.dxf.handle, b.dxf.handle, c.dxf.handle, d.dxf.handle, e.dxf.handle, other.dxf.handle)
)";

// Name of each entity's "BorderXrecord" and the recorded print-border layer, read by ezdxf.
const char* kReadBorders = R"(
import ezdxf, json, sys
doc = ezdxf.readfile(sys.argv[1])
names = {}
for e in doc.modelspace():
    if e.has_extension_dict and 'BorderXrecord' in e.get_extension_dict():
        names[e.dxf.handle] = e.get_extension_dict()['BorderXrecord'].tags[0].value
layer = doc.rootdict['\u533a\u754c\u56fe\u5219']['\u56fe\u5219\u533a\u754c\u7f16\u8f91']['\u8fb9\u754c\u5c42\u540d'].tags[0].value
print(json.dumps({'names': names, 'layer': layer, 'errors': len(doc.audit().errors)}))
)";
}  // namespace

// Each test gets its own plan.dxf without borders and the handles of what is in it. Commands write
// under a new name and the next command reads that file, so a chain of runs passes its state on
// only through the drawings, and plan.dxf can be compared with original afterwards.
class BorderAddTest : public CliTest {
 protected:
  void SetUp() override {
    // Must come before the first script, which would fail the test without ezdxf; a skip in SetUp
    // also keeps the test body from running.
    if (!tzt::ezdxfAvailable()) GTEST_SKIP() << "no ezdxf";
    std::istringstream handles(python(kWriteDrawing, {file("plan.dxf")}));
    // The order has to match the script's print line: a and b are the outlines, c the circle, d
    // the line, e the outline on "OTHER", then the layer record.
    handles >> first >> second >> circle >> line >> other >> layerRecord;
    original = tzt::readFile(file("plan.dxf"));
  }
  // If the script failed, python has already recorded that; output that is not JSON then makes
  // parse throw, which ends the test.
  json borders(const std::string& name) { return json::parse(python(kReadBorders, {file(name)})); }

  std::string first, second, circle, line, other, layerRecord, original;
};

// Each run is a new process, so the circle can get "2" only if the command finds "1" in the
// drawing it reads. No --layer is given: the layer recorded is that of the first entity marked.
TEST_F(BorderAddTest, NewBordersTakeTheNextFreeNumberAndRecordTheLayer) {
  CliResult r = run({"border", "add", "plan.dxf", "--entity", first, "-o", "one.dxf"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("print-border layer recorded: 'BORDERS'"), std::string::npos) << r.err;
  r = run({"border", "add", "one.dxf", "--entity", circle, "-o", "two.dxf"});
  ASSERT_EQ(r.code, 0) << r.err;
  // A given name takes the place of a number and is stored without the blanks around it; the name
  // is not ASCII, so its encoding is tested on the way in and out.
  r = run({"border", "add", "two.dxf", "--entity", second, "--name", u8"  北区 ", "-o", "three.dxf"});
  ASSERT_EQ(r.code, 0) << r.err;

  const json b = borders("three.dxf");
  EXPECT_EQ(b["layer"], "BORDERS");
  // The keys are handles, so this also requires that they survive three saves and that no other
  // entity was marked.
  EXPECT_EQ(b["names"], json({{first, "1"}, {circle, "2"}, {second, u8"北区"}}));
  EXPECT_EQ(b["errors"], 0);
  EXPECT_EQ(tzt::readFile(file("plan.dxf")), original);
}

TEST_F(BorderAddTest, AnExplicitLayerIsRecordedWhenNoneIsYet) {
  const CliResult r = run({"border", "add", "plan.dxf", "--entity", other, "--layer", "OTHER", "-o", "out.dxf"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(borders("out.dxf")["layer"], "OTHER");
  // Once a layer is recorded another --layer does not change it; the user is told.
  const CliResult again =
      run({"border", "add", "out.dxf", "--entity", first, "--layer", "BORDERS", "-o", "out2.dxf"});
  // Both messages are only warnings: the command still succeeds and writes its output.
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_NE(again.err.find("warning: --layer 'BORDERS' ignored"), std::string::npos) << again.err;
  // The entity lies on "BORDERS" while "OTHER" stays recorded, so it is reported as being off the
  // layer.
  EXPECT_NE(again.err.find("not on the print-border layer 'OTHER'"), std::string::npos) << again.err;
  EXPECT_EQ(borders("out2.dxf")["layer"], "OTHER");
}

// Names are compared without regard to case, as the first refused case of the next test shows.
// Here "a" meets only the "A" of the same entity, which must not count as taken, and the new
// spelling replaces the old one.
TEST_F(BorderAddTest, RenamingABorderToItsOwnNameIsNoConflict) {
  // Fatal on failure, because the second run needs a.dxf.
  ASSERT_EQ(run({"border", "add", "plan.dxf", "--entity", first, "--name", "A", "-o", "a.dxf"}).code, 0);
  const CliResult r = run({"border", "add", "a.dxf", "--entity", first, "--name", "a", "-o", "b.dxf"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(borders("b.dxf")["names"], json({{first, "a"}}));
}

TEST_F(BorderAddTest, BadInputNamesTheProblemAndWritesNothing) {
  ASSERT_EQ(run({"border", "add", "plan.dxf", "--entity", first, "--name", "A", "-o", "a.dxf"}).code, 0);
  const std::string marked = tzt::readFile(file("a.dxf"));
  // Code 1 stands for a well-formed request that the files or the drawing cannot satisfy, code 2
  // for arguments that are wrong in themselves. So "FFFFF", a valid handle with no entity, gives
  // 1, while "xyz" gives 2. A missing input file also counts as 1.
  struct Case {
    std::vector<std::string> args;
    int code;
    std::vector<std::string> message;
  } cases[] = {
      {{"a.dxf", "--entity", second, "--name", "a"}, 1, {"a.dxf", "a print border named 'a' already exists"}},
      {{"a.dxf", "--entity", line}, 1, {"entity " + line + " (LINE) cannot become a print border"}},
      {{"a.dxf", "--entity", "FFFFF"}, 1, {"a.dxf", "no entity with handle FFFFF"}},
      {{"a.dxf", "--entity", layerRecord}, 1, {"handle " + layerRecord + " is not an entity"}},
      {{"plan.dxf", "--entity", first, "--layer", "NOPE"}, 1, {"--layer: no layer named 'NOPE'"}},
      {{"missing.dxf", "--entity", first}, 1, {"missing.dxf", "no such file"}},
      {{"a.dxf", "--entity", "xyz"}, 2, {"--entity: 'xyz' is not a handle"}},
      {{"a.dxf", "--entity", second, "--name", "  "}, 2, {"--name: a border name cannot be blank"}},
      {{"a.dxf"}, 2, {"--entity is required"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"border", "add"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // One output name serves all the cases, since none of them may create it; a file left by one
    // case would fail those after it too.
    args.insert(args.end(), {"-o", "out.dxf"});
    // Adds the last argument of the case to failure messages, to tell which case failed.
    SCOPED_TRACE(c.args.back());
    expectRefused(run(args), c.code, c.message, file("out.dxf"));
  }
  // The inputs must also come through the refused runs byte for byte.
  EXPECT_EQ(tzt::readFile(file("a.dxf")), marked);
  EXPECT_EQ(tzt::readFile(file("plan.dxf")), original);
}
